"""The three stands of the preparation studio."""

from kit import Model, Node, box, cylinder, extrude, join, rod, rounded, spline, torus, tube
from kit.palette import aluminium, chrome, glow, paint, rubber, satin, steel
from scenery import signs
from scenery.building import block, both_sides, corners, facing_front, post, strut
from scenery.pictures import backlit, pack, panel

ORANGE, BLUE, DARK = paint(signs.ORANGE), paint("#1b49b8"), satin("#262b35")


def caster():
    """A wheel in its fork, 0.16 m high."""
    return (cylinder(0.06, 0.045, rubber, 12, 0.01).rotated(z=90).at(y=0.06)
            + block(0.075, 0.1, 0.06, steel, 0.01).at(y=0.06))


def boat_stand():
    """Two padded trestles on a wheeled spine."""
    trestle = join(block(2.0, 0.12, 0.16, ORANGE, 0.02).at(y=0.16),
                   caster().at(x=0.9).mirrored(),
                   post(0.05, 0.2, ORANGE, 10).at(0.55, 0.28).mirrored(),
                   post(0.03, 0.34, chrome, 10).at(0.55, 0.28).mirrored(),
                   post(0.04, 0.26, chrome, 10).at(y=0.28),
                   box((0.85, 0.07, 0.3), rubber, 0.025).rotated(z=8).at(0.42, 0.62).mirrored())
    spine = block(0.14, 0.1, 3.0, DARK, 0.02).at(0.35, 0.17).mirrored()
    return Model(trestle.at(z=1.4).around(2) + spine, [Node("boat_pivot", at=(0, 0.6, 0))],
                 ground=0)


def engine_stand():
    """A wheeled cradle that holds the engine by its sump rails."""
    hoop = rounded([(0.42, 0.22, 0), (0.42, 0.55, 0), (0.2, 0.86, 0)], 0.15, closed=False)
    arms = tube(hoop, 0.032, ORANGE) + box((0.1, 0.04, 0.14), rubber, 0.01).at(0.2, 0.87)
    body = join(corners(caster(), 0.42, 0.52),
                block(0.08, 0.08, 1.2, ORANGE, 0.015).at(0.42, 0.16).mirrored(),
                block(0.84, 0.07, 0.08, ORANGE, 0.015).at(y=0.165, z=0.5).around(2),
                block(0.72, 0.025, 0.9, aluminium, 0.008).at(y=0.2),
                arms.mirrored().at(z=0.28).around(2))
    return Model(body, [Node("engine_pivot", at=(0, 1, 0))], ground=0)


def console():
    """The operator's desk."""
    desk = extrude([(-0.25, 0), (0.25, 0), (0.25, 1.35), (0.1, 1.35), (-0.25, 0.95)], 0.7, BLUE,
                   0.025).rotated(y=-90)
    readout = panel(0.56, 0.24, signs.board("DYNO", (256, 112), signs.INK, signs.CYAN, backlit))
    lamps = join(facing_front(cylinder(0.03, 0.03, glow(colour), 10)).at(x, -0.19)
                 for x, colour in ((-0.18, "#46d37b"), (0, signs.GOLD), (0.18, "#ff3b47")))
    return desk + (readout + lamps).at(z=-0.006).rotated(x=41).at(y=1.19, z=-0.04)


def engine_frame(top):
    """A welded cradle from the bed up to the block's mounting ears, `top` above the bed.

    Its four pads sit under the ears of any block, small or big, at (±0.22, ±0.19)."""
    steel_box = satin("#3b4250")
    upright = block(0.07, top - 0.03, 0.07, ORANGE, 0.01)
    pad = (box((0.12, 0.02, 0.14), steel, 0.004).at(y=top - 0.025)
           + box((0.1, 0.015, 0.12), rubber, 0.004).at(y=top - 0.008))
    foot = block(0.16, 0.02, 0.16, steel, 0.004)
    rails = block(0.06, 0.06, 0.46, steel_box, 0.01).at(0.22, 0.12).mirrored()
    rails += block(0.06, 0.06, 0.46, steel_box, 0.01).at(0.22, top - 0.2).mirrored()
    beams = block(0.5, 0.06, 0.06, steel_box, 0.01).at(y=0.12, z=0.19).around(2)
    braces = strut((0.22, 0.18, 0.16), (0.22, top - 0.22, -0.16), 0.018, steel_box)
    braces += strut((0.22, 0.18, -0.16), (0.22, top - 0.22, 0.16), 0.018, steel_box)
    return join(corners(upright + pad + foot, 0.22, 0.19), rails, beams, braces.mirrored())


def dyno_stand():
    """A bed with a water brake behind the engine, which sits on a frame."""
    brake = facing_front(join(cylinder(0.36, 0.3, BLUE, 24, 0.05),
                              torus(0.36, 0.025, aluminium, 24),
                              cylinder(0.14, 0.42, aluminium, 14, 0.02),
                              cylinder(0.018, 0.34, chrome, 6).at(x=0.27).around(10)))
    hose = tube(spline([(0.3, 1.1, -1.2), (0.58, 1.0, -1.25), (0.62, 0.5, -1.3),
                        (0.45, 0.25, -1.3)]), 0.04, rubber)
    side = both_sides(panel(0.72, 0.18, signs.banner("KELVARA", backlit)), 1.21).rotated(y=90)
    body = join(block(1.2, 0.24, 2.4, DARK, 0.03).at(y=0.04, z=-0.4), side.at(y=0.16, z=-0.4),
                corners(post(0.08, 0.05, rubber, 10), 0.5, 1.05).at(z=-0.4),
                block(0.08, 0.04, 2.3, aluminium, 0.01).at(0.22, 0.28, -0.4).mirrored(),
                engine_frame(0.69).at(y=0.28), brake.at(y=1, z=-1.2), hose.mirrored(),
                block(0.5, 0.45, 0.34, BLUE, 0.04).at(y=0.28, z=-1.2),
                console().rotated(y=150).at(1.5, 0, -1.3))
    rotor = (rod((0, 0, -0.25), (0, 0, 0.35), 0.04, chrome, 10)
             + facing_front(cylinder(0.16, 0.03, steel, 16)
                            + cylinder(0.02, 0.07, ORANGE, 6).at(x=0.11).around(4)))
    return pack(Model(body, [Node("engine_pivot", at=(0, 1, 0)),
                             Node("rotor", rotor, at=(0, 1, -0.8), loose=True)], ground=0))
