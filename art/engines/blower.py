"""The intake manifold, the supercharger that bolts onto it, and the scoop on top."""

import numpy as np

from engines import belts
from engines import layout as size
from engines.brands import DARK, anodised, cast, polished
from engines.hardware import bolt, disc, fitted, part, slice_at, spot
from kit import Node, arc, box, extrude, join, lathe, loft, rod, spline, steps, tube
from kit.palette import satin

ROTOR_HEIGHT = 0.435
MOUTH = 0.23  # the z of a scoop's lip


def manifold(layout):
    """Fills the valley. Its velocity stacks vanish inside a blower or a plenum."""
    body, bright = cast.slot(0), polished.slot(1)
    top = size.MANIFOLD_TOP
    half = [(0.03, 0.17), (0.16, 0.295), (0.135, top - 0.012), (0.135, top)]
    base = extrude(half + [(-x, y) for x, y in reversed(half)], layout.length - 0.03, body, 0.006)
    stack = lathe([(0.03, 0), (0.029, 0.085), (0.043, 0.115), (0.034, 0.11), (0, 0.06)],
                  lambda ring, _: bright(DARK) if ring == 3 else bright, 10)
    stacks = join(stack.at(0.052, top, z * 0.86) for z in layout.bores).mirrored()
    return fitted(base + stacks, layout, "intercooler")


def supercharger(layout, brand):
    """A ribbed twin-rotor case with its snout, belt and fuel lines."""
    case, bright = anodised.slot(0, brand.colour), polished.slot(1)
    rubber = satin.slot(2, "#26282c")
    half_length = layout.front - 0.03
    def slab(grow, depth, material, bevel=0.0):
        lobe = arc(0.098 + grow, -80, 80, 7, (0.052, ROTOR_HEIGHT))
        return extrude(np.concatenate([lobe, lobe[::-1] * (-1, 1)]), depth, material, bevel)
    shape = slab(-0.004, 2 * half_length, case)
    shape += join(slab(0.006, 0.012, case).at(z=z)
                  for z in steps(0.06 - half_length, half_length - 0.06, 2 * len(layout.bores) - 1))
    shape += join(slab(0.009, 0.036, bright, 0.007).at(z=z) for z in (-half_length, half_length))
    shape += box((0.27, 0.02, 2 * half_length), bright, 0.005).at(y=size.MANIFOLD_TOP + 0.008)
    studs = join(bolt(bright(DARK), 0.007).rotated(x=90).at(x, y, half_length + 0.018)
                 for x, y in arc(0.082, -60, 60, 3, (0.052, ROTOR_HEIGHT))).mirrored()
    shape += studs + studs.rotated(y=180) + _drive(layout, bright, rubber)
    return fitted(shape + _fuel_lines(layout, brand, bright), layout, "supercharger")


def _drive(layout, bright, rubber):
    z, width = layout.front + belts.BLOWER_BELT_Z, belts.BLOWER_BELT_WIDTH
    upper, idler = ((0, ROTOR_HEIGHT), 0.07), ((0.085, 0.21), 0.032)
    snout = rod((0, ROTOR_HEIGHT, layout.front - 0.02), (0, ROTOR_HEIGHT, z), 0.062, bright, 12,
                top=0.03)
    tensioner = disc(idler[1], z - 0.036, z + 0.036, bright, 10, 0.004)
    tensioner += disc(0.012, layout.front - 0.01, z, bright, 6)
    return (snout + belts.pulley(upper[1], width, bright).at(*upper[0], z) + tensioner.at(*idler[0])
            + belts.belt([((0, 0), belts.BLOWER_DRIVE_RADIUS), upper, idler], z, width, rubber))


def _fuel_lines(layout, brand, bright):
    def line(z):
        path = [(0.14, 0.53, z * 0.15), (0.178, 0.48, z * 0.5), (0.178, 0.38, z * 0.9),
                (0.145, 0.31, z)]
        return tube(spline(path, 2), 0.0045, bright, 4, caps=False)
    block = box((0.026, 0.03, 0.09), bright(brand.accent), 0.005).at(0.135, 0.53)
    return (block + join(map(line, layout.bores))).mirrored()


def ram(brand):
    """An injector scoop, its butterflies on one shaft just inside the mouth."""
    count, radius, height = brand.scoop
    shell, plates = polished.slot(0), anodised.slot(1, brand.accent)
    span, lip = (count - 1) * (radius + 0.002), radius + 0.006
    face = spot(radius, plates, 14).at(z=0.001)
    flaps = (face + face.rotated(y=180)).at(-span).repeated(count, (2 * radius + 0.004, 0, 0))
    reach = span + lip + 0.018
    flaps += rod((-reach, 0, 0), (reach, 0, 0), 0.004, plates(0.5), 5)
    flaps += box((0.005, 0.05, 0.012), plates).at(reach, -0.02)
    neck = loft([slice_at(y, x, back, front, 0.04) for y, x, back, front in (
        (-0.012, 0.09, -0.19, 0.17), (0.012, 0.09, -0.19, 0.17), (0.02, 0.07, -0.17, 0.12),
        (height * 0.5, 0.06, -0.12, 0.08), (height * 0.9, 0.07, -0.02, 0.13))], shell, caps=False)
    return part(_scoop(span, lip, height, shell) + neck,
                [Node("secondary_pivot", flaps, at=(0, height, MOUTH - 0.012))], ground=-0.03)


def _scoop(span, lip, height, shell):
    """From its tail to the mouth, over a rolled lip and back into a dark throat."""
    def section(z, half_width, radius, y):
        end = arc(radius, -90, 90, 7, (half_width, y))
        return [(*point, z) for point in np.concatenate([end, end[::-1] * (-1, 1)])]
    tail = [(-0.2, 0.03, 0.008, 0.045), (-0.185, 0.045, 0.03, 0.055),
            (-0.12, span * 0.7, lip * 0.85, height * 0.62),
            (-0.02, span * 0.88, lip, height * 0.88)]
    mouth = [(MOUTH - back, span, lip + flare, height) for back, flare in (
        (0.13, 0.003), (0.02, 0.004), (0.006, 0.01), (0, 0.005), (0.004, -0.002), (0.08, -0.002))]
    throat = len(tail) + len(mouth) - 2
    return loft([section(*ring) for ring in tail + mouth],
                lambda ring, _: shell(0.03) if ring >= throat else shell, smooth=60)
