"""The block and what turns inside it."""

import numpy as np

from engines import layout as size
from engines.brands import DARK, anodised, cast, polished
from engines.hardware import bolt, disc, fitted, part, slice_at, spot
from kit import arc, box, circle, cylinder, extrude, join, lathe, loft, rod


def block(layout, brand):
    """A deep-skirted vee with barrel bulges, webs, core plugs, mounts and a pump."""
    body, bright = brand.block.slot(0), polished.slot(1)
    half = [(0.125, -0.07), (0.125, 0.02), size.on_bank(0.078, 0.13)[:2],
            size.on_bank(0.078, size.DECK)[:2], size.on_bank(-0.085, size.DECK)[:2], (0.03, 0.17)]
    outline = half + [(-x, y) for x, y in reversed(half)]
    barrel = size.banked(cylinder(0.058, 0.13, body, 10).at(0.034, 0.175))
    plug = size.banked(cylinder(0.02, 0.01, bright, 8).rotated(z=90).at(0.092, 0.17))
    web = extrude([(0.12, -0.06), (0.145, -0.06), (0.17, 0.05), (0.12, 0.03)], 0.014, body)
    side = join((barrel + plug).at(z=z) for z in layout.bores)
    side += web.at(z=-layout.front + 0.025).repeated(len(layout.bores) + 1, (0, 0, size.BORE_PITCH))
    side += box((0.04, 0.02, layout.length), body, 0.005).at(0.13, -0.065)
    mount = box((0.13, 0.022, 0.06), bright, 0.005).at(0.19, -0.02)
    side += mount.at(z=0.17) + mount.at(z=-0.17)
    pump = disc(0.042, layout.front - 0.1, layout.front + 0.02, bright, 10, 0.008).at(*size.PUMP)
    oil_filter = rod((0.14, 0.0, 0.03), (0.215, -0.08, 0.03), 0.038, bright(brand.accent), 10,
                     0.008)
    shape = extrude(outline, layout.length, body, 0.008) + side.mirrored() + pump + oil_filter
    return fitted(shape + disc(0.06, layout.front, layout.front + 0.008, bright), layout, "block")


def oil_pan(layout):
    """A finned sump."""
    body = anodised.slot(0, "#c9a24a")
    def level(half_width, inset, y):
        return slice_at(y, half_width, inset - layout.front, layout.front - inset)
    pan = loft([level(0.125, 0.005, -0.07), level(0.118, 0.015, -0.11), level(0.145, 0.015, -0.125),
                level(0.145, 0.015, -0.165), level(0.13, 0.03, -0.18)], body, caps=(False, True))
    fins = box((0.31, 0.005, layout.length - 0.1), body).at(y=-0.16).repeated(3, (0, 0.015, 0))
    return fitted(pan + fins, layout, "oil_pan")


def crank(layout, brand):
    """Main journals, and a pin between two counterweights for each pair of cylinders."""
    steel, web = polished.slot(0), anodised.slot(1, brand.colour)
    cheek = extrude(np.concatenate([arc(0.072, 195, 345, 8),
                                    arc(0.032, 0, 180, 6, (0, size.CRANK_THROW))]),
                    0.018, web, 0.003)
    throw = cheek.at(z=-0.035) + cheek.at(z=0.035)
    throw += disc(0.022, -0.03, 0.03, steel).at(y=size.CRANK_THROW)
    edges = [-layout.front - 0.02, *np.repeat(layout.bores, 2), layout.front + 0.02]
    mains = join(disc(0.028, a + 0.04, b - 0.04, steel) for a, b in zip(edges[::2], edges[1::2]))
    return part(mains + join(throw.rotated(z=angle).at(z=z)
                             for z, angle in zip(layout.bores, layout.pin_angles)))


def piston(brand):
    """Around its wrist pin, with three ring grooves."""
    body, skirt = polished.slot(0), anodised.slot(1, brand.colour)
    grooves = [(r, y + dy) for y in (0.008, 0.016, 0.024)
               for r, dy in ((0.052, 0), (0.048, 0), (0.048, 0.003), (0.052, 0.003))]
    crown = lathe([(0.052, 0.003), *grooves, (0.052, 0.033), (0.046, 0.036), (0.03, 0.036),
                   (0, 0.04)], lambda ring, _: body(DARK) if ring % 4 == 2 and ring < 12 else body)
    lower = lathe([(0.044, 0.003), (0.046, -0.035), (0.051, -0.035), (0.051, 0.003)], skirt)
    shape = crown + lower + disc(0.012, -0.053, 0.053, body, 8)
    return part(shape.scaled(1 / size.MOVING_SCALE))


def connecting_rod(brand):
    """An H-beam from the crank pin at the origin to the wrist pin along +z."""
    body, bright = anodised.slot(0, brand.colour), polished.slot(1)
    def eye(outer, inner):
        outline = [(inner, -0.011), (outer, -0.011), (outer, 0.011), (inner, 0.011)]
        return lathe(outline, body, 14).rotated(x=90)
    length = size.ROD_LENGTH
    web = extrude([(-0.019, 0.025), (0.019, 0.025), (0.01, length - 0.012),
                   (-0.01, length - 0.012)], 0.008, body)
    flange = extrude([(0.016, 0.025), (0.024, 0.022), (0.013, length - 0.012),
                      (0.008, length - 0.012)], 0.02, body)
    screw = box((0.012, 0.04, 0.02), body).at(0.034) + bolt(bright).rotated(x=180).at(0.034, -0.02)
    upright = eye(0.034, 0.022) + eye(0.019, 0.012).at(y=length) + web + (flange + screw).mirrored()
    return part(upright.rotated(y=90).rotated(x=90).scaled(1 / size.MOVING_SCALE))


def flywheel(brand):
    """A ring gear around a drilled plate."""
    plate, gear = anodised.slot(0, brand.colour), cast.slot(1)
    teeth = circle(1, 64) * np.tile([[0.168], [0.158]], (32, 1))
    holes = spot(0.02, plate(DARK)).at(0.1).around(6, "z")
    shape = extrude(teeth, 0.012, gear) + disc(0.148, -0.018, 0.016, plate, 20)
    shape += holes.at(z=0.0165) + holes.rotated(y=180).at(z=-0.0185)
    return part(shape + disc(0.045, -0.03, 0.03, gear, 10))
