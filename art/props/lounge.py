"""The jukebox, the television and the trophy."""

import numpy as np

from kit import (Model, Node, arc, box, cylinder, extrude, join, lathe, rod, rounded, sphere,
                 spline, torus, tube)
from kit.palette import chrome, glass, glow, matte, metal, paint, satin
from scenery import signs
from scenery.building import block, facing_front
from scenery.pictures import backlit, panel, round_panel

WALNUT, GOLD = paint("#7a3f1d"), metal("#ffc94a")
SHOULDER = 1.6  # where the jukebox's arch springs


def arch(radius, bottom):
    """The outline of a round-topped doorway."""
    return [(radius, bottom), *arc(radius, 0, 180, 15, (0, SHOULDER)), (-radius, bottom)]


def light_tube(radius, thickness, colours):
    """A glowing arch whose colour climbs through the given ones."""
    path = [(x, y, 0) for x, y in [(radius, 0.18), *arch(radius, 0.9), (-radius, 0.18)]]
    tubing = tube(path, thickness, glow, 8).tinted(lambda p, n: 0.45 + 0.55 * abs(n[2]))
    return tubing.tinted(lambda p,
                         n: colours[min(int(p[1] / 2.3 * len(colours)), len(colours) - 1)])


def platter(name, radius, label_radius, material, at):
    """A disc that spins, with a label that the game prints."""
    grooves = join(torus(r, 0.002, satin("#4a4d55"), 28, 3).at(y=0.005)
                   for r in np.linspace(label_radius, radius, 4)[1:-1])
    label = Node(f"{name}_label", round_panel(label_radius, glow.slot(0), 24), at=(0, 0, -0.009))
    spindle = sphere(0.008, chrome, 6).at(z=-0.01)
    return Node(name, facing_front(cylinder(radius, 0.01, material, 28) + grooves) + spindle, at=at,
                children=[label], loose=True)


def jukebox():
    """A round-topped jukebox with its records behind glass."""
    bars = join(rod((x, 0.25, -0.37), (x, 0.82, -0.37), 0.012, chrome, 6)
                for x in np.linspace(-0.36, 0.36, 9))
    keys = box((0.06, 0.04, 0.06), satin("#fff3d8"), 0.01).repeated(10, (0.08, 0, 0))
    collar = box((0.26, 0.1, 0.2), chrome, 0.03)
    body = join(
        extrude(arch(0.7, 0.06), 0.66, WALNUT, 0.04), block(1.48, 0.16, 0.84, chrome, 0.04),
        light_tube(0.63, 0.06, ["#ff3b47", "#ff6a1a", "#ffc531", "#ff6a1a"]).at(z=-0.35),
        light_tube(0.53, 0.028, ["#8a4dff", "#22c7e8", "#46d37b"]).at(z=-0.35),
        extrude(arch(0.5, 1.12), 0.02, glow("#7a2a3c")).at(z=-0.335),
        panel(0.98, 0.7, glow).at(y=0.53, z=-0.34).tinted(
            lambda p, n: "#ff9a3c" if p[1] < 0.5 else "#7a1630"),
        bars, facing_front(torus(0.15, 0.022, GOLD) + cylinder(0.12, 0.03, paint(signs.RED), 20))
        .at(y=0.54, z=-0.39), box((1.0, 0.24, 0.14), chrome, 0.03).at(y=1, z=-0.37),
        panel(0.52, 0.13, signs.banner("KELVARA", backlit)).at(y=1.03, z=-0.445),
        keys.at(-0.36, 0.92, -0.44), collar.at(0.6, 1, -0.34).mirrored(),
        collar.at(0.6, SHOULDER, -0.34).mirrored(), collar.rotated(z=90).at(y=2.2, z=-0.34),
        box((0.44, 0.44, 0.02), chrome, 0.008).at(y=1.78, z=-0.35))
    arm = rod((0, 0, 0), (-0.03, -0.24, 0), 0.007, chrome, 6) + sphere(0.025, chrome, 8)
    pane = extrude(arch(0.49, 1.13), 0.004, glass.but("pane", colour="#cfe9ff", alpha=0.03))
    return Model(body, [
        Node("album_cover", panel(0.41, 0.41, glow.slot(0)), at=(0, 1.78, -0.365)),
        platter("record", 0.2, 0.085, satin("#15161a"), (0.17, 1.34, -0.36)),
        platter("disc", 0.16, 0.12, chrome, (-0.27, 1.34, -0.36)),
        Node("tone_arm", arm, at=(0.42, 1.54, -0.385), loose=True),
        Node("cover", pane.at(y=-2.09), at=(0, 2.09, -0.42), loose=True),
        Node("camera_point", at=(0, 1.5, -2.7))], ground=0, reach=0.15, shade=0.5)


def knob():
    """A ribbed dial with a pointer."""
    return (facing_front(cylinder(0.075, 0.04, chrome, 16, 0.01))
            + box((0.03, 0.15, 0.06), satin("#1d1f23"), 0.01).at(z=-0.03)
            + box((0.012, 0.05, 0.01), glow(signs.ORANGE)).at(y=0.045, z=-0.06))


def tv():
    """A wooden console set on splayed legs."""
    middle, left = 1.1, -0.2
    outline = rounded([(-0.8, -0.46), (0.8, -0.46), (0.8, 0.46), (-0.8, 0.46)], 0.06)
    bezel = tube([(x, y, 0) for x, y in [*outline, outline[0]]], 0.025, chrome, 6)
    ticks = box((0.008, 0.02, 0.01), matte("#1d1f23")).at(y=0.1).around(12, "z")
    legs = join(rod((0.95, 0, z * 1.2), (0.82, 0.56, z), 0.02, WALNUT, top=0.04)
                for z in (-0.2, 0.2))
    body = join(box((2.1, 1.1, 0.6), WALNUT, 0.05).at(y=middle), legs.mirrored(),
                box((2.0, 1.0, 0.04), satin("#e3d5b5"), 0.015).at(y=middle, z=-0.295),
                bezel.at(left + 0.02, middle, -0.32),
                ticks.at(0.81, 1.42, -0.317), ticks.at(0.81, 1.15, -0.317),
                box((0.26, 0.018, 0.02), satin("#3a2a1e")).repeated(8, (0, 0.04, 0))
                .at(0.81, 0.68, -0.317), sphere(0.09, chrome).scaled(1, 0.6, 1).at(y=1.66),
                rod((0, 1.66, 0), (0.4, 2.25, 0.05), 0.007, chrome, 5).mirrored())
    return Model(body, [
        Node("screen", panel(1.6, 0.9, glow.slot(0)), at=(left + 0.02, middle, -0.322)),
        Node("knob_channel", knob(), at=(0.81, 1.42, -0.335), loose=True),
        Node("knob_volume", knob(), at=(0.81, 1.15, -0.335), loose=True),
        Node("camera_point", at=(0, middle, -2.35))], ground=0, reach=0.15, shade=0.5)


def cup(finish=GOLD, sides=20):
    """A two-handled cup on a plinth, 0.6 m high."""
    bowl = lathe([(0.09, 0.12), (0.03, 0.17), (0.02, 0.24), (0.045, 0.27), (0.025, 0.3),
                  (0.1, 0.37), (0.135, 0.48), (0.14, 0.58), (0.155, 0.6), (0.125, 0.58), (0, 0.4)],
                 finish, sides)
    handle = spline([(0.13, 0.54, 0), (0.22, 0.56, 0), (0.22, 0.45, 0), (0.1, 0.37, 0)], sides // 6)
    return join(block(0.24, 0.12, 0.24, satin("#262b35")), bowl,
                panel(0.15, 0.06, finish).at(y=0.06, z=-0.122),
                tube(handle, 0.012, finish, max(3, sides // 3)).mirrored())


def trophy():
    """The cup on its own."""
    return Model(cup(), reach=0.1, shade=0.4)
