"""Bucket seats. The origin is on the floor under the rider's hips."""

import numpy as np

from boats.finishes import CARBON, PEARL, trim
from boats.surfaces import both_sides, sheet
from kit import Model, Node, box, spline, tube
from kit.cutting import bands
from kit.space import unit

HIP_HEIGHT = 0.14


def build(closed):
    """The open seat has a low shell; the capsule's wraps the helmet."""
    cover, insert = trim.slot(0, CARBON), trim.slot(1, "#c4232d")
    piping = trim.slot(2, PEARL)
    # Along the spine: y, z, half width, and how far the bolsters stand out.
    spine = [(0.04, 0.36, 0.2, 0.03), (0.085, 0.3, 0.22, 0.07), (0.055, 0.05, 0.235, 0.13),
             (0.08, -0.12, 0.235, 0.13), (0.27, -0.2, 0.23, 0.13), (0.5, -0.275, 0.245, 0.1)]
    if closed:
        spine += [(0.64, -0.32, 0.2, 0.08), (0.78, -0.34, 0.19, 0.16), (0.88, -0.34, 0.14, 0.1)]
    else:
        spine += [(0.62, -0.315, 0.17, 0.04), (0.73, -0.335, 0.13, 0.03), (0.78, -0.34, 0.09, 0.01)]
    spine = spline(spine, 2)[::-1]
    tangents = unit(np.gradient(spine[:, :2], axis=0))
    across = both_sides([(0, 0), (0.5, 0.06), (0.8, 0.45), (0.95, 1)])
    face = np.array([[(x * width, y + tz * lift * bolster, z - ty * lift * bolster)
                      for x, lift in across]
                     for (y, z, width, bolster), (ty, tz) in zip(spine, tangents)])
    behind = np.array([(0, -tz, ty) for ty, tz in tangents])[:, None] * 0.035
    back = face * (1.06, 1, 1) + behind
    middle = (face + back) / 2
    edge = [*middle[:, 0], *middle[-1, 1:-1], *middle[::-1, -1], *middle[0, -2::-1]]
    shape = bands(sheet(face, cover, smooth=70), lambda x, y, z: abs(x), (0.1, 0.112),
                  (insert, piping, cover))
    shape += sheet(back, cover, smooth=70).inside_out() + tube(edge, 0.023, piping, 5, caps=False)
    return Model(shape + box((0.34, 0.06, 0.36), cover).at(0, -0.01, 0.08),
                 [Node("rider_position", at=(0, HIP_HEIGHT, 0))], reach=0.25, shade=0.5)
