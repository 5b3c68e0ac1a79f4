"""Boat and engine icons that the icon fonts lack, on the same 24-unit grid about the origin."""

from style import BLACK
from svg import (
    around,
    circle,
    cut,
    group,
    mirrored,
    path,
    place,
    polar,
    rect,
    ring,
    stroke,
    through,
)


def _toothed(radius, teeth, depth):
    tooth = path(f"M-1.1,{1 - radius} L-.6,{-radius - depth} H.6 L1.1,{1 - radius}Z")
    return circle(0, 0, radius) + around(teeth, tooth)


def _piston():
    crown = cut(
        rect(-6.5, -11, 13, 10.5, rx=1.2),
        rect(-7, -8.8, 14, 0.9, BLACK),
        rect(-7, -6.9, 14, 0.9, BLACK),
        circle(0, -3.3, 1.4, BLACK),
    )
    rod = path("M-1.4,.5 H1.4 L2,5.5 H-2Z") + ring(0, 7.6, 2.6, width=2)
    return place(0, 0, crown, rod, rotate=30, scale=0.95)


def _rod():
    beam = cut(
        path("M-1.7,-6 H1.7 L2.2,.5 L4.5,3 H-4.5 L-2.2,.5Z"),
        stroke("M0,-4 V-.5", BLACK, 0.9),
        circle(0, 6, 3, BLACK),
    )
    return place(
        0,
        0,
        ring(0, -8.4, 2.3, width=1.9),
        beam,
        ring(0, 6, 4.1, width=2.2),
        mirrored(rect(4.4, 3.5, 2, 5.4, rx=0.5)),
        rotate=40,
    )


def _crank():
    webs = [rect(x, y, 2.8, 13, rx=1.2) for x, y in ((-8.4, -9), (-3.3, -9), (0.5, -4), (5.6, -4))]
    pins = [
        rect(x, y, 4, 3.2)
        for x, y in ((-11, -1.6), (-6.5, -7.6), (-2, -1.6), (2.5, 4.4), (7, -1.6))
    ]
    return group(webs, pins)


def _spark_plug():
    insulator = (
        rect(-1, -12, 2, 3, rx=0.6)
        + group(rect(-2.2, y, 4.4, 1.7, rx=0.8) for y in (-9.4, -7.9, -6.4))
        + rect(-2.2, -5, 4.4, 3)
    )
    thread = group(rect(-2.5, y, 5, 1.1, rx=0.4) for y in (3, 4.6, 6.2))
    return place(
        0,
        0,
        insulator,
        rect(-4, -1.4, 8, 3.7, rx=0.7),
        thread,
        stroke("M0,7.5 V9 M2,7.5 V11 H-.6", width=1.1),
        rotate=40,
    )


def _valve():
    spring = stroke(through((3.6 if i % 2 else -3.6, -7.2 + i * 1.45) for i in range(6)), width=1.2)
    return place(
        0,
        0,
        rect(-4.5, -10.4, 9, 1.8, rx=0.6),
        spring,
        path("M-.9,-11.6 H.9 V4 Q.9,8 6.5,8.8 V10.6 H-6.5 V8.8 Q-.9,8 -.9,4Z"),
        rotate=25,
    )


def _turbo():
    housing = circle(0, 0, 9) + rect(0, -9, 9.5, 5.5) + rect(9.2, -10, 2.2, 7.5, rx=0.5)
    blades = around(7, stroke("M0,-1 Q2.3,-2 1.9,-4", width=1.2))
    return place(-1, 0.8, cut(housing, circle(0, 0, 5.9, BLACK)), blades, circle(0, 0, 1.7))


def _engine_head():
    cover = cut(
        path("M-9.5,-1 V-4 Q-9.5,-6.5 -7,-6.5 H7 Q9.5,-6.5 9.5,-4 V-1Z"),
        stroke("M-6,-3.7 H6", BLACK, 1),
    )
    ports = [circle(x, 4, 1.75, BLACK) for x in (-7.2, -2.4, 2.4, 7.2)]
    return cover + rect(3, -9, 3.6, 1.8, rx=0.5) + cut(rect(-11, 0, 22, 8, rx=1), ports)


def _exhaust():
    pipes = [
        stroke(f"M{x},5.5 V3 Q{x},0 {x + 1.3},-2.5 L{x + 4.4},-8", width=3, cap="butt")
        for x in (-8, -3.4, 1.2, 5.8)
    ]
    return group(pipes, rect(-11, 6.2, 20, 2.8, rx=0.8))


def _nos():
    bottle = cut(
        path(
            "M-4.5,10 V-2 Q-4.5,-6 -1.5,-6.8 V-9 H1.5 V-6.8 Q4.5,-6 4.5,-2 V10 "
            "Q4.5,11 3.5,11 H-3.5 Q-4.5,11 -4.5,10Z"
        ),
        path("M1.2,-2.4 L-2.6,3.8 H-.3 L-1.2,8.6 L2.6,2.2 H.3Z", BLACK),
    )
    return place(0, 0, bottle, rect(-3, -11.2, 6, 1.6, rx=0.7), rect(1, -8.9, 3.6, 1.3), rotate=25)


def _propeller_blades():
    blade = path("M-1,-3.4 C-5,-6 -4.5,-11 .5,-11 C5.5,-11 6,-5.5 2,-3Z")
    return place(0, 0.8, around(3, blade), ring(0, 0, 1.8, width=1.6))


def _propulsion():
    cowl = cut(path("M-8,-4 V-8 Q-8,-11 -4,-11 H3 Q7,-11 7,-7 V-4Z"), rect(-2, -8, 6, 1, BLACK))
    leg = path(
        "M-7,-3 H6 L2,-1 V2.5 H7 V3.7 H2 V5.5 H3.5 V8.5 H2 L1.5,11.5 L-2.5,8.5 "
        "Q-6,7 -2.5,5.5 V0 H-7Z"
    )
    return cowl + leg + path("M4.3,7 Q4,4.3 6.8,4.4 Q7.4,6 6,7 Q7.4,8.4 6.8,10.5 Q4,10 4.3,7Z")


def _boat():
    hull = path("M-10,-.5 H11.5 Q8,4.5 1,4.5 H-9Z")
    top = path("M-3,-1.5 V-4.8 Q2,-5.2 6,-1.5Z M-8.5,-1.5 V-4 H-7.5 V-6.5 H-3.8 L-4.2,-1.5Z")
    waves = stroke("M-10,8 q1.7,-1.6 3.3,0 t3.4,0 t3.3,0 t3.3,0 t3.4,0 t3.3,0", width=1.5)
    return place(0, -0.5, hull, top, rotate=-8) + waves


def _chest():
    box = path("M-10,-1.5 V-4 Q-10,-8.5 -5.5,-8.5 H5.5 Q10,-8.5 10,-4 V-1.5Z M-10,0 H10 V8.5 H-10Z")
    return cut(box, rect(-3.2, -4, 6.4, 8, BLACK, 1), mirrored(rect(5.8, -9, 1, 18, BLACK))) + cut(
        rect(-2.1, -2.9, 4.2, 5.8, rx=0.6), circle(0, 0, 0.9, BLACK)
    )


def _parachute():
    canopy = path("M-10,-1 A10,9.5 0 0 1 10,-1 q-3.3,-3 -6.7,0 q-3.3,-3 -6.6,0 q-3.4,-3 -6.7,0Z")
    return canopy + mirrored(stroke("M9.3,-1 L0,10 L3.3,-1", width=1.2))


def _light_tree():
    return (
        rect(-0.9, -11, 1.8, 22)
        + mirrored(circle(4.6, y, 2.6) for y in (-8, -2, 4))
        + rect(-5, 9, 10, 2, rx=0.6)
    )


PART_ICONS = {
    "boat": _boat(),
    "chest": _chest(),
    "chip": cut(
        circle(0, 0, 10), around(6, rect(-1.3, -9, 2.6, 2.4, BLACK)), ring(0, 0, 5, BLACK, 1.1)
    ),
    "crank": _crank(),
    "engine_head": _engine_head(),
    "exhaust": _exhaust(),
    "flywheel": cut(
        _toothed(9.3, 20, 1.5),
        circle(0, 0, 1.6, BLACK),
        [circle(*polar(5.4, angle), 1.9, BLACK) for angle in range(0, 360, 60)],
    ),
    "light_tree": _light_tree(),
    "lobe": place(
        0,
        0,
        cut(
            path("M-7.2,.5 L-3.2,-8.6 Q0,-13.4 3.2,-8.6 L7.2,.5 A7.7,7.7 0 1 1 " "-7.2,.5Z"),
            ring(0, 3.2, 3.6, BLACK, 1.5),
        ),
        rotate=35,
    ),
    "nos": _nos(),
    "parachute": _parachute(),
    "piston": _piston(),
    "propeller": _propeller_blades(),
    "propulsion": _propulsion(),
    "rod": _rod(),
    "sparkplug": _spark_plug(),
    "turbo": _turbo(),
    "valve": _valve(),
    "wing": mirrored(
        path(
            "M-.1,-5 Q5,-5 8.5,-6 V-2 Q5,-1 -.1,-1Z M9.2,-8.5 H11 V1 H9.2Z "
            "M3.4,-.3 H5.6 L4.6,6 H6.5 V8 H1.2 V6 H2.6Z"
        )
    ),
}
