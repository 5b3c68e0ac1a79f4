"""Smooth repeatable noise over arrays."""

from functools import lru_cache

import numpy as np

LATTICE = 256


@lru_cache(maxsize=None)
def _lattice(seed):
    return np.random.default_rng(seed).random((LATTICE, LATTICE))


def noise(x, y, seed=0, period=LATTICE):
    """Value noise in 0..1 with features one unit wide, repeating every `period` units."""
    x, y = np.asarray(x, float), np.asarray(y, float)
    column, row = np.floor(x).astype(int), np.floor(y).astype(int)
    u, v = (t * t * (3 - 2 * t) for t in (x - column, y - row))

    def corner(i, j):
        return _lattice(seed)[(column + i) % period, (row + j) % period]

    return ((corner(0, 0) * (1 - u) + corner(1, 0) * u) * (1 - v)
            + (corner(0, 1) * (1 - u) + corner(1, 1) * u) * v)


def fractal(x, y, seed=0, octaves=4, period=LATTICE):
    """Layers of ever finer noise, still in 0..1."""
    weights = 0.55 ** np.arange(octaves)
    layers = (noise(x * 2**i, y * 2**i, seed + i, min(period * 2**i, LATTICE)) * weight
              for i, weight in enumerate(weights))
    return sum(layers) / weights.sum()


def grain(size, across, down, seed=0, octaves=4):
    """A square of noise that tiles, with so many features across and down (powers of two)."""
    u, v = np.meshgrid(np.arange(size) / size, np.arange(size) / size)
    layers = []
    for i in range(octaves):
        wide, high = across * 2**i, down * 2**i
        left, right = (noise(u * wide + shift, v * high, seed + i) for shift in (wide, 0))
        top, bottom = (noise(u * wide + shift, v * high + high, seed + i) for shift in (wide, 0))
        layers.append(((top * (1 - u) + bottom * u) * (1 - v)
                       + (left * (1 - u) + right * u) * v) * 0.65**i)
    total = sum(layers)
    return (total - total.min()) / np.ptp(total)
