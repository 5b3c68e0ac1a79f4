"""Surfaces that hulls, cabins, wings and drives are all made from."""

import numpy as np

from kit import loft, mesh
from kit.space import unit

# Share of the chord, and half the thickness there as a share of the greatest.
AEROFOIL = ((0, 0), (0.025, 0.45), (0.11, 0.82), (0.3, 1), (0.62, 0.74), (1, 0.08))


def sheet(grid, material, uvs=None, smooth=45):
    """An open surface. Rows run aft to fore; it faces up where the columns run left to right."""
    grid = np.asarray(grid, float)
    rows, columns = grid.shape[:2]
    corner = np.arange(rows * columns).reshape(rows, columns)
    faces = np.stack([corner[:-1, :-1], corner[1:, :-1], corner[1:, 1:], corner[:-1, 1:]], axis=-1)
    faces = faces.reshape(-1, 4)
    # Both sides of the centre line split their quads alike, so that cuts come out symmetrical.
    on_left = grid.reshape(-1, 3)[faces, 0].mean(axis=1) < 0
    faces[on_left] = np.roll(faces[on_left], 1, axis=1)
    uvs = None if uvs is None else np.reshape(uvs, (-1, 2))
    return mesh(grid.reshape(-1, 3), faces.tolist(), material, smooth, uvs)


def both_sides(half):
    """A whole section, left to right, from (x, y) points that run from the centre line outwards."""
    half = np.asarray(half, float)
    return np.concatenate([half[:0:-1] * (-1, 1), half])


def foil(stations, material, thickness=0.08, camber=0.0):
    """A wing, fin or strut through stations (x, y, z of the leading edge, chord).

    Thickness and camber are shares of the chord; camber lifts the trailing edge.
    """
    stations = np.asarray(stations, float)
    spans = np.gradient(stations[:, :3], axis=0)
    normals = unit(np.cross((0, 0, 1), spans))
    outline = [*AEROFOIL, *((along, -half) for along, half in AEROFOIL[:0:-1])]
    sections = [[station[:3] + station[3] * (normal * half * thickness / 2
                                             + (0, camber * along**2, -along))
                 for along, half in outline] for station, normal in zip(stations, normals)]
    return loft(sections, material, smooth=62)
