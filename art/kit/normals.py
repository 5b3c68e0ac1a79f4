"""Shading normals: smooth over gentle edges, split at sharp ones."""

import numpy as np

from kit.space import unit


def split_normals(vertices, triangles, owners, smooth):
    """A normal for each triangle corner, and which triangles have any area.

    Faces count by their area, so that a flat face stays flat and its bevel takes the curve.
    `owners` gives the polygon that each triangle came from.
    """
    corners = vertices[triangles]
    crosses = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
    has_area = np.linalg.norm(crosses, axis=1) > 1e-12
    polygons = np.zeros((owners.max() + 1, 3))
    np.add.at(polygons, owners, crosses)

    to_next, to_last = (unit(np.roll(corners, shift, 1) - corners) for shift in (-1, 1))
    angles = np.arccos(np.clip((to_next * to_last).sum(axis=2), -1, 1)) * has_area[:, None]
    areas = np.repeat(polygons[owners], 3, axis=0)
    directions, weighted = unit(areas), areas * angles.reshape(-1, 1)

    places = np.unique(np.round(vertices * 1e5).astype(int), axis=0, return_inverse=True)[1]
    place = places[triangles.ravel()]
    order = np.argsort(place, kind="stable")
    normals = weighted.copy()
    for gap in range(1, np.bincount(place).max()):
        a, b = order[:-gap], order[gap:]
        shared = place[a] == place[b]
        a, b = a[shared], b[shared]
        gentle = (directions[a] * directions[b]).sum(axis=1) > np.cos(np.radians(smooth))
        normals[a[gentle]] += weighted[b[gentle]]
        normals[b[gentle]] += weighted[a[gentle]]
    return unit(normals).reshape(-1, 3, 3), has_area
