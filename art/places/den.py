"""The garage's two corners without boats: the jukebox's and the living room."""

from kit import box, cylinder, join, lathe, rod, sphere, torus
from kit.palette import glow, matte
from places.workshop import BLACK, STEEL, WOOD, drinks_machine, trophy_shelf
from scenery import signs
from scenery.building import block, both_sides, corners, facing_front, post, two_faced
from scenery.pictures import panel

JUKEBOX_Z, TV_Z = -0.6, -1.6


def sofa(seats, colour):
    """A deep leather sofa."""
    leather, width = matte(colour), 0.8 * seats
    seat = (block(0.78, 0.2, 0.8, leather, 0.06).at(y=0.34, z=-0.08)
            + block(0.78, 0.5, 0.24, leather, 0.09).rotated(x=12).at(y=0.5, z=0.2))
    cushion = box((0.42, 0.42, 0.14), matte(signs.GOLD), 0.06).rotated(25, -25, 8)
    return join(block(width, 0.26, 0.95, leather, 0.04).at(y=0.1),
                block(width, 0.8, 0.18, leather, 0.06).at(y=0.1, z=0.42),
                block(0.26, 0.62, 1.04, leather, 0.1).at(width / 2 + 0.12, 0.1).mirrored(),
                seat.repeated(seats, (0.8, 0, 0)).at(x=0.4 - width / 2),
                cushion.at(0.25 - width / 2, 0.74, 0),
                corners(post(0.04, 0.1, WOOD), width / 2, 0.4))


def coffee_table():
    """A low table with a pizza box and two tins."""
    return join(block(1.4, 0.06, 0.7, WOOD, 0.02).at(y=0.36),
                corners(post(0.02, 0.36, BLACK, 6, top=0.035), 0.58, 0.26),
                block(0.42, 0.05, 0.42, matte(signs.WHITE)).rotated(y=20).at(-0.25, 0.42),
                post(0.13, 0.003, matte(signs.RED), 12).at(-0.25, 0.47),
                post(0.04, 0.13, matte(signs.RED)).repeated(2, (0.16, 0, 0.14)).at(0.3, 0.42, -0.1))


def standard_lamp():
    """A lit shade on a pole."""
    shade = lathe([(0.32, 1.5), (0.2, 1.95)], glow, 14, caps=True)
    return join(post(0.2, 0.04, BLACK, 12), post(0.02, 1.6, matte(signs.GOLD), 6),
                shade.tinted(lambda p, n: "#ffe9b8" if p[1] < 1.7 else "#f2a552"))


def plant():
    """A palm in a pot."""
    leaves = join(two_faced([(0, 0.45, 0), (-0.11, rise, reach * 0.6), (0, rise + 0.15, reach),
                             (0.11, rise, reach * 0.6)], matte(colour)).around(6).rotated(y=turn)
                  for rise, reach, turn, colour in ((0.95, 0.65, 0, "#2f8a45"),
                                                    (1.35, 0.4, 30, "#4cae52")))
    return post(0.18, 0.45, matte("#c2623a"), 10, top=0.26) + leaves


def speaker():
    """A tall cabinet with three cones."""
    def driver(radius, y):
        return facing_front(torus(radius, 0.018, STEEL, 16, 4) + sphere(radius * 0.3, STEEL, 8)
                            + cylinder(radius, 0.01, matte("#4a4f5a"), 16)).at(y=y, z=-0.28)

    return join(block(0.7, 1.5, 0.55, BLACK, 0.03), driver(0.26, 0.36), driver(0.2, 0.9),
                driver(0.09, 1.3))


def stool():
    """A diner stool."""
    return (lathe([(0.22, 0), (0.04, 0.06), (0.035, 0.66), (0.21, 0.68)], STEEL, 12)
            + post(0.22, 0.11, matte(signs.RED), 14, bevel=0.04).at(y=0.68))


def diner_table():
    """A round table between two stools."""
    return join(lathe([(0.3, 0), (0.05, 0.06), (0.04, 1.0), (0.48, 1.02), (0.48, 1.07)], STEEL, 16),
                post(0.46, 0.01, matte("#43c6c0"), 16).at(y=1.07), stool().at(x=0.8).mirrored(),
                rod((0.1, 1.08, 0), (0.1, 1.3, 0), 0.035, matte(signs.RED)))


def partition(colour, words, light):
    """A slatted screen with a neon sign over head height."""
    slat = join(block(0.21, 0.9, 0.12, matte(colour)).at(y=0.9 * i) for i in range(4))
    edge = block(0.04, 3.6, 0.16, glow(light)).at(x=2.9).mirrored()
    return join(slat.repeated(24, (0.24, 0, 0)).at(x=-2.76), block(5.76, 3.55, 0.06, BLACK), edge,
                block(5.9, 0.08, 0.2, BLACK).at(y=3.6),
                both_sides(panel(3.6, 1.2, signs.neon(words, light)), 0.2).at(y=2.95))


def jukebox_corner():
    """Speakers, tables and a backdrop, for a viewer on the +z side."""
    return join(partition("#3d2a5c", "ROCK & ROLL", "#ff4fa3").at(z=1.6),
                speaker().rotated(y=14).at(1.6, 0, 0.8).mirrored(),
                diner_table().rotated(y=70).at(3, 0, -1.4), stool().at(-2.6, 0, -1.6),
                drinks_machine().rotated(y=-35).at(-3.3, 0, 0.4)).rotated(y=180)


def living_room():
    """Seats round a rug, for a viewer on the +z side."""
    return join(partition("#8a5630", "KELVARA TV", signs.CYAN).at(z=2.4),
                sofa(3, "#a8392a").rotated(y=168).at(0.4, 0, -1.9),
                sofa(1, "#2d6e78").rotated(y=-110).at(-2.4, 0, -0.4),
                coffee_table().at(0.1, 0, -0.35), standard_lamp().at(2.3, 0, 1.6),
                plant().at(-2.3, 0, 1.7), trophy_shelf().scaled(0.5).at(-1.95, 1.9, 2.22)
                ).rotated(y=180)
