"""Headers: upswept zoomies, and four-into-one collectors."""

import numpy as np

from engines import layout as size
from engines.brands import polished
from engines.hardware import fitted
from kit import join, lerp, linear, smoothstep, spline, tube
from kit.space import unit

PORT = size.on_bank(size.HEAD_HALF_WIDTH, 0.285)
SOOT = 0.02


def open_pipe(path, radius, material, sides=10):
    """A pipe whose far end shows its wall and a sooty bore."""
    path = np.asarray(path, float)
    radii = np.broadcast_to(radius, len(path))
    end, heading = path[-1], unit(path[-1] - path[-2])
    bore = tube([end - heading * 0.001, end + heading * 0.0006], radii[-1] * 0.84, material(SOOT),
                sides, caps=(False, True))
    return tube(path, radii, material, sides, caps=(False, True)) + bore


def zoomies(layout, brand, side):
    """One pipe a cylinder, swept up and back."""
    bend = spline([(0, 0, 0), (0.055, -0.042, 0), (0.13, -0.04, -0.012), (0.2, 0.04, -0.05),
                   (0.255, 0.17, -0.125), (0.295, 0.29, -0.2)], 2)
    pipe = open_pipe(bend + PORT, np.linspace(0.027, 0.034, len(bend)), _steel(brand))
    pipe = _scorched(pipe, brand, lambda p: smoothstep(0.2, 0.42, p[1]))
    return _on_side(join(pipe.at(z=z) for z in layout.bores), layout, "exhaust_single", side)


def collector(layout, brand, side):
    """Primaries that gather into one megaphone, pointing aft."""
    steel = _steel(brand)
    merge = np.array([0.47, 0.17, -layout.front - 0.03])
    entries = ((-0.024, -0.024), (0.024, -0.024), (0.024, 0.024), (-0.024, 0.024))
    shape = open_pipe(merge + [(0, 0, 0.03), (0, 0, 0.02), (0, 0.003, -0.05), (0.003, 0.012, -0.12),
                               (0.012, 0.04, -0.22), (0.025, 0.085, -0.33)],
                      [0.04, 0.066, 0.062, 0.045, 0.052, 0.068], steel, 14)
    for index, (z, entry) in enumerate(zip(layout.bores, entries)):
        port, end = PORT + (0, 0, z), merge + (*entry, 0)
        swing = port + (0.125 + 0.02 * index, -0.035 + 0.02 * index, -0.035)
        path = [port, port + (0.055, -0.04, 0), swing, lerp(swing, end, 0.6) * (0, 0, 1)
                + (end[0] + 0.006 * index, end[1] - 0.012, 0), end]
        shape += tube(spline(path, 2), 0.025, steel, 8, caps=False)
    shape = _scorched(shape, brand, lambda p: smoothstep(0.1, 0.36, merge[2] - p[2]))
    return _on_side(shape, layout, "exhaust_combined", side)


def _steel(brand):
    return polished.slot(0, brand.pipe)


def _scorched(shape, brand, heat):
    return shape.tinted(lambda position, _: lerp((1, 1, 1), linear(brand.scorch), heat(position)))


def _on_side(right, layout, slot, side):
    return fitted(right if side == "right" else right.flipped(), layout, f"{slot}_{side}")
