"""Builds a hull from its lines: paint, cabin opening, hardware and attachment points."""

import numpy as np

from boats import stickers
from boats.body import KEEL, skin
from boats.finishes import bright, decal_uv, gelcoat
from boats.surfaces import foil
from kit import Model, Node, box, extrude, join, lerp, rod, rounded, torus
from kit.cutting import bands, split, without

CABIN_ROOT = np.array([0, 0.3, 2.2])
TWIN_OFFSET = 0.3
PINSTRIPE = 0.035
metalwork = bright.slot(3)


def build(hull, number):
    """The hull's model, centred on its length."""
    paints = [gelcoat.slot(index, colour) for index, colour in enumerate(hull.colours)]
    length = max(body.end for body in hull.bodies)
    main = hull.bodies[0]
    shape = join(_painted_body(hull, body, length, paints) for body in hull.bodies)
    shape += join(_fin(stations, paints) for stations in hull.fins).mirrored()
    shape += join(foil(stations, paints[1], 0.09 / stations[0][3] ** 0.7)
                  for stations in hull.beams).mirrored()
    shape += join(_louvres(main, *place) for place in hull.vents).mirrored()
    shape += _transom_hardware(main) + _skid_fin(hull)
    shape += stickers.on_quarters(hull.bodies, number)
    nodes = list(_attachments(hull, length))
    for node in nodes:
        node.position[2] -= length / 2
    return Model(shape.at(z=-length / 2), nodes, reach=0.3, shade=0.4, rays=32)


def _painted_body(hull, body, length, paints):
    primary, secondary, tertiary = paints
    is_main = body is hull.bodies[0]
    surfaces = skin(body, primary, hull.tub.hatch_stations() if is_main else ())
    deck = split(surfaces.deck, hull.tub.hatch)[1] if is_main else surfaces.deck
    if len(hull.bodies) > 1:
        # One picture runs over the joint between deck and sponson.
        deck = deck.mapped(lambda x, y, z: (z, np.minimum(abs(x) / 1.15, 1)))
    livery = hull.livery(length)
    colours = (primary, tertiary, secondary)
    lower, upper = split(surfaces.flanks, _waterline_sweep(length))
    shape = bands(deck + upper, livery, (0, PINSTRIPE), colours)
    shape += bands(lower, _waterline_sweep(length), (-PINSTRIPE * 0.7,), (secondary, tertiary))
    shape = shape.changed(lambda patch: dict(
        uvs=np.column_stack(decal_uv(1 - patch.uvs[:, 0] / length, patch.uvs[:, 1]))))
    shape += (surfaces.bottom + surfaces.ends).made_of(secondary) + surfaces.rail
    others = [other for other in hull.bodies if other is not body]
    shape = without(shape, lambda *point: any(other.encloses(*point) for other in others))
    return shape.mirrored() if body.is_pair else shape


def _waterline_sweep(length):
    return lambda x, y, z: y - 0.06 * (z / length) ** 2


def _fin(stations, paints):
    _, secondary, tertiary = paints
    top = stations[-1][1]
    return bands(foil(stations, secondary, 0.06), lambda x, y, z: y + 0.15 * z, (top - 0.13,),
                 (secondary, tertiary))


def _louvres(body, x, z):
    def louvre(at):
        height = body.deck_height(at, x / (body.line("beam", at) * body.fullness(at)))
        return box((0.16, 0.035, 0.05), metalwork, 0.01).rotated(x=14, z=-6).at(x, height, at)
    return join(louvre(z + 0.085 * index) for index in range(4))


def _transom_hardware(body):
    """Cavitation plates, held by a row of turnbuckles that leaves room for any drive."""
    width = body.line("beam", 0) * body.tuck
    outline = rounded([(0, 0.02), (width, 0.02), (width - 0.02, -0.22), (0, -0.22)], 0.015, 1)
    plate = extrude(outline, 0.012, metalwork).rotated(x=90).at(y=KEEL + 0.02)
    top, foot = np.array([0, 0.12, -0.025]), np.array([0, KEEL + 0.025, -0.18])
    turnbuckle = rod(top, foot, 0.007, metalwork, 5) + box((0.035, 0.04, 0.05), metalwork).at(*top)
    turnbuckle += rod(lerp(top, foot, 0.3), lerp(top, foot, 0.7), 0.014, metalwork("#e0392b"), 6)
    row = join(turnbuckle.at(x) for x in np.arange(0.47, width - 0.03, 0.13))
    shaft = rod((0.44, 0.12, -0.03), (width - 0.02, 0.12, -0.03), 0.011, metalwork, 6)
    # Brushed rather than dark: a black plate on the transom reads as a hole in the hull.
    backing = box((0.44, 0.3, 0.008), metalwork("#b4bac3")).at(0.22, 0.04)
    eye = torus(0.022, 0.007, metalwork, 8, 4).rotated(z=90).at(0.52, 0.21, -0.016)
    return (plate + row + shaft + backing + eye).mirrored()


def _skid_fin(hull):
    """The blade behind each sponson's step that keeps a hydro straight."""
    if len(hull.bodies) == 1:
        return foil([(0, KEEL + 0.02, 2.6, 0.36), (0, KEEL - 0.14, 2.4, 0.14)], metalwork, 0.04)
    sponson = hull.bodies[1]
    z = sponson.start if sponson.step is None else sponson.step
    x = sponson.line("centre", z) + 0.08
    return foil([(x, 0.04, z + 0.04, 0.24), (x, -0.16, z + 0.02, 0.24), (x, -0.3, z - 0.12, 0.1)],
                metalwork, 0.05).mirrored()


def _attachments(hull, length):
    yield Node("cabin_root", at=CABIN_ROOT)
    yield Node("rear_pivot", at=(0, KEEL, 0))
    for suffix, x in (("", 0), ("_left", -TWIN_OFFSET), ("_right", TWIN_OFFSET)):
        yield Node(f"propulsion{suffix}", at=(x, 0.06, 0))
        yield Node(f"propulsion_rear{suffix}", at=(x, KEEL, 0))
        yield Node(f"propulsion_rear_strut{suffix}", at=(x, KEEL, -0.1))
    yield Node("buoyancy", at=(0, 0.13, length / 2), scale=(1.8, 0.54, length * 0.85))
    main = hull.bodies[0]
    if main.end == length:
        yield Node("lock_pivot", at=(0, main.underside(length - 0.7)[0], length - 0.7))
