"""The reward chest."""

import numpy as np

from kit import Model, Node, arc, box, cylinder, extrude, join, lathe, sphere, torus
from kit.palette import matte, metal, paint, satin
from scenery.building import block, corners, facing_front

PANELS = paint.slot(0, "#b5622a")
TRIM = metal.slot(1, "#ffcf5c")
LINING = matte.slot(2, "#5c1020")
WIDTH, DEPTH, RIM = 1.16, 0.76, 0.54


def rivet():
    """A dome on a front face."""
    return sphere(0.018, TRIM, 6)


def walls(height, thickness, material, grow=0.0):
    """The four sides of the chest as bevelled boards."""
    return (block(WIDTH + grow, height, thickness, material, 0.012).at(z=DEPTH / 2 - 0.03).around(2)
            + block(thickness, height, DEPTH + grow, material, 0.012).at(x=WIDTH / 2 - 0.03)
            .around(2))


def body():
    """Planks, bands, handles and the lock."""
    band = block(0.1, RIM - 0.04, 0.03, TRIM, 0.008).at(y=0.02) + rivet().repeated(
        3, (0, 0.13, 0)).at(y=0.15, z=-0.012)
    lock = (extrude([(-0.1, 0.1), (-0.1, -0.04), (0, -0.14), (0.1, -0.04), (0.1, 0.1)], 0.05, TRIM,
                    0.012) + facing_front(cylinder(0.025, 0.06, LINING, 10))
            + box((0.02, 0.07, 0.06), LINING).at(y=-0.04))
    return join(walls(0.16, 0.06, PANELS).repeated(3, (0, 0.16, 0)).at(y=0.04),
                walls(0.08, 0.09, TRIM, 0.02), walls(0.06, 0.09, TRIM, 0.02).at(y=RIM - 0.06),
                corners(block(0.11, RIM, 0.11, TRIM, 0.02), WIDTH / 2 - 0.03, DEPTH / 2 - 0.03),
                band.at(0.3, 0, -DEPTH / 2).mirrored().around(2),
                lock.at(y=0.39, z=-DEPTH / 2 - 0.02),
                torus(0.09, 0.016, TRIM, 14).rotated(z=80).at(WIDTH / 2 + 0.03, 0.28).mirrored(),
                block(WIDTH - 0.1, 0.3, DEPTH - 0.1, LINING).at(y=0.05))


def lid():
    """A barrel top, with its origin on the hinge."""
    def vault(radius, width, material, start=0, end=180, count=13):
        outline = [*arc(radius, start, end, count), *arc(radius - 0.05, end, start, count)]
        return extrude(outline, width, material, 0.008).rotated(y=90)

    radius = DEPTH / 2
    planks = join(vault(radius, WIDTH - 0.04, PANELS, a, a + 30, 3) for a in range(0, 180, 30))
    ends = extrude(arc(radius - 0.02, 0, 180, 13), 0.04, PANELS).rotated(y=90)
    studs = join(rivet().at(0.3, y, z) for z, y in arc(radius + 0.018, 15, 165, 6))
    dome = join(planks, ends.at(x=WIDTH / 2 - 0.04).mirrored(), studs.mirrored(),
                vault(radius + 0.02, 0.1, TRIM).at(x=0.3).mirrored(),
                vault(radius + 0.025, 0.1, TRIM).at(x=WIDTH / 2 - 0.03).mirrored(),
                vault(radius - 0.04, WIDTH - 0.12, LINING)).scaled(1, 0.82, 1)
    hasp = box((0.1, 0.16, 0.04), TRIM, 0.012).at(y=0.04, z=-radius - 0.03)
    return join(dome.at(y=0.03), walls(0.05, 0.09, TRIM, 0.02), hasp).at(z=-radius)


def treasure():
    """A heap of coins and cut stones."""
    random = np.random.default_rng(3)
    gold = satin.but("treasure", metallic=0.5, emissive="#6b4a08")
    coin = cylinder(0.055, 0.014, gold("#ffc531"), 10)
    parts = [sphere(1, gold("#d99a14"), 12).scaled(0.5, 0.14, 0.3).at(y=0.38)]
    for index in range(70):
        x, z = random.uniform(-1, 1, 2)
        stone = lathe([(0, -0.05), (0.06, 0.01), (0.035, 0.04), (0, 0.04)],
                      satin(("#22c7e8", "#ff3b47", "#46d37b")[index % 3]), 5)
        piece = (coin if index % 7 else stone).rotated(*random.uniform(-30, 30, 3))
        parts.append(piece.at(x * 0.45, 0.55 - 0.07 * (x * x + z * z), z * 0.25))
    return join(parts)


def chest():
    """The chest, closed."""
    return Model(children=[Node("body", body()),
                           Node("lid", lid(), at=(0, RIM, DEPTH / 2), loose=True),
                           Node("treasure", treasure(), loose=True),
                           Node("sparkle_point", at=(0, 0.7, 0))], reach=0.08, shade=0.5)
