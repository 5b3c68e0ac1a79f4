"""The lines of the fifteen hulls. z is measured forwards from the transom."""

from dataclasses import dataclass

from boats import liveries
from boats.body import RUNNERS, STRAKED, Body
from boats.cabin_lines import CAPSULE, OPEN, RUNNERBOTTOM, Tub
from boats.finishes import GRAPHITE, PEARL


@dataclass(frozen=True)
class Hull:
    """Bodies, the first of which holds the cabin, and foils given as for `surfaces.foil`."""

    tub: Tub
    colours: tuple
    livery: object
    bodies: tuple
    fins: tuple = ()  # on the right side; mirrored
    beams: tuple = ()  # the same, but thicker: they carry sponsons
    vents: tuple = ()  # the (x, z) of louvres on the main deck


SQUARE = (1, 1, 0)


def _ram_wing(end, beam, fork=0.3, lip=0.2):
    """A hydro's centre section: flat below, thinning to a leading edge between the sponsons."""
    return Body(end, beam, sheer=((0, 0.2), (2.4, 0.23), (end, lip)),
                crown=((0, 0.1), (2.2, 0.15), (end - 1.3, 0.14), (end - 0.3, 0.06), (end, 0.004)),
                deadrise=0.0, rocker=1.7, nose=SQUARE, fork=fork, tuck=0.93)


def _sponson(start, end, centre, beam, top=0.2, crown=0.15, tip=0.13, nose=(2.0, 2.0, 0.85),
             step=None):
    """A float that grows out of the hull's side and carries the boat on its stepped bottom."""
    middle = start + 0.45 * (end - start)
    if not isinstance(centre, tuple):
        centre = ((start, 0.66), (middle, centre), (end, centre + 0.03))
    return Body(end, ((start, 0.05), (middle, beam), (end, beam)),
                sheer=((start, top - 0.03), (middle, top), (end, tip)),
                crown=((start, 0.03), (middle, crown), (end, crown * 0.8)), start=start,
                centre=centre, keel=-0.19, deadrise=0.07, rocker=0.55 * (end - start), nose=nose,
                tuck=0.72, shoulder=2.1, step=middle - 0.3 if step is None else step)


def _outrigger(start, end, centre, beam):
    """A free-standing float with a transom of its own."""
    widest = start + 0.3 * (end - start)
    return Body(end, ((start, beam * 0.8), (widest, beam), (end, beam)),
                sheer=((start, 0.08), (widest, 0.16), (end, 0.11)),
                crown=((start, 0.05), (widest, 0.15), (end, 0.1)), start=start, centre=centre,
                keel=-0.19, deadrise=0.06, rocker=0.75 * (end - start),
                nose=(0.7 * (end - start), 2.0, 0.85), tuck=0.78, shoulder=2.1)


def _needle(end, waist):
    """A fuselage that narrows ahead of the engine and runs out to a point."""
    return Body(end, ((0, 0.74), (1.5, 0.76), (3.0, waist), (end, waist)),
                sheer=((0, 0.2), (3, 0.22), (end, 0.16)), crown=((0, 0.1), (3, 0.17), (end, 0.2)),
                rocker=2.6, nose=(end - 3.2, 1.9, 0.8), tuck=0.88, shoulder=2.1)


HULLS = {
    "pwc_runabout": Hull(
        RUNNERBOTTOM, ("#e8481c", PEARL, "#ffc531"), liveries.spear,
        (Body(5.2, ((0, 0.9), (2.2, 1.0), (5.2, 1.0)), ((0, 0.27), (2.6, 0.31), (5.2, 0.5)),
              ((0, 0.06), (3, 0.1), (5.2, 0.1)), deadrise=0.13, bottom=STRAKED, rocker=1.7,
              nose=(2.5, 2.6, 0.72), tuck=0.82),), vents=((0.5, 3.9),)),
    "pwc_runnerbottom": Hull(
        RUNNERBOTTOM, ("#1769e0", PEARL, "#22c7e8"), liveries.scallops,
        (Body(5.5, ((0, 0.86), (2.5, 1.0), (5.5, 1.0)), ((0, 0.2), (2.6, 0.26), (5.5, 0.22)),
              ((0, 0.11), (3.3, 0.16), (5.5, 0.17)), bottom=RUNNERS, nose=(2.7, 2.4, 0.8)),)),
    "pwc_tunnel": Hull(
        RUNNERBOTTOM, ("#f5b80f", GRAPHITE, PEARL), liveries.tips,
        (_ram_wing(4.75, 0.84, fork=0.25, lip=0.22),
         Body(5.6, 0.27, ((0, 0.18), (3, 0.23), (5.6, 0.2)), ((0, 0.09), (3, 0.14), (5.6, 0.14)),
              start=-0.02, centre=((0, 0.78), (3, 0.84), (5.6, 0.8)), keel=-0.19, deadrise=0.08,
              nose=(1.9, 2.4, 0.7), tuck=0.75))),
    "pwc_flying_wedge": Hull(
        RUNNERBOTTOM, ("#16b364", PEARL, GRAPHITE), liveries.chevron,
        (Body(5.6, ((0, 1.1), (2.8, 0.88), (4.2, 0.6), (5.6, 0.28)),
              ((0, 0.3), (2.6, 0.23), (5.6, 0.08)),
              ((0, 0.04), (2.8, 0.17), (4, 0.17), (5.6, 0.04)),
              rocker=1.8, nose=(0.3, 3, 0.3), tuck=0.84, shoulder=3),),
        fins=(((1.0, 0.28, 1.5, 1.48), (1.04, 0.44, 0.62, 0.68), (1.1, 0.66, 0.12, 0.3)),)),
    "pwc_hydro": Hull(
        OPEN, ("#d81f3a", PEARL, "#ffc531"), liveries.scallops,
        (Body(5.4, ((0, 0.74), (1.4, 0.78), (3.4, 0.98), (5.4, 0.98)),
              ((0, 0.19), (3, 0.22), (5.4, 0.17)), ((0, 0.1), (3, 0.17), (5.4, 0.13)),
              deadrise=0.0, rocker=2.2, nose=(1.7, 2.3, 0.5), tuck=0.8),
         _sponson(1.7, 4.95, ((1.7, 0.72), (3.1, 0.88), (4.0, 0.84), (4.95, 0.58)), 0.23, top=0.16,
                  crown=0.1, tip=0.14, nose=(1.2, 2.2, 0.7)))),
    "eliminator_lightweight": Hull(
        RUNNERBOTTOM, ("#8a2be2", PEARL, "#ff9a1a"), liveries.stripes,
        (Body(5.9, ((0, 0.84), (2.0, 0.95), (5.9, 0.95)), ((0, 0.17), (2.4, 0.2), (5.9, 0.1)),
              ((0, 0.12), (3.2, 0.2), (5.9, 0.2)), bottom=RUNNERS, nose=(3.5, 2.0, 1.0), tuck=0.9,
              shoulder=3),)),
    "eliminator_hydroplane": Hull(
        OPEN, ("#0fb5c9", PEARL, "#ff6a1a"), liveries.stripes,
        (Body(6.1, ((0, 0.76), (1.5, 0.8), (3.6, 0.96), (6.1, 0.84)),
              ((0, 0.2), (3, 0.23), (6.1, 0.14)), ((0, 0.1), (3, 0.16), (6.1, 0.05)), deadrise=0.0,
              nose=(0.8, 3.0, 0.3), tuck=0.85),
         _sponson(1.9, 5.75, ((1.9, 0.76), (3.6, 0.93), (5.75, 0.8)), 0.23, top=0.18, crown=0.12)),
        fins=(((0.7, 0.2, 1.1, 1.08), (0.71, 0.45, 0.5, 0.62), (0.73, 0.9, 0.05, 0.34)),)),
    "eliminator_picklefork": Hull(
        OPEN, ("#ff6a1a", GRAPHITE, PEARL), liveries.tips,
        (_ram_wing(4.7, ((0, 0.74), (1.8, 0.76), (3.4, 0.86), (4.7, 0.86)), fork=0.45),
         _sponson(1.5, 6.2, 0.87, 0.28))),
    "eliminator_warhawk": Hull(
        OPEN, ("#5f7a35", GRAPHITE, "#ffc531"), liveries.chevron,
        (_needle(6.3, 0.66),
         _sponson(1.1, 5.1, ((1.1, 0.7), (2.7, 0.92), (5.1, 1.12)), 0.24, top=0.17, crown=0.12,
                  nose=(2.0, 1.6, 1.0))),
        fins=(((0.68, 0.22, 1.0, 0.98), (0.84, 0.48, 0.42, 0.56), (1.08, 0.86, -0.08, 0.24)),),
        beams=(((0.3, 0.2, 5.0, 2.4), (0.7, 0.2, 4.2, 1.9), (1.0, 0.19, 3.95, 1.4)),)),
    "pro_capsule_mini": Hull(
        CAPSULE, ("#9bd414", GRAPHITE, PEARL), liveries.tips,
        (_needle(5.2, 0.58), _outrigger(2.9, 5.8, 0.9, 0.21)),
        beams=(((0.3, 0.2, 3.7, 0.6), (0.9, 0.17, 3.65, 0.5)),
               ((0.1, 0.2, 4.6, 0.36), (0.9, 0.17, 4.65, 0.3)))),
    "pro_capsule": Hull(
        CAPSULE, ("#1f4fd8", PEARL, "#ff3b47"), liveries.chevron,
        (_ram_wing(4.9, ((0, 0.74), (1.8, 0.76), (3.4, 0.86), (4.9, 0.86)), fork=0.2),
         _sponson(1.9, 6.2, 0.88, 0.27),
         Body(6.7, 0.36, ((3.4, 0.24), (6.7, 0.16)), ((3.4, 0.22), (4.6, 0.2), (6.7, 0.14)),
              start=3.4, keel=-0.02, deadrise=0.1, nose=(2.6, 1.9, 0.8), tuck=0.7, shoulder=2))),
    "pro_hydro": Hull(
        CAPSULE, ("#e0218a", PEARL, GRAPHITE), liveries.spear,
        (_ram_wing(5.9, ((0, 0.8), (2, 0.86), (4, 0.9), (5.9, 0.86)), fork=0.3, lip=0.17),
         _sponson(0.3, 6.6, ((0.3, 0.76), (3.2, 0.9), (6.6, 0.88)), 0.3, crown=0.17,
                  nose=(1.5, 2.4, 0.6))),
        fins=(((0.76, 0.2, 1.3, 1.28), (0.76, 0.5, 0.6, 0.72), (0.76, 1.1, 0.1, 0.46)),),
        vents=((0.38, 4.7),)),
    "pro_picklefork": Hull(
        CAPSULE, ("#f2c014", GRAPHITE, "#e01822"), liveries.tips,
        (_ram_wing(4.6, ((0, 0.74), (1.8, 0.76), (3.4, 0.9), (4.6, 0.9)), fork=0.6),
         _sponson(1.7, 6.9, 0.93, 0.26, nose=(2.6, 1.8, 0.95))),
        beams=(((0, 0.19, 5.85, 0.36), (0.93, 0.17, 5.85, 0.36)),)),
    "sorvex_runnerbottom": Hull(
        CAPSULE, ("#b3121f", GRAPHITE, "#ffc531"), liveries.scallops,
        (Body(6.8, ((0, 0.95), (2.6, 1.05), (6.8, 1.05)), ((0, 0.2), (2.8, 0.22), (6.8, 0.13)),
              ((0, 0.09), (3.3, 0.14), (6.8, 0.15)), bottom=RUNNERS, rocker=3.0,
              nose=(3.6, 2.2, 0.85), fender=((0, 0.2), (1.2, 0.07), (3.2, 0.06), (4.6, 0.1),
                                             (6.8, 0.02))),), vents=((0.25, 4.9),)),
    "sorvex_capsule": Hull(
        CAPSULE, ("#20242e", "#e8b632", "#ff6a1a"), liveries.chevron,
        (_needle(6.5, 0.56), _outrigger(3.6, 7.4, 0.96, 0.24),
         Body(1.9, 0.15, 0.14, 0.1, start=-0.25, centre=0.84, keel=-0.15, rocker=1.4,
              nose=(1.6, 2, 0.9))),
        beams=(((0.3, 0.21, 4.2, 0.9), (0.96, 0.17, 4.5, 0.7)),
               ((0.1, 0.19, 5.5, 0.5), (0.96, 0.17, 5.85, 0.36))),
        fins=(((0.86, 0.18, 0.8, 1.0), (0.88, 0.42, 0.25, 0.56), (0.92, 0.8, -0.12, 0.28)),
              ((0.96, 0.22, 4.5, 0.85), (0.98, 0.5, 3.85, 0.28)))),
}
