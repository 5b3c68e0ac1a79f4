"""What stands about in a workshop. Each piece stands on y = 0 and faces -z."""

import numpy as np

from kit import box, circle, extrude, join, lathe, rod, rounded, sphere, torus, tube
from kit.palette import glow, matte
from props.lounge import cup
from scenery import signs
from scenery.building import block, corners, facing_front, post, strut
from scenery.pictures import backlit, panel

STEEL, IRON, BLACK = matte("#c4cad2"), matte("#454c58"), matte("#25272c")
WOOD, CARD = matte("#c08a4e"), matte("#b98f5c")
STOCK_COLOURS = ("#d8232a", "#1f6fe0", "#ffc531", "#f4f7fb", "#2f9e55", "#ff6a1a")


def tool_chest(colour, tall=True):
    """A roller cabinet of drawers, with a top box when tall."""
    def drawers(count, height, depth):
        drawer = (block(1.2, height - 0.025, 0.03, matte(colour))
                  + block(1.1, 0.03, 0.04, STEEL).at(y=height - 0.07, z=-0.02))
        return (block(1.3, count * height + 0.06, depth, matte(colour), 0.02)
                + panel(1.24, count * height, BLACK).at(y=count * height / 2 + 0.03,
                                                        z=-depth / 2 - 0.003)
                + drawer.repeated(count, (0, height, 0)).at(y=0.04, z=-depth / 2 - 0.01))

    chest = join(corners(block(0.06, 0.13, 0.13, BLACK), 0.55, 0.22),
                 drawers(5, 0.17, 0.6).at(y=0.13), block(1.34, 0.03, 0.64, BLACK).at(y=1.04),
                 panel(1.0, 0.25, signs.banner("DIEHARD")).rotated(y=180).at(y=0.7, z=0.31))
    return chest + drawers(3, 0.15, 0.45).at(y=1.07, z=0.06) if tall else chest


def spanner(length):
    """A hanging spanner."""
    return (panel(0.03, length, STEEL).at(y=-length / 2)
            + panel(0.06, 0.06, STEEL).rotated(z=45).repeated(2, (0, -length, 0)))


def workbench(colour):
    """A bench with cupboards, a vice and a board of tools, 3 m long."""
    door = block(0.68, 0.7, 0.03, matte(colour)) + block(0.3, 0.03, 0.04, STEEL).at(y=0.6, z=-0.02)
    hammer = panel(0.04, 0.4, matte(signs.RED)) + panel(0.17, 0.06, STEEL).at(y=0.2, z=-0.002)
    tools = join(*(spanner(0.22 + 0.04 * i).at(-1.3 + 0.13 * i, 2.1) for i in range(9)),
                 hammer.repeated(3, (0.25, 0, 0)).at(0.1, 1.85),
                 facing_front(torus(0.2, 0.03, matte(signs.GOLD), 12, 4)).at(1.1, 1.85),
                 *(block(0.22, 0.12, 0.12, matte(STOCK_COLOURS[i % 3])).at(-1.25 + 0.27 * i, 1.25)
                   for i in range(7)))
    vice = (block(0.16, 0.16, 0.3, matte("#1f6fe0"), 0.03)
            + strut((-0.14, 0.08, -0.2), (0.14, 0.08, -0.2), 0.012, STEEL))
    return join(block(2.9, 0.9, 0.7, IRON), door.repeated(4, (0.71, 0, 0)).at(-1.065, 0.13, -0.36),
                block(3.05, 0.07, 0.82, WOOD, 0.015).at(y=0.9), vice.at(1.15, 0.97, -0.25),
                block(3, 1.25, 0.04, matte("#38455c")).at(y=1.1, z=0.36), tools.at(z=0.32),
                block(0.55, 0.22, 0.25, matte(signs.RED), 0.03).at(-0.7, 0.97),
                post(0.07, 0.24, matte(signs.GOLD)).at(0.2, 0.97),
                block(2.6, 0.06, 0.25, IRON).at(y=2.37, z=0.22),
                block(2.5, 0.05, 0.12, glow("#fff6e0")).at(y=2.32, z=0.16))


def shelves(seed):
    """A rack of cartons and tins, 2.6 m long."""
    random = np.random.default_rng(seed)
    parts = [corners(block(0.07, 2.9, 0.07, matte("#1f58b8")), 1.3, 0.3)]
    for y in (0.15, 0.9, 1.65, 2.4):
        parts.append(block(2.6, 0.08, 0.66, matte(signs.ORANGE)).at(y=y))
        for x in (-0.93, -0.31, 0.31, 0.93):
            colour, height = matte(random.choice(STOCK_COLOURS)), random.uniform(0.3, 0.55)
            carton = (block(0.52, height, 0.5, CARD if random.random() < 0.7 else colour)
                      + panel(0.2, 0.1, matte(signs.WHITE)).at(0.08, height * 0.6, -0.255))
            tins = post(0.11, height * 0.7, colour, 6).at(x=0.13).mirrored()
            parts.append((carton if random.random() < 0.6 else tins).at(x, y + 0.08))
    return join(parts)


def drum(colour):
    """A ribbed fuel drum with a white band."""
    outline = [(0.3, 0), (0.29, 0.28), (0.31, 0.3), (0.29, 0.32), (0.29, 0.58), (0.31, 0.6),
               (0.29, 0.62), (0.305, 0.9), (0.27, 0.87), (0, 0.87)]
    return (lathe(outline, lambda i, _: matte(signs.WHITE if i == 3 else colour), 12)
            + post(0.04, 0.03, STEEL, 5).at(0.15, 0.87))


def drums(*colours):
    """Up to three drums on a pallet."""
    places = ((-0.33, 0.14, 0.25), (0.33, 0.14, 0.25), (0, 0.14, -0.32))
    return join(block(1.4, 0.04, 0.22, WOOD).repeated(5, (0, 0, 0.28)).at(y=0.1, z=-0.56),
                block(0.1, 0.1, 1.34, WOOD).repeated(3, (0.62, 0, 0)).at(x=-0.62),
                *(drum(colour).at(*place) for colour, place in zip(colours, places)))


def tyres(count):
    """A stack of trailer tyres."""
    outline = [(0.2, 0.03), (0.33, 0), (0.38, 0.06), (0.38, 0.18), (0.33, 0.24), (0.2, 0.21),
               (0.17, 0.12), (0, 0.16)]
    tyre = lathe(outline, lambda i, _: STEEL if i > 4 else matte("#303238"), 12)
    return join(tyre.at(0.03 * (i % 2), 0.24 * i, 0.02 * (i % 3)) for i in range(count))


def lockers(colour):
    """Four tall lockers."""
    door = join(block(0.46, 1.9, 0.03, matte(colour)), block(0.03, 0.16, 0.06, STEEL).at(0.16, 0.9),
                panel(0.28, 0.025, BLACK).repeated(4, (0, 0.06, 0)).at(y=1.55, z=-0.02))
    return block(2.05, 2.1, 0.5, IRON) + door.repeated(4, (0.5, 0, 0)).at(-0.75, 0.14, -0.26)


def compressor():
    """An air tank on wheels with its pump."""
    wheel = rod((0.35, 0.14, -0.33), (0.35, 0.14, 0.33), 0.14, BLACK, 10)
    handle = tube(rounded([(-0.5, 0, 0.15), (-0.7, 1, 0.15), (-0.7, 1, -0.15), (-0.5, 0, -0.15)],
                          0.1, 2, closed=False), 0.02, STEEL, 4)
    return join(rod((-0.6, 0.42, 0), (0.6, 0.42, 0), 0.27, matte(signs.RED), 12, 0.12), wheel,
                handle, block(0.45, 0.26, 0.3, BLACK, 0.04).at(0.15, 0.68),
                block(0.2, 0.02, 0.2, STEEL).repeated(6, (0, 0.05, 0)).at(-0.25, 0.7))


def hoist():
    """A folding engine crane."""
    yellow = matte(signs.GOLD)
    return join(strut((0.25, 0.1, 0.6), (0.55, 0.1, -1), 0.06, yellow).mirrored(),
                strut((0, 0.1, 0.6), (0, 1.7, 0.45), 0.07, yellow), block(0.7, 0.16, 0.1, yellow)
                .at(z=0.6), strut((0, 1.65, 0.55), (0, 2.1, -0.9), 0.06, yellow),
                rod((0, 0.7, 0.5), (0, 1.8, 0), 0.04, matte(signs.RED), 6),
                strut((0, 2.08, -0.85), (0, 1.5, -0.85), 0.015, STEEL),
                facing_front(torus(0.06, 0.018, STEEL, 8, 4)).at(y=1.45, z=-0.85))


def cone():
    """A traffic cone."""
    return block(0.38, 0.03, 0.38, BLACK) + lathe(
        [(0.15, 0.03), (0.1, 0.28), (0.07, 0.42), (0.03, 0.62), (0, 0.62)],
        lambda i, _: matte(signs.WHITE if i == 1 else signs.ORANGE), 8)


def drinks_machine():
    """A glowing soft-drink machine."""
    cans = join(panel(0.09, 0.17, glow(STOCK_COLOURS[(i + j * 2) % 6])).at(-0.36 + 0.13 * i,
                                                                          0.7 + 0.24 * j, -0.41)
                for i in range(5) for j in range(4))
    return join(block(1.1, 2, 0.8, matte(signs.RED), 0.04), cans,
                panel(0.72, 1.05, glow("#bfe6f5")).at(-0.1, 1.06, -0.405),
                panel(0.96, 0.26, signs.board("ICE COLD", (256, 72), signs.WHITE, signs.RED,
                                              backlit)).at(y=1.78, z=-0.405),
                panel(0.7, 0.2, BLACK).at(-0.1, 0.3, -0.405),
                panel(0.14, 0.5, STEEL).at(0.4, 1.2, -0.405))


def trophy_shelf():
    """A plank of cups, for a wall."""
    return block(2.6, 0.06, 0.4, WOOD) + join(
        cup(matte(colour), 8).scaled(size).at(x, 0.06) for x, size, colour in (
            (-1, 0.9, "#d8dde4"), (-0.5, 1.1, signs.GOLD), (0.05, 1.4, signs.GOLD),
            (0.6, 1.0, "#d98a4a"), (1.05, 0.8, "#d8dde4")))


def life_ring():
    """A red and white ring, centred on the origin."""
    return facing_front(lathe([*circle(0.08, 6, (0.32, 0)), (0.4, 0)],
                              lambda _, j: matte(signs.RED if j % 4 == 0 else signs.WHITE), 16))


def propeller():
    """A bronze three-bladed showpiece, centred on the origin."""
    bronze = matte("#e0a84a")
    blade = extrude(circle((0.16, 0.26), 10, (0.04, 0.3)), 0.02, bronze).rotated(y=25)
    return blade.around(3, "z") + sphere(0.1, bronze, 8)


def extinguisher():
    """A fire extinguisher."""
    return (lathe([(0.1, 0), (0.1, 0.48), (0.03, 0.58)], matte(signs.RED), 8)
            + block(0.16, 0.08, 0.05, BLACK).at(y=0.57))


def pendant(drop):
    """A lamp under an enamel shade, at the origin, on a cord."""
    return join(lathe([(0.5, 0), (0.4, 0.2), (0.12, 0.34), (0.08, 0.5)], matte("#1f6b5e"), 12),
                lathe([(0, -0.12), (0.2, -0.06), (0.48, 0.01)], glow("#fff1cf"), 12),
                post(0.015, drop, BLACK, 4).at(y=0.5))
