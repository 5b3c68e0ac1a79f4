"""The lights and boards that start and time a race."""

import numpy as np

from kit import Model, Node, box, cylinder, join, lathe, rod, sphere, torus
from kit.palette import glow, matte, satin
from scenery import signs
from scenery.building import block, corners, facing_front, post, strut, truss
from scenery.pictures import pack, panel

CASE, FRAME, FACE = satin("#232a36"), satin("#c9ced6"), glow("#07090d")
TREE_LAMPS = ("prep", "four", "three", "two", "one", "go", "dq")
DIGIT_COLUMNS = {"tens": -2.6, "ones": -0.6, "tenths": 2.0, "hundredths": 4.0, "thousandths": 6.0}


def pontoon(width, depth):
    """A deck on orange floats; its top is at y = 0.55."""
    floats = rod((0, 0.05, -depth / 2), (0, 0.05, depth / 2), 0.4, satin(signs.ORANGE), 10, 0.15)
    return (floats.at(x=width / 2 - 0.3).mirrored()
            + block(width, 0.16, depth * 0.92, satin("#aeb4bd"), 0.04).at(y=0.39))


def lens(radius):
    """A white lamp glass, brighter in the middle, for the game to tint."""
    dome = lathe([(radius, 0), (radius * 0.8, radius * 0.2), (radius * 0.4, radius * 0.33),
                  (0, radius * 0.36)], glow.slot(0), 16)
    return facing_front(dome.tinted(lambda p, n: 0.5 + 0.5 * min(1, p[1] / (radius * 0.3))))


def lamp_hood(radius):
    """The bright rim and black can round a lens."""
    can = lathe([(radius * 0.9, -0.4), (radius * 1.2, -0.1), (radius * 1.2, 0.02)], CASE, 14)
    return facing_front(can + torus(radius * 1.1, radius * 0.12, FRAME, 14, 4).at(y=0.02))


def light_tree():
    """One lane's column of start lamps."""
    heights = [7.0 - 0.88 * i for i in range(len(TREE_LAMPS))]
    body = join(pontoon(2.2, 2.6), post(0.14, 7.3, FRAME).at(y=0.5, z=0.35),
                block(1.1, 6.5, 0.22, CASE, 0.08).at(y=1.1, z=0.1),
                block(0.07, 6.3, 0.26, satin(signs.ORANGE)).at(0.56, 1.2, 0.1).mirrored(),
                strut((0.8, 0.5, 1.1), (0, 4, 0.4), 0.05, FRAME).mirrored(),
                block(1.7, 0.5, 0.2, CASE, 0.04).at(y=7.6, z=0.1),
                panel(1.6, 0.4, signs.banner("KELVARA", width=256)).at(y=7.85, z=-0.01),
                *(lamp_hood(0.36).at(y=y, z=-0.25) for y in heights))
    return Model(body, [Node(name, lens(0.36), at=(0, y, -0.27))
                        for name, y in zip(TREE_LAMPS, heights)], shade=0.5)


def countdown_board():
    """One lane's big countdown digit, over three lamps."""
    lamps = {"prep": -1.1, "go": 0, "dq": 1.1}
    body = join(pontoon(4, 3), block(3.8, 5.4, 0.5, CASE, 0.12).at(y=2),
                truss((1.2, 0.5, 0), (1.2, 2, 0), (0.5, 0, 0), FRAME, 3, 0.06).mirrored(),
                strut((1.5, 0.5, 1.3), (1.5, 5, 0.2), 0.06, FRAME).mirrored(),
                box((3.4, 3.3, 0.1), satin(signs.ORANGE), 0.04).at(y=4.8, z=-0.24),
                panel(3.2, 3.1, FACE).at(y=4.8, z=-0.31),
                panel(3.2, 0.8, signs.banner("DIEHARD")).at(y=6.92, z=-0.27),
                *(lamp_hood(0.38).at(x, 2.6, -0.35) for x in lamps.values()))
    nodes = [Node(name, lens(0.38), at=(x, 2.6, -0.37)) for name, x in lamps.items()]
    return Model(body, [*nodes, Node("digit", at=(0, 4.8, -0.36))], shade=0.5)


def timer_board():
    """Both lanes' elapsed times."""
    body = join(pontoon(4, 6).at(x=6).mirrored(), block(17, 8.8, 0.8, CASE, 0.2).at(y=3),
                truss((5.4, 0.5, 0), (5.4, 3, 0), (1.2, 0, 0), FRAME, 3, 0.12).mirrored(),
                strut((6, 0.5, 2.6), (6, 9, 0.4), 0.12, FRAME).mirrored(),
                panel(8, 2, signs.banner("KELVARA")).at(y=10.6, z=-0.44),
                panel(4, 2, signs.chequer(8, 4)).at(6.1, 10.6, -0.44).mirrored(),
                panel(16, 4, signs.banner("EXCELSIOR")).rotated(y=180).at(y=7.4, z=0.44))
    rows = []
    for side, y in (("west", 7.9), ("east", 4.8)):
        label = signs.board(side.upper(), (256, 192), signs.NAVY, signs.CYAN)
        body += join(panel(11.6, 2.8, FACE).at(1.9, y, -0.44),
                     panel(3.7, 2.8, label).at(-6.1, y, -0.44),
                     panel(0.3, 0.3, glow(signs.GOLD)).at(0.7, y - 0.95, -0.5))
        rows.append(Node(f"timer_{side}", at=(0, y, -0.55), children=[
            Node(f"{side}_{place}", at=(x, 0, 0)) for place, x in DIGIT_COLUMNS.items()]))
    return pack(Model(body, rows, reach=0))


def rope_stand():
    """The towers that lift the holding rope out of the boats' way."""
    span = 18.5
    tower = join(pontoon(2.6, 3.2), truss((-0.3, 0.5, 0), (-0.3, 7.6, 0), (0.6, 0, 0), FRAME, 12),
                 strut((0, 0.5, 1.4), (0, 5, 0), 0.05, FRAME).around(2),
                 block(0.9, 0.3, 0.5, CASE, 0.05).at(y=7.6),
                 _beacon().at(y=7.75),
                 block(0.7, 0.6, 0.6, CASE, 0.06).at(0.6, 0.55, -0.9))
    carriage = (box((0.95, 0.7, 0.4), satin(signs.ORANGE), 0.08)
                + facing_front(torus(0.16, 0.05, FRAME, 10, 4)).at(x=-0.58)).at(span, 1.4)
    ends = [Node("rope_start", at=(0.7 - span, 1.4, 0)), Node("rope_end", at=(span - 0.7, 1.4, 0))]
    # Where the game hangs each beacon's glare, at the middle of its lens.
    beacons = [Node(f"beacon_{side}", at=(x, 7.75 + BEACON_CENTRE, 0))
               for side, x in (("left", -span), ("right", span))]
    return Model(tower.at(x=span).mirrored(),
                 [Node("rope_lift", carriage.mirrored(), children=ends, loose=True), *beacons],
                 shade=0.5)


BEACON_CENTRE = 0.62


def _beacon():
    """A caged amber lamp on a short column: it marks the rope's towers by night."""
    lens = lathe([(0, 0.3), (0.3, 0.34), (0.36, 0.62), (0.3, 0.9), (0, 0.94)],
                 glow(signs.GOLD), 16)
    cage = join(post(0.025, 0.68, FRAME, 4).at(0.38 * np.cos(a), 0.28, 0.38 * np.sin(a))
                for a in np.linspace(0, 2 * np.pi, 6, endpoint=False))
    cap = cylinder(0.42, 0.08, CASE, 16).at(y=0.98)
    return cylinder(0.16, 0.3, CASE, 12).at(y=0.15) + lens + cage + cap


def flag_pole():
    """A stayed pole on a float."""
    stays = join(strut((x, 0.5, z), (0, 3.5, 0), 0.025, FRAME) for x in (-1, 1) for z in (-1, 1))
    body = join(pontoon(2.6, 2.6), post(0.11, 10.4, satin(signs.WHITE), top=0.06).at(y=0.5), stays,
                sphere(0.16, satin(signs.GOLD), 8).at(y=11),
                corners(post(0.08, 0.12, matte("#30343b"), 6).at(y=0.55), 1, 1))
    return Model(body, [Node("flag_point", at=(0, 10.7, 0))], shade=0.5)
