"""The controls that the player's thumbs work. Each moving part is a single material slot."""

from kit import (Model, Node, arc, box, cylinder, extrude, join, lathe, rod, rounded, sphere, text,
                 torus, tube)
from kit.palette import aluminium, chrome, glow, metal, paint, rubber, satin
from scenery import signs
from scenery.building import facing_front
from scenery.pictures import round_panel

GOLD = metal.but("gold", metallic=0.55).slot(0, "#f2b632")
RED = paint.slot(0, "#e0242e")
PLATE, RECESS, LETTERING = satin("#232a36"), satin("#07090d"), glow(signs.WHITE)
ENGRAVED = 0.06  # a tint that darkens a detail without giving the part a second slot


def control(body, *parts):
    """A model with the light occlusion that suits something this small."""
    return Model(body, parts, reach=0.12, shade=0.5)


def plate(width, height):
    """A screwed-down mounting plate whose face is at z = 0."""
    x, y = width / 2, height / 2
    outline = rounded([(-x, -y), (x, -y), (x, y), (-x, y)], 0.12)
    screw = facing_front(cylinder(0.022, 0.03, chrome, 8, 0.006))
    return join(extrude(outline, 0.08, PLATE, 0.015).at(z=0.04),
                extrude(outline * (1 + 0.025 / x, 1 + 0.025 / y), 0.06, aluminium, 0.015)
                .at(z=0.06),
                *(screw.at(i * (x - 0.07), j * (y - 0.07)) for i in (-1, 1) for j in (-1, 1)))


def bezel(radius):
    """A chrome ring round a dark well."""
    ring = [(radius, -0.1), (radius, 0.02), (radius * 0.97, 0.05), (radius * 0.91, 0.05),
            (radius * 0.88, 0)]
    return facing_front(lathe(ring, chrome, 40)) + round_panel(radius * 0.9, RECESS).at(z=0.01)


def dome(radius, material):
    """A push button's cap, standing out to z = -0.16."""
    return facing_front(lathe([(radius, 0), (radius, 0.1), (radius * 0.93, 0.145),
                               (radius * 0.8, 0.16), (0, 0.16)], material, 32))


def pedal():
    """A drilled foot pedal."""
    outline = rounded([(-0.22, 0), (0.22, 0), (0.3, 0.75), (0.2, 1), (-0.2, 1), (-0.3, 0.75)], 0.1)
    hole = facing_front(cylinder(0.04, 0.075, GOLD(ENGRAVED), 12) + torus(0.045, 0.012, GOLD, 12, 4)
                        .at(y=0.035))
    holes = join(hole.at(x * (0.11 + 0.012 * row), 0.16 + 0.17 * row)
                 for row in range(5) for x in (-1, 0, 1))
    hinge = (rod((-0.3, -0.5, 0.04), (0.3, -0.5, 0.04), 0.05, chrome, 12, 0.015)
             + box((0.5, 0.1, 0.3), PLATE, 0.03).at(y=-0.53, z=0.12))
    return control(hinge, Node("pedal", extrude(outline, 0.07, GOLD, 0.018) + holes,
                               at=(0, -0.48, 0), loose=True))


def gate(width):
    """A plate with a slot for a lever."""
    return plate(width, 1) + box((0.11, 0.56, 0.02), RECESS, 0.008)


def throttle():
    """A T-handled lever in a graduated gate."""
    marks = join(box((0.05 + 0.012 * i, 0.022, 0.01), glow(colour)).at(0.15, -0.25 + 0.1 * i)
                 for i, colour in enumerate(["#46d37b"] * 3 + [signs.GOLD] * 2 + ["#ff3b47"]))
    ribs = torus(0.085, 0.012, GOLD(0.4), 14, 4).rotated(z=90).repeated(5, (0.09, 0, 0))
    grip = rod((-0.28, 0, 0), (0.28, 0, 0), 0.09, GOLD, 16, 0.03) + ribs.at(x=-0.18)
    clutch = tube([(0, 0, 0), (0.1, -0.12, 0), (0.3, -0.13, 0)], 0.018, chrome.slot(0))
    lever = Node("lever", rod((0, 0, 0), (0, 0, -0.6), 0.035, chrome.slot(0), 10), at=(0, 0, 0.25),
                 loose=True, children=[Node("grip", grip, at=(0, 0, -0.6)),
                                       Node("clutch", clutch, at=(0, 0, -0.52))])
    return control(gate(0.56) + marks.mirrored(), lever)


def shifter():
    """A ball-topped lever between a plus and a minus."""
    dash = box((0.14, 0.035, 0.01), LETTERING)
    knob = sphere(0.17, GOLD, 20) + facing_front(torus(0.11, 0.008, GOLD(0.3), 20, 4)).at(z=-0.13)
    lever = Node("lever", rod((0, 0, 0), (0, 0, -0.5), 0.035, chrome.slot(0), 10), at=(0, 0, 0.15),
                 loose=True, children=[Node("knob", knob, at=(0, 0, -0.5))])
    return control(gate(0.52) + (dash + dash.rotated(z=90)).at(y=0.39) + dash.at(y=-0.39), lever,
                   Node("shift_up", at=(0, 0.3, 0)), Node("shift_down", at=(0, -0.3, 0)))


def hand_wheel(radius):
    """A lobed valve wheel lying flat."""
    return join(torus(radius * 0.8, radius * 0.13, GOLD, 24, 8),
                sphere(radius * 0.2, GOLD, 10).at(x=radius * 0.82).around(6),
                rod((0, 0, 0), (radius * 0.8, 0, 0), radius * 0.08, GOLD).around(3),
                cylinder(radius * 0.25, radius * 0.35, GOLD, 6, radius * 0.04))


def nos_knob():
    """The bottle's valve, seen from above."""
    bottle = facing_front(sphere(0.43, paint("#1f6fe0"), 24).scaled(1, 0.3, 1))
    return control(bezel(0.5) + bottle,
                   Node("knob", facing_front(hand_wheel(0.38)), at=(0, 0, -0.22), loose=True))


def nos_canister():
    """A nitrous bottle."""
    outline = [(0, -0.5), (0.16, -0.5), (0.19, -0.46), (0.19, -0.22), (0.19, 0.02),
               *arc(0.19, 0, 72, 5, (0, 0.14))]
    bottle = lathe(outline, lambda i, _: paint(signs.WHITE if i == 3 else "#1f6fe0"), 24)
    label = text("N2O", 0.13, satin(signs.ORANGE), detail=3).changed(lambda p: dict(
        positions=p.positions - [(0, 0.1, (0.2**2 - x * x) ** 0.5) for x in p.positions[:, 0]]))
    valve = (cylinder(0.05, 0.14, chrome, 10, 0.01).at(y=0.37)
             + rod((0, 0.37, 0), (0.15, 0.37, 0), 0.028, chrome))
    return control(bottle + label + valve,
                   Node("knob", hand_wheel(0.13), at=(0, 0.47, 0), loose=True))


def lamp(radius, colour):
    """A bulb for the game to light."""
    return sphere(radius, satin.slot(0, colour), 16).scaled(1, 1, 0.6)


def nos_switch():
    """A firing button under a flip guard."""
    guard = (box((0.46, 0.52, 0.04), GOLD, 0.015).at(y=-0.26, z=-0.2)
             + box((0.04, 0.52, 0.2), GOLD, 0.015).at(0.21, -0.26, -0.1).mirrored()
             + text("NOS", 0.17, GOLD(ENGRAVED)).at(y=-0.27, z=-0.225))
    return control(plate(0.66, 1) + bezel(0.2).at(y=-0.14) + bezel(0.11).at(y=0.33),
                   Node("button", dome(0.16, RED), at=(0, -0.14, 0), loose=True),
                   Node("guard", guard, at=(0, 0.13, 0), loose=True),
                   Node("bulb", lamp(0.09, "#1d8a45"), at=(0, 0.33, -0.02)))


def push_button(material, symbol):
    """A round button with a raised symbol."""
    cap = dome(0.41, material) + symbol.at(z=-0.165)
    return control(bezel(0.5), Node("button", cap, loose=True))


def horn():
    """The horn button."""
    bell = extrude([(-0.24, -0.04), (-0.05, -0.05), (0.14, -0.19), (0.14, 0.19), (-0.05, 0.05),
                    (-0.24, 0.04)], 0.02, RED(ENGRAVED))
    wave = extrude([*arc(0.26, -30, 30, 5), *arc(0.22, 30, -30, 5)], 0.02, RED(ENGRAVED))
    return push_button(RED, bell + wave)


def arrow():
    """A chevron pointing right."""
    return extrude([(-0.16, 0.22), (0, 0.22), (0.21, 0), (0, -0.22), (-0.16, -0.22), (0.04, 0)],
                   0.02, GOLD(ENGRAVED))


def steer_left():
    """The left steering button."""
    return push_button(GOLD, arrow().flipped())


def steer_right():
    """The right steering button."""
    return push_button(GOLD, arrow())


def wheel():
    """A three-spoked racing wheel."""
    spoke = extrude([(-0.07, 0), (0.07, 0), (0.04, -0.44), (-0.04, -0.44)], 0.02, aluminium, 0.005)
    spoke += facing_front(cylinder(0.02, 0.026, RECESS, 10)).repeated(3, (0, -0.075, 0)).at(y=-0.19)
    stripe = tube([(x, y, 0) for x, y in arc(0.45, 85, 95, 3)], 0.053, satin(signs.ORANGE), 10)
    boss = facing_front(cylinder(0.12, 0.07, PLATE, 24, 0.02) + torus(0.09, 0.01, chrome)
                        .at(y=0.035))
    shape = join(facing_front(torus(0.45, 0.05, rubber, 40, 10)), stripe, boss,
                 *(spoke.rotated(z=angle) for angle in (0, 85, -85)),
                 text("K", 0.1, glow(signs.ORANGE)).at(z=-0.04))
    return control(None, Node("wheel", shape))


def parachute():
    """A pull ring hanging from its bracket."""
    loop = rounded([(0, 0, 0), (0.32, -0.42, 0), (-0.32, -0.42, 0)], 0.14, 4)
    handle = (tube([*loop, loop[0]], 0.05, RED, 10)
              + rod((0, -0.05, 0), (0, 0.42, 0), 0.02, RED(0.2)))
    bracket = plate(0.7, 0.34).at(y=0.35) + text("CHUTE", 0.14, LETTERING).at(y=0.35, z=-0.005)
    return control(bracket, Node("handle", handle, at=(0, 0, 0.06), loose=True))


def dial():
    """A gauge's housing and needle; the game supplies the face."""
    needle = (extrude([(-0.02, -0.09), (0.02, -0.09), (0.005, 0.39), (-0.005, 0.39)], 0.01,
                      glow("#ff3b1f")) + facing_front(cylinder(0.05, 0.03, chrome, 16, 0.01)))
    return control(bezel(0.5), Node("face", round_panel(0.44, glow.slot(0), 40)),
                   Node("needle", needle, at=(0, 0, -0.03), loose=True))


def shift_light():
    """The lamp that calls for the next gear."""
    return control(bezel(0.5), Node("bulb", lamp(0.42, "#a8801a")))
