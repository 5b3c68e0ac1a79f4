"""Stern drives, jets, inboard shafts and the outboard leg. The origin is the hull's mount."""

from boats.finishes import CARBON, GRAPHITE, PEARL, bright, gelcoat
from boats.surfaces import foil
from kit import Model, Node, box, extrude, join, lathe, rod, rounded

metalwork, painted, accent = bright.slot(0), gelcoat.slot(1, GRAPHITE), gelcoat.slot(2, PEARL)


def _drive(shape, children):
    return Model(shape, children, reach=0.15, shade=0.6)


def _aft(outline, material, sides=12):
    """A lathe of (radius, distance aft) points."""
    return lathe(outline, material, sides).rotated(x=-90)


def _propeller_pivot(at):
    return Node("propeller_pivot", at=at, rotation=(0, 180, 0))


def _side_plate(outline, width, material, radius=0.04):
    """A casting drawn from the side as (distance aft, y) points."""
    return extrude(rounded(outline, radius, 2), width, material, 0.016).rotated(y=90)


def _lower_unit():
    """Leg, ventilation plate, gear case and skeg, hanging from the origin."""
    leg = foil([(0, 0, 0.12, 0.28), (0, -0.22, 0.1, 0.24)], painted, 0.2)
    plate = extrude(rounded([(-0.05, 0.13), (0.05, 0.13), (0.11, -0.1), (0.09, -0.33),
                             (-0.09, -0.33), (-0.11, -0.1)], 0.05, 2), 0.012, accent)
    torpedo = _aft([(0, -0.22), (0.025, -0.17), (0.047, -0.07), (0.052, 0.05), (0.045, 0.16),
                    (0, 0.16)], metalwork)
    skeg = foil([(0, -0.25, 0.08, 0.22), (0, -0.42, -0.08, 0.08)], metalwork, 0.06)
    return leg + plate.rotated(x=90).at(y=-0.02) + torpedo.at(y=-0.23) + skeg


def stern():
    """A gimbal on the transom, and a drive that trims on two rams."""
    gimbal = box((0.22, 0.26, 0.1), painted, 0.045).at(0, 0.02, -0.04)
    # The upper gearcase is faired like the leg below it: its sections shorten and lean aft as it
    # narrows down to the ventilation plate, and a cowl of the accent colour caps it.
    upper = foil([(0, 0.15, 0.0, 0.44), (0, 0.06, -0.02, 0.43), (0, -0.05, -0.06, 0.39),
                  (0, -0.15, -0.12, 0.33)], painted, 0.36)
    cowl = foil([(0, 0.19, -0.02, 0.38), (0, 0.14, 0.0, 0.44)], accent, 0.3)
    ram = rod((0.105, -0.05, 0.02), (0.095, -0.04, -0.2), 0.022, metalwork)
    ram += rod((0.095, -0.04, -0.2), (0.088, -0.035, -0.37), 0.011, metalwork, 6)
    unit = upper + cowl + ram.mirrored() + _lower_unit().at(0, -0.12, -0.33)
    pivot = Node("secondary_pivot", unit, (0, 0, -0.08),
                 children=[_propeller_pivot((0, -0.35, -0.55))])
    return _drive(gimbal + box((0.25, 0.29, 0.016), metalwork, 0.005).at(0, 0.02, -0.006)
                  + rod((-0.125, 0, -0.07), (0.125, 0, -0.07), 0.02, accent), [pivot])


def jet():
    """A pump bowl, and a nozzle that trims under its reverse bucket."""
    flange = _aft([(0.14, 0), (0.14, 0.025), (0, 0.025)], metalwork, 16)
    bowl = _aft([(0.11, 0.02), (0.125, 0.08), (0.122, 0.16), (0.085, 0.27), (0.07, 0.3)],
                painted, 16)
    band = _aft([(0.12, 0.085), (0.132, 0.09), (0.132, 0.12), (0.12, 0.125)], accent, 16)
    ribs = rod((0, 0.122, -0.12), (0, 0.082, -0.28), 0.009, painted, 4).around(6, "z")
    nozzle = _aft([(0.06, -0.03), (0.082, 0), (0.078, 0.05), (0.055, 0.2), (0.06, 0.21),
                   (0.047, 0.21), (0, 0.12)],
                  lambda ring, _: metalwork(0.02) if ring == 5 else metalwork, 14)
    bucket = _side_plate([(0.02, 0.03), (0.2, 0.07), (0.26, 0.06), (0.22, 0.14), (0.06, 0.12)],
                         0.16, accent, 0.03)
    rudder = foil([(0, -0.05, -0.03, 0.17), (0, -0.22, -0.13, 0.09)], metalwork, 0.06)
    pivot = Node("secondary_pivot", nozzle + bucket + rudder, (0, -0.02, -0.3))
    return _drive((flange + bowl + band + ribs).at(y=-0.02), [pivot])


def inboard():
    """A shaft from under the hull, a strut that slides in its bracket, and a rudder."""
    log, strut_z = (0, -0.05, 0.9), -0.1
    fairing = foil([(0, 0.03, 1.15, 0.5), (0, -0.075, 1.02, 0.24)], painted, 0.16)
    blade = foil([(0, 0.1, -0.4, 0.12), (0, -0.1, -0.39, 0.15), (0, -0.34, -0.44, 0.12)],
                 metalwork, 0.1).at(0.12)
    bracket = box((0.04, 0.05, 0.47), accent, 0.01).at(0.12, 0.12, -0.23)
    bracket += rod((0.12, 0.3, 0), (0.12, 0.13, -0.42), 0.01, metalwork, 6)
    barrel = _aft([(0, -0.13), (0.026, -0.07), (0.03, 0.08), (0, 0.08)], accent, 10)
    strut = barrel + foil([(0, 0, 0.06, 0.13), (0, 0.17, 0.07, 0.14)], metalwork, 0.12)
    shaft = Node("secondary_pivot", rod((0, 0, 0), (0, 0, -1.2), 0.014, metalwork), log, children=[
        Node("rear_strut_pivot_bottom", strut, (0, 0, strut_z - log[2])),
        _propeller_pivot((0, 0, -1.21))])
    sleeve = _side_plate([(-0.1, -0.02), (0.1, -0.02), (0.06, 0.14), (-0.1, 0.2)],
                         0.05, painted, 0.02)
    top = Node("rear_strut_pivot_top", sleeve, (0, 0, strut_z))
    return _drive(join(fairing, blade, bracket), [top, shaft])


def outboard():
    """A bracket and a tall leg with a tray for the engine."""
    bracket = _side_plate([(0, -0.1), (0.3, 0), (0.3, 0.3), (0, 0.2)], 0.2, metalwork(CARBON))
    leg = foil([(0, -0.13, -0.3, 0.3), (0, 0.32, -0.26, 0.5)], painted, 0.3)
    tray = box((0.4, 0.06, 0.7), accent, 0.025).at(0, 0.34, -0.52)
    return _drive(bracket + leg + tray + _lower_unit().at(0, -0.12, -0.42),
                  [_propeller_pivot((0, -0.35, -0.64)), Node("engine_pivot", at=(0, 0.55, -0.52))])
