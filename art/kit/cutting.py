"""Cuts shapes along the zero line of a field, for openings and crisp paint lines.

A field is a function of (x, y, z) arrays. The cut keeps the surface's normals, so it leaves no
mark in the shading, but it can only follow the field as finely as the surface is divided.
"""

from dataclasses import replace

import numpy as np

from kit.shape import Shape
from kit.space import unit

COLUMNS = ("positions", "normals", "uvs", "colours")


def split(shape, field, level=0.0):
    """The parts of the shape where the field is below and above the level."""
    halves = [_split_patch(patch, field(*patch.positions.T) - level) for patch in shape.patches]
    return tuple(Shape(half[side] for half in halves if len(half[side].triangles))
                 for side in (0, 1))


def bands(shape, field, levels, materials):
    """Repaints the shape by the field's value: one more material than levels. None is a hole."""
    result = Shape()
    for level, material in zip([*levels, np.inf], materials):
        below, shape = split(shape, field, level)
        if material is not None:
            result += below.made_of(material)
    return result


def without(shape, is_hidden):
    """Drops the triangles whose corners are all hidden, by a test of one (x, y, z)."""
    def visible(patch):
        hidden = np.array([is_hidden(*position) for position in patch.positions])
        columns = {name: getattr(patch, name) for name in COLUMNS}
        return _compact(patch, columns, patch.triangles[~hidden[patch.triangles].all(axis=1)])
    return Shape(patch for patch in map(visible, shape.patches) if len(patch.triangles))


def rim(shape, field):
    """The points of one closed cut, in order around it as seen from above."""
    found = []
    for patch in shape.patches:
        values = field(*patch.positions.T)
        edges = np.column_stack([patch.triangles.ravel(), np.roll(patch.triangles, 1, 1).ravel()])
        a, b = np.sort(edges[(values[edges] > 0).sum(axis=1) == 1]).T
        found += list(_between(patch.positions, values, a, b))
    points = np.unique(np.round(found, 4), axis=0)
    offsets = points - (points.min(axis=0) + points.max(axis=0)) / 2
    return points[np.argsort(np.arctan2(offsets[:, 2], offsets[:, 0]))]


def _split_patch(patch, values):
    crossings, sides = {}, ([], [])
    above = (values > 0).tolist()
    for triangle in patch.triangles.tolist():
        polygons = ([], [])
        for a, b in zip(triangle, triangle[1:] + triangle[:1]):
            polygons[above[a]].append(a)
            if above[a] != above[b]:
                index = crossings.setdefault((min(a, b), max(a, b)), len(values) + len(crossings))
                polygons[0].append(index)
                polygons[1].append(index)
        for side, polygon in zip(sides, polygons):
            side += [(polygon[0], b, c) for b, c in zip(polygon[1:], polygon[2:])]
    columns = {name: getattr(patch, name) for name in COLUMNS}
    if crossings:
        a, b = np.array(list(crossings)).T
        columns = {name: np.concatenate([column, _between(column, values, a, b)])
                   for name, column in columns.items()}
        columns["normals"] = unit(columns["normals"])
    return [_compact(patch, columns, side) for side in sides]


def _between(column, values, a, b):
    t = (values[a] / (values[a] - values[b]))[:, None]
    return column[a] * (1 - t) + column[b] * t


def _compact(patch, columns, triangles):
    used, indices = np.unique(np.array(triangles, int), return_inverse=True)
    return replace(patch, triangles=indices.reshape(-1, 3),
                   **{name: column[used] for name, column in columns.items()})
