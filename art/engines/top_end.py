"""Cylinder heads, cam covers and the valve train."""

import numpy as np

from engines import layout as size
from engines.brands import DARK, anodised, cast, polished
from engines.hardware import bolt, disc, fitted, part, slice_at, spot
from kit import box, circle, cylinder, join, lathe, loft, rod, steps, text

SPROCKET_RADIUS, SPROCKET_DEPTH = 0.044, 0.024
COVER_HEIGHT = 0.062


def cylinder_head(layout, side):
    """A machined head with a flange at each exhaust port."""
    body = cast.slot(0)
    height = size.HEAD_TOP - size.DECK
    shape = box((2 * size.HEAD_HALF_WIDTH, height, layout.length), body, 0.01)
    flange = box((0.014, 0.066, 0.1), body, 0.005).at(size.HEAD_HALF_WIDTH + 0.002)
    shape += join(flange.at(z=z) for z in layout.bores)
    shape = size.banked(shape.at(y=size.DECK + height / 2))
    return fitted(shape if side == "right" else shape.flipped(), layout, f"cylinder_head_{side}")


def cam_cover(layout, brand):
    """A crowned cover with polished fins, bolts, a breather and the maker's name."""
    body, bright = anodised.slot(0, brand.colour), polished.slot(1)
    def level(inset, y):
        x, z = size.HEAD_HALF_WIDTH + 0.002 - inset, layout.front - inset
        return slice_at(y, x, -z, z, divisions=3)
    top = COVER_HEIGHT
    shape = loft([level(0, 0), level(0, 0.01), level(0.012, 0.011), level(0.016, top - 0.018),
                  level(0.022, top - 0.005), level(0.034, top)], body, caps=(False, True))
    fin = box((0.005, 0.008, layout.length - 0.11), bright).at(y=top)
    shape += join(fin.at(0.052 - 0.011 * i).mirrored() for i in range(brand.fins // 2))
    plate = box((0.064, 0.006, 0.3), body(DARK)).at(y=top)
    name = text(brand.name.upper(), 0.046, bright, detail=1).scaled(1.35, 1, 1)
    shape += plate + name.rotated(x=90).rotated(y=-90).at(y=top + 0.004)
    shape += join(bolt(bright, 0.0065).at(size.HEAD_HALF_WIDTH - 0.004, 0.01, z).mirrored()
                  for z in steps(0.05 - layout.front, layout.front - 0.05, len(layout.bores) + 1))
    breather = lathe([(0.013, 0), (0.013, 0.02), (0.025, 0.022), (0.025, 0.046), (0, 0.054)],
                     bright, 10)
    return part(shape + breather.at(y=top, z=layout.front - 0.062), ground=-0.03)


def camshaft(layout):
    """The shaft, and its spoked sprocket in front of the head."""
    body = polished.slot(0)
    face = layout.front + 0.006 + SPROCKET_DEPTH
    wheel = disc(SPROCKET_RADIUS, layout.front + 0.006, face, body, 14)
    windows = spot(0.01, body(DARK), 6).at(0.027, 0, face + 0.0006).around(4, "z")
    return part(disc(0.011, 0.02 - layout.front, face + 0.008, body, 6) + wheel + windows)


def lobes(layout, racing):
    """Two cams a cylinder; the racing grind adds a taller third between them."""
    body = anodised.slot(0, "#e0392b") if racing else polished.slot(0)
    def cam(lift, z):
        outline = circle(0.016, 12)
        outline[:, 1] += lift * np.maximum(outline[:, 1] / 0.016, 0) ** 3
        return loft([[(x, y, z + dz) for x, y in outline] for dz in (-0.007, 0.007)], body,
                    smooth=70)
    group = cam(0.009, -0.024) + cam(0.009, 0.024)
    if racing:
        group += cam(0.014, 0)
    return part(join(group.rotated(z=angle).at(z=z)
                     for z, angle in zip(layout.bores, layout.pin_angles)))


def _bearings(layout):
    first = layout.bores[0] - size.BORE_PITCH / 2 + 0.012
    return [(x, z) for x in size.CAM_OFFSETS for z in steps(first, -first, len(layout.bores) + 1)]


def camshaft_caps(layout):
    """The bearing caps of both cams of one head."""
    cap = box((0.052, 0.022, 0.018), cast.slot(0), 0.005)
    return part(join(cap.at(x, 0.011, z) for x, z in _bearings(layout)))


def camshaft_fasteners(layout):
    """Two bolts for each bearing cap."""
    pair = bolt(anodised.slot(0, "#c9a24a"), 0.006).at(0.017).mirrored()
    return part(join(pair.at(x, 0.022, z) for x, z in _bearings(layout)))


def valves(brand):
    """One cylinder's four valves, with their springs."""
    steel, spring = polished.slot(0), anodised.slot(1, brand.accent)
    stem = lathe([(0, 0), (0.019, 0), (0.018, 0.003), (0.005, 0.01), (0.003, 0.07), (0.012, 0.07),
                  (0.012, 0.076), (0, 0.076)], steel, 8)
    coil = lathe([(0.008 + 0.004 * (i % 2), 0.035 + 0.0044 * i) for i in range(9)], spring, 8, 30)
    valve = (stem + coil).rotated(z=-17).at(0.026, 0.002)
    return part((valve.at(z=-0.024) + valve.at(z=0.024)).mirrored())


def spark_plug(brand):
    """Upright in the middle of the chamber."""
    shell, ceramic = polished.slot(0), anodised.but("ceramic", metallic=0.0).slot(1)
    ribs = lathe([(0.008 + 0.0015 * (i % 2), 0.045 + 0.005 * i) for i in range(8)], ceramic, 8)
    shape = rod((0, -0.004, 0), (0, 0.032, 0), 0.007, shell) + ribs
    shape += cylinder(0.013, 0.014, shell, 6).at(y=0.038)
    return part(shape + rod((0, 0.078, 0), (0, 0.115, 0), 0.01, ceramic(brand.accent), top=0.007))
