"""Shorthand for things that stand on the ground."""

import numpy as np

from kit import box, cylinder, extrude, join, mesh, rod


def block(width, height, depth, material, bevel=0.0):
    """A box standing on y = 0."""
    return box((width, height, depth), material, bevel).at(y=height / 2)


def post(radius, height, material, sides=8, top=None, bevel=0.0):
    """A cylinder standing on y = 0."""
    return cylinder(radius, height, material, sides, bevel, top).at(y=height / 2)


def facing_front(shape):
    """Lays a shape that was turned about y so that its top points at the viewer (-z)."""
    return shape.rotated(x=-90)


def corners(shape, x, z):
    """Four copies, at (±x, ±z)."""
    return join(shape.at(i * x, 0, j * z) for i in (-1, 1) for j in (-1, 1))


def both_sides(shape, depth):
    """A front-facing shape on the front and the back of something `depth` thick."""
    return shape.at(z=-depth / 2).around(2)


def strut(start, end, radius, material):
    """The cheapest rod."""
    return rod(start, end, radius, material, sides=4)


def truss(start, end, width, material, bays, radius=None):
    """Two chords `width` apart (an offset), with a zigzag between them."""
    radius = radius or np.linalg.norm(width) * 0.07
    line = np.linspace(start, end, bays + 1)
    zigzag = [point + np.multiply(width, i % 2) for i, point in enumerate(line)]
    return join(strut(start, end, radius, material),
                strut(np.add(start, width), np.add(end, width), radius, material),
                *(strut(a, b, radius * 0.6, material) for a, b in zip(zigzag, zigzag[1:])))


def gable_roof(width, rise, depth, material, thickness=0.25):
    """Two slopes over x = ±width / 2, with the ridge along z."""
    half = width / 2
    return extrude([(-half, 0), (0, rise), (half, 0), (half, thickness), (0, rise + thickness),
                    (-half, thickness)], depth, material, smooth=10)


def two_faced(points, material):
    """A flat polygon that can be seen from both sides."""
    face = mesh(points, [range(len(points))], material)
    return face + face.inside_out()


def bunting(start, end, sag, count, materials, size=0.35):
    """A sagging string of pennants."""
    t = np.linspace(0, 1, count + 1)
    line = np.linspace(start, end, count + 1) - np.outer(4 * sag * t * (1 - t), (0, 1, 0))
    return join(two_faced([a, b, (a + b) / 2 - (0, size, 0)], materials[i % len(materials)])
                for i, (a, b) in enumerate(zip(line, line[1:])))
