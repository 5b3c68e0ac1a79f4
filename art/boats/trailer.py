"""A tandem-axle trailer whose bunks fit under every hull."""

from boats.body import KEEL
from boats.finishes import CARBON, bright
from kit import Model, Node, box, cylinder, join, lathe, rod, rounded, sphere, tube
from kit.palette import matte, paint

FRAME_HEIGHT, BUNK_TOP = 0.4, 0.78
REAR, HITCH = -3.3, 4.3
WHEEL_RADIUS, TRACK, AXLES = 0.29, 1.08, (-1.65, -0.98)
frame = paint("#c9ced6")


def build():
    """The origin is on the ground."""
    shape = _chassis() + _bunks() + _tongue() + _running_gear()
    stop = Node("trailer_rod_y", _bow_roller(), (0, 0.95 - FRAME_HEIGHT, 0))
    post = Node("trailer_rod_x", box((0.07, 0.42, 0.07), frame, 0.01).at(y=0.16)
                + box((0.13, 0.13, 0.16), frame, 0.01), children=[stop])
    nodes = [Node("boat_point", at=(0, BUNK_TOP - KEEL, 0)),
             Node("boat_rear_pivot", at=(0, BUNK_TOP, REAR)),
             Node("trailer_rod", at=(0, FRAME_HEIGHT, 2.0), children=[post], loose=True)]
    return Model(shape, nodes, reach=0.3, shade=0.6, ground=0)


def _beam(points, width=0.035, height=0.05):
    section = rounded([(-width, -height), (width, -height), (width, height), (-width, height)],
                      0.012, 1)
    return tube(points, 1, frame, section=section)


def _chassis():
    y = FRAME_HEIGHT
    rail = _beam(rounded([(0.82, y, REAR + 0.1), (0.82, y, 0.9), (0.05, y, 3.0)], 0.7, 4, False))
    crossings = join(_beam([(-0.82, y - 0.02, z), (0.82, y - 0.02, z)], 0.03, 0.03)
                     for z in (REAR + 0.45, -1.3, 0.2))
    lamp = box((0.2, 0.09, 0.05), paint("#d8141c"), 0.012).at(0.9, y, REAR + 0.08)
    marker = box((0.02, 0.04, 0.1), paint("#ff9a1a"), 0.006).at(0.86, y, 0.3)
    return (rail + lamp + marker).mirrored() + crossings + _beam([(0, y, 0.2), (0, y, HITCH - 0.2)])


def _bunks():
    bunk = box((0.13, 0.06, 3.4), matte("#30343c"), 0.018).at(0.5, BUNK_TOP - 0.03, REAR + 1.85)
    height = BUNK_TOP - FRAME_HEIGHT - 0.04
    posts = join(box((0.045, height, 0.045), frame).at(0.5, FRAME_HEIGHT + height / 2, z)
                 for z in (REAR + 0.45, -1.3, 0.2))
    return (bunk + posts).mirrored()


def _tongue():
    y = FRAME_HEIGHT
    coupler = box((0.09, 0.08, 0.26), bright, 0.02).at(0, y + 0.02, HITCH - 0.12)
    coupler += sphere(0.055, bright, 8).at(0, y + 0.03, HITCH)
    jack = rod((0.08, 0.14, 3.6), (0.08, 0.72, 3.6), 0.028, bright)
    jack += tube([(0.08, 0.73, 3.6), (0.2, 0.73, 3.6), (0.2, 0.81, 3.6)], 0.009, matte(CARBON), 5)
    caster = cylinder(0.08, 0.05, matte(CARBON), 12, 0.012).rotated(z=90)
    return coupler + jack + caster.at(0.08, 0.08, 3.6)


def _wheel():
    r = WHEEL_RADIUS
    tyre = lathe([(0, -0.09), (r - 0.04, -0.09), (r, -0.06), (r, 0.06), (r - 0.025, 0.09),
                  (0.2, 0.092)], matte("#1d1f23"), 20)
    rim = lathe([(0.205, 0.085), (0.2, 0.1), (0.18, 0.09), (0.17, 0.03), (0, 0.03)],
                lambda ring, _: bright(0.05) if ring == 3 else bright, 20)
    spokes = box((0.05, 0.03, 0.17), bright, 0.01).at(0, 0.065, 0.095).around(5)
    return (tyre + rim + spokes + cylinder(0.05, 0.06, bright, 8, 0.012).at(y=0.08)).rotated(z=-90)


def _running_gear():
    wheels = join(_wheel().at(TRACK, WHEEL_RADIUS, z)
                  + rod((0, WHEEL_RADIUS, z), (TRACK, WHEEL_RADIUS, z), 0.03, matte(CARBON))
                  + box((0.05, 0.08, 0.4), matte(CARBON)).at(0.82, 0.32, z) for z in AXLES)
    rear, front = AXLES[0] - 0.42, AXLES[1] + 0.42
    arch = rounded([(TRACK, 0.3, rear), (TRACK, 0.64, rear + 0.12), (TRACK, 0.64, front - 0.12),
                    (TRACK, 0.3, front)], 0.22, 4, closed=False)
    section = [(-0.13, -0.03), (-0.12, 0.008), (0.12, 0.008), (0.13, -0.03),
               (0.11, -0.005), (-0.11, -0.005)]
    steps = join(box((0.4, 0.02, 0.2), bright, 0.005).at(1.01, 0.35, z)
                 for z in (rear - 0.09, front + 0.09))
    return (wheels + tube(arch, 1, bright, section=section) + steps).mirrored()


def _bow_roller():
    """Its origin, on top of the roller, meets the keel."""
    roller = lathe([(0, -0.09), (0.055, -0.09), (0.03, 0), (0.055, 0.09), (0, 0.09)],
                   matte("#f2b01e"), 10).rotated(z=90).at(y=-0.03)
    fork = box((0.012, 0.1, 0.05), bright).at(0.097, -0.065).mirrored()
    stem = box((0.045, 0.42, 0.045), bright).at(y=-0.32)
    return roller + fork + box((0.2, 0.014, 0.05), bright).at(y=-0.11) + stem
