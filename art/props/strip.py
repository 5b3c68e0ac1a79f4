"""The fixed furniture of the drag strip."""

import numpy as np

from kit import Model, Node, box, join, lathe, loft, rod, rounded, sphere, tube
from kit.palette import glow, satin
from props.timing import CASE, FRAME, pontoon
from scenery import signs
from scenery.building import block, both_sides, post, strut, truss
from scenery.pictures import pack, panel

FOOT = 0.3048
EDGE = 18.5  # the buoy lines either side of the lanes
BOARD_FEET = (60, 330, 660, 875)
POINTS = {"tree_west": (-2.1, 0, -6), "tree_east": (2.1, 0, -6), "board_west": (-21.5, 0, 2),
          "board_east": (21.5, 0, 2), "rope_stand": (0, 0, -31), "flag_pole": (27, 0, -8)}


def marker(colour, sides=6):
    """A banded can buoy, 1.2 m high."""
    bands = [satin(colour), satin(colour), satin(colour), satin(signs.WHITE), satin(colour)]
    outline = [(0.45, -0.15), (0.55, 0.15), (0.3, 0.34), (0.24, 0.7), (0.2, 0.95), (0, 1.25)]
    return lathe(outline, lambda i, _: bands[i], sides)


def buoy():
    """The marker on its own, for a closer look."""
    return Model(marker(signs.ORANGE, 14), reach=0)


def launch(colour, length=6.4):
    """A small open motor boat with a console."""
    def section(z, half, sheer, keel):
        side = [(half * 0.8, sheer - 0.25), (half * 0.82, sheer), (half, sheer),
                (half * 0.95, sheer - 0.28), (half * 0.8, keel + 0.25)]
        return [(x, y, z) for x, y in [*side, (0, keel), *[(-x, y) for x, y in side[::-1]]]]

    def finish(_, j):
        return satin(colour if j in (2, 7) else "#c9b48e" if j == 10 else signs.WHITE)

    hull = loft([section(-3.2, 1.05, 0.7, -0.3), section(0, 1.15, 0.75, -0.3),
                 section(2, 0.8, 0.88, -0.2), section(3.2, 0.04, 1.05, 0.45)], finish)
    fittings = join(block(0.9, 0.85, 0.7, satin(signs.WHITE)).at(y=0.5, z=0.2),
                    block(0.9, 0.45, 0.04, satin("#27485e")).rotated(x=-20).at(y=1.35, z=0.5),
                    block(1.1, 0.5, 0.5, satin(colour)).at(y=0.5, z=-0.9),
                    block(0.45, 0.7, 0.7, CASE, 0.12).at(y=0.55, z=-3.45))
    return (hull + fittings).scaled(length / 6.4)


def rescue_launch():
    """The launch with a canopy, a beacon and a crew of two."""
    collar = rounded([(-1.15, 0.65, -3.2), (-1.2, 0.75, 1.2), (0, 1.0, 3.6), (1.2, 0.75, 1.2),
                      (1.15, 0.65, -3.2)], 1.0, 2, closed=False)
    crew = join(post(0.16, 0.8, satin(signs.NAVY), 6), sphere(0.13, satin("#d9a47e"), 6).at(y=1.55),
                post(0.2, 0.6, satin(signs.GOLD), 6, top=0.23).at(y=0.8))
    sign = panel(1.5, 0.45, signs.board("RESCUE", (256, 80), signs.RED)).at(z=-0.01)
    return join(launch(signs.RED), tube(collar, 0.24, satin(signs.ORANGE), 6),
                strut((0.55, 0.5, 0.6), (0.65, 2.4, 0.5), 0.035, FRAME).mirrored(),
                strut((0.55, 0.5, -1.2), (0.65, 2.4, -1.1), 0.035, FRAME).mirrored(),
                block(1.6, 0.08, 2.1, satin(signs.RED)).at(y=2.4, z=-0.3),
                block(0.7, 0.14, 0.2, glow("#3d8bff")).at(y=2.48, z=0.5),
                sign.around(2).rotated(y=90).at(y=2.72, z=-0.5),
                crew.at(0.2, 0.5, -0.4), crew.at(-0.4, 0.5, -2))


def safety_boat():
    """The rescue launch on its own."""
    return Model(rescue_launch(), shade=0.5)


def beam_post():
    """A photocell on a float."""
    return join(post(0.6, 0.4, satin(signs.GOLD), 8, top=0.45).at(y=-0.1),
                post(0.06, 1.3, FRAME, 4).at(y=0.3), block(0.5, 0.35, 0.3, CASE).at(y=1.5),
                box((0.54, 0.12, 0.12), glow("#ff3b47")).at(y=1.68))


def distance_board(feet):
    """A floating sign that reads from both ways."""
    face = panel(4, 2, signs.board(f"{feet} FT", (256, 128), signs.WHITE, signs.NAVY))
    return join(rod((-2.2, 0.05, 0), (2.2, 0.05, 0), 0.4, satin(signs.ORANGE), 6),
                post(0.07, 1.2, FRAME, 4).at(1.5, 0.3).mirrored(),
                block(4.2, 2.2, 0.12, CASE).at(y=1.3), both_sides(face, 0.2).at(y=2.4))


def finish_line(feet):
    """A gantry over both lanes, with chequered drums and a run of red buoys before it."""
    tower = join(pontoon(4, 6), truss((-0.7, 0.5, 0), (-0.7, 15, 0), (1.4, 0, 0), FRAME, 10, 0.13),
                 strut((0, 0.5, 2.6), (0, 9, 0), 0.1, FRAME).around(2),
                 both_sides(panel(2.2, 8.8, signs.chequer(2, 8)), 0.4).at(y=6.2),
                 box((1.8, 0.6, 0.6), glow("#fff4d6")).at(y=15.3))
    words = signs.board(f"FINISH  {feet} FT", (768, 160), signs.ORANGE, font=signs.RACING_FONT)
    fascia = panel(16.8, 3.5, words) + panel(14, 3.5, signs.chequer(12, 3)).at(x=15.4).mirrored()
    drum = lathe([(0.9, y) for y in (-0.2, 0.7, 1.4, 2.1)] + [(0, 2.6)],
                 lambda i, j: satin(signs.WHITE if (i + j) % 2 else signs.INK), 8)
    approach = marker(signs.RED).repeated(5, (0, 0, -6)).at(EDGE + 1.5, 0, -8)
    return join(tower.at(x=23).mirrored(), block(45, 3.9, 0.5, CASE).at(y=10.9), drum,
                both_sides(fascia, 0.8).at(y=12.85), drum.at(x=EDGE).mirrored(),
                approach.mirrored()).at(z=feet * FOOT)


def strip():
    """All that never moves, and the points where the rest stands."""
    parts = [marker(signs.ORANGE).at(EDGE, 0, z).mirrored() for z in np.arange(12, 620, 16)]
    parts += [marker(signs.GOLD).scaled(0.7).at(z=z) for z in np.arange(28, 400, 32)]
    parts += [beam_post().at(x, 0, feet * FOOT) for feet in (0, 60, 660, 875)
              for x in (-EDGE + 0.8, 0, EDGE - 0.8)]
    parts += [distance_board(feet).at(x, 0, feet * FOOT) for feet in BOARD_FEET for x in (-27, 27)]
    parts += [rescue_launch().rotated(y=yaw).at(x, 0, z)
              for x, z, yaw in ((-31, -4, 50), (34, 150, -70), (-36, 350, 100))]
    nodes = [Node("furniture", join(parts)), Node("buoy_1000", finish_line(1000)),
             Node("buoy_quarter", finish_line(1320))]
    return pack(Model(children=nodes + [Node(name, at=at) for name, at in POINTS.items()], reach=0))
