"""Builds a cabin: the tub, its glazing and dashboard, and every attachment point."""

import numpy as np

from boats import equipment
from boats.cabin_lines import CAPSULE, FLOOR, OPEN, SIDE_SLOPE
from boats.finishes import CARBON, GRAPHITE, PEARL, bright, decal_uv, gelcoat, trim
from boats.hulls import CABIN_ROOT
from boats.surfaces import both_sides, sheet
from kit import (Model, Node, arc, box, join, lathe, lerp, loft, mesh, profile, rod, rounded,
                 sphere, steps, tube)
from kit.cutting import bands, rim, split, without
from kit.palette import glass

decalled, painted = gelcoat.slot(0, GRAPHITE), gelcoat.slot(1, GRAPHITE)
metalwork, lining, accent = bright.slot(2), trim.slot(3), gelcoat.slot(4, PEARL)
tinted_glass = glass.but("tinted_glass", colour="#16293a", alpha=0.68)

SEAT_HEIGHT = 0.08
WHEEL_HEIGHT, WHEEL_REACH, WHEEL_TILT = 0.6, 0.33, 18
LABEL_HEIGHT = 0.47
ENGINE_Z = 1.08
ENGINES = (("", 1.0, 0.44), ("_big", 1.3, 0.44))  # suffix, scale, height of the crank
# Kind, x and height of the shelf, vessel. The fuel can stands above the coaming on a low shelf;
# the nitrous shelf stands clear of it, so that an empty cradle shows too, and inboard of the
# exhaust that runs aft over it.
TANKS = (("fuel", 0.35, 0.33, equipment.fuel_can), ("nos", -0.25, 0.48, equipment.nos_bottle))


def build(tub):
    """The cabin's model, around the hull's cabin root."""
    shell = _shell(tub)
    shape = _paint(tub, shell) + join(_well(shell, opening) for opening in tub.openings)
    shape += _dashboard(tub)
    upper, glazing = _canopy() if tub is CAPSULE else _windscreen(tub)
    if tub is OPEN:
        upper += _headrest()
    nodes = [Node("glazing", glazing), *_seating(tub), *_engine_bay(), *_outside(tub)]
    for node in nodes:
        node.position -= CABIN_ROOT
    return Model((shape + upper).at(*-CABIN_ROOT), nodes, reach=0.25, shade=0.6, rays=32)


def _shell(tub):
    start, end = tub.width[0][0], tub.width[-1][0]
    near_ends = [z + inward * step for opening in tub.openings
                 for z, inward in ((opening.start, 1), (opening.end, -1))
                 for step in (-0.03, 0.02, 0.08, 0.16)]
    even = [z for z in steps(0.5, end - 0.08, 20) if min(abs(z - e) for e in near_ends) > 0.06]
    stations = sorted([start, 0.085, 0.12, *near_ends, *even, end])
    grid = [[(x, y, z) for x, y in tub.section(z)] for z in stations]
    return sheet(grid, painted, smooth=55) + mesh(grid[0], [range(len(grid[0]))], painted)


def _paint(tub, shell):
    for opening in tub.openings:
        shell = split(shell, opening.distance)[1]
    # A slash behind the cowl parts the name's panel from the nose, which takes the decals.
    dash = tub.openings[-1].end
    shell = bands(shell, lambda x, y, z: z - dash + 1.6 * (y - 0.66), (0.04, 0.1),
                  (painted, accent, decalled))
    return shell.mapped(lambda x, y, z: decal_uv(1 - z / 6, abs(x)))


def _well(shell, opening):
    """A padded edge, and walls down to the floor."""
    edge = _thinned(rim(shell, opening.distance))
    middle, bottom = (edge * (1, 0, 1) + (0, y, 0) for y in (0.22, FLOOR))
    walls = loft([edge, middle, bottom], lining("#5a606b"), caps=(False, True)).inside_out()
    return walls + tube([*edge, *edge[:2]], 0.02, lining(CARBON), 5, caps=False)


def _thinned(loop):
    """Drops the points of a loop that add nothing to its shape."""
    kept = [loop[0]]
    for point, following in zip(loop[1:], [*loop[2:], loop[0]]):
        chord = following - kept[-1]
        sag = np.linalg.norm(np.cross(point - kept[-1], chord)) / max(np.linalg.norm(chord), 1e-6)
        if sag > 0.002 and np.linalg.norm(point - kept[-1]) > 0.03:
            kept.append(point)
    return np.array(kept)


def _dashboard(tub):
    x, face = tub.seats[0], tub.openings[-1].end - 0.07
    half_width = tub.openings[-1].half_width - 0.08
    panel = box((2 * half_width, 0.17, 0.1), lining(CARBON), 0.02).at(0, 0.56, face + 0.05)
    bezel = lathe([(0.043, 0), (0.04, 0.014), (0.034, 0.008), (0, 0.008)],
                  lambda ring, _: lining(PEARL) if ring == 2 else metalwork, 10)
    gauge = bezel.rotated(x=-90) + box((0.004, 0.03, 0.002), lining("#e01822")).at(0, 0.01, -0.01)
    gauges = join(gauge.rotated(z=turn).at(x + dx, 0.59, face)
                  for dx, turn in ((-0.11, 50), (0, 20), (0.11, -30)))
    hub = np.array([x, WHEEL_HEIGHT, tub.hips + WHEEL_REACH])
    return panel + gauges + rod(hub, hub + (0, -0.075, 0.23), 0.018, metalwork)


def _height_on(tub, x, z):
    return np.interp(x, *tub.section(z).T)


def _windscreen(tub):
    opening = tub.openings[-1]
    half, front = opening.half_width + 0.035, opening.end + 0.17
    angles = np.radians(steps(-90, 90, 17))
    xs = half * np.sign(angles) * abs(np.sin(angles)) ** 0.75
    zs = front - 0.62 * (1 - np.cos(angles).clip(0) ** 0.55)
    foot = np.array([(x, _height_on(tub, x, z) - 0.005, z) for x, z in zip(xs, zs)])
    rise = 0.15 * np.cos(angles).clip(0) ** 0.5 + 0.005
    top = foot + np.column_stack([-xs * rise * 0.7, rise, -rise * 1.25])
    frame = tube(foot, 0.011, metalwork, 4, smooth=100) + tube(top, 0.006, metalwork, 4, smooth=100)
    return frame, sheet([top, foot], glass)


def _headrest():
    """A fairing behind the helmet, inside a braced roll hoop."""
    sections = [[(x * size, 0.55 + y * size, z) for x, y in arc(np.array([0.2, 0.42]), 0, 180, 11)]
                for z, size in ((1.77, 0.3), (1.8, 0.62), (1.87, 0.86), (1.97, 0.98), (2.04, 1))]
    hoop = rounded([(-0.3, 0.58, 2.03), (-0.19, 1.08, 2.08), (0.19, 1.08, 2.08), (0.3, 0.58, 2.03)],
                   0.16, 4, closed=False)
    brace = rod((0.2, 0.97, 2.07), (0.36, 0.5, 1.8), 0.016, metalwork)
    return loft(sections, accent, smooth=55) + tube(hoop, 0.021, metalwork) + brace.mirrored()


def _canopy():
    """The safety capsule: a teardrop with a wrap-around screen and a hatch on top."""
    base = 0.42
    width = profile((1.76, 0.2), (1.8, 0.29), (2.0, 0.37), (2.6, 0.4), (3.1, 0.385), (3.5, 0.32),
                    (3.85, 0.2))
    top = profile((1.76, 0.8), (1.8, 0.92), (1.95, 1.04), (2.35, 1.1), (2.8, 1.03), (3.3, 0.79),
                  (3.85, 0.43))
    angles = steps(np.pi / 2, 0, 11)
    unit_arch = both_sides(np.column_stack([np.cos(angles).round(9), np.sin(angles)]) ** 0.8)
    def ring(z):
        return [(x * width(z), lerp(base, top(z), y), z) for x, y in unit_arch]
    grid = [ring(z) for z in (1.76, 1.78, 1.82, 1.88, *steps(1.96, 3.8, 17))]
    shell = sheet(grid, painted, smooth=60) + mesh(grid[0], [range(len(grid[0]))], painted)

    def window(x, y, z):
        edges = [0.735 - 0.04 * (z - 2.4) - y, (2.2 + 1.7 * (y - 0.72) - z) * 0.5]
        return np.logaddexp(*(np.array(edges) * 40)) / 40
    pane, rest = split(shell, window)
    frame, rest = split(rest, window, 0.022)
    inside = without(rest, lambda x, y, z: y < 0.68 or z < 2.0 or z > 3.4)
    inside = inside.made_of(lining("#4a505b")).inside_out()
    inside = inside.changed(lambda patch: dict(positions=patch.positions + patch.normals * 0.008))
    rest = without(rest, lambda x, y, z: y < _height_on(CAPSULE, x, z) - 0.01)
    rest = bands(rest, lambda x, y, z: abs(x) + 0.045 * z, (0.2,), (accent, painted))
    latch = box((0.02, 0.025, 0.12), metalwork, 0.006).at(0.36, 0.7, 2.15).mirrored()
    return rest + frame.made_of(lining(CARBON)) + inside + latch, pane.made_of(tinted_glass)


def _seating(tub):
    for name, x in zip("AB", tub.seats):
        yield Node(f"seat_{name}_pivot", at=(x, SEAT_HEIGHT, tub.hips))
    x = tub.seats[0]
    yield Node("vcam_first", at=(x, 0.92, tub.hips + 0.05))
    yield Node("target_look_at", at=(x, 0.85, tub.hips + 12))
    grips = [Node(f"target_{side}", at=(sign * equipment.WHEEL_RADIUS, 0.02, 0))
             for side, sign in (("left", -1), ("right", 1))]
    wheel = Node("steering_wheel_anim", equipment.steering_wheel(), children=grips, loose=True)
    yield Node("steering_column", at=(x, WHEEL_HEIGHT, tub.hips + WHEEL_REACH),
               rotation=(WHEEL_TILT, 0, 0), children=[wheel])


def _engine_bay():
    for suffix, scale, height in ENGINES:
        crank = (0, height, ENGINE_Z)
        yield Node(f"engine_root{suffix}", at=crank)
        yield Node(f"engine_holder{suffix}", equipment.engine_bed(scale, height - FLOOR), crank,
                   loose=True)
    for name, speeds in (("direct", 1), ("2", 2), ("3", 3)):
        yield Node(f"v_drive_{name}", equipment.gearbox(speeds), (0, 0.44, ENGINE_Z - 0.355),
                   loose=True)
    for kind, x, shelf, vessel in TANKS:
        sizes = [Node(f"{kind}_{size}", vessel(grade), loose=True)
                 for grade, size in enumerate(("small", "large", "premium"))]
        yield Node(f"{kind}_holder", equipment.cradle(shelf - FLOOR), (x, shelf, 0.46),
                   children=sizes, loose=True)


def _outside(tub):
    yield Node("pivot_wing", at=(0, 1.4, 0.1))
    lean = np.degrees(np.arctan(SIDE_SLOPE))
    x = tub.side_at(tub.label, LABEL_HEIGHT) + 0.006
    for side, sign in (("left", -1), ("right", 1)):
        yield Node(f"name_label_{side}", at=(sign * x, LABEL_HEIGHT, tub.label),
                   rotation=(lean, -90 * sign, 0))
    foot = np.array([0.03 - tub.side_at(1.7, 0.46), 0.44, 1.7])
    height = 1.3
    pole = rod((0, 0, 0), (0, height, 0), 0.011, bright, 8) + sphere(0.02, bright, 8).at(y=height)
    # The coaming's top lies 0.09 to 0.1 above the foot: a flange there seats the socket on it.
    socket = rod((0, -0.03, 0), (0, 0.16, 0), 0.018, bright, 10)
    socket += lathe([(0.042, 0.082), (0.04, 0.1), (0.026, 0.108), (0, 0.108)], bright, 14)
    yield Node("flag_pole", pole + socket, foot, loose=True)
    yield Node("flag_pivot", at=foot + (0, height - 0.03, 0))
