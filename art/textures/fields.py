"""Noise, ramps and saving: what the texture scripts have in common."""

from pathlib import Path

import numpy as np
from PIL import Image

TEXTURES = Path(__file__).resolve().parents[2] / "assets" / "textures"


def smoothstep(low, high, value):
    """0 at `low`, 1 at `high` and an S-curve between; `low` may be the larger one."""
    t = np.clip((value - low) / (high - low), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def frequencies(shape):
    """One array for each axis of `shape`: its frequencies in cycles a tile."""
    return np.meshgrid(*[np.fft.fftfreq(n, 1.0 / n) for n in shape], indexing="ij", sparse=True)


def noise(shape, seed, lowest=2.0, highest=1e9, falloff=1.5, stretch=None):
    """Tiling fractal noise with mean 0 and deviation 1, between two frequencies."""
    stretch = stretch or [1.0] * len(shape)
    radius = np.sqrt(sum((axis * s) ** 2 for axis, s in zip(frequencies(shape), stretch)))
    band = smoothstep(lowest * 0.5, lowest, radius) * np.exp(-((radius / highest) ** 2))
    white = np.fft.fftn(np.random.default_rng(seed).standard_normal(shape))
    field = np.fft.ifftn(white * band / np.maximum(radius, 0.5) ** falloff).real
    return (field / field.std()).astype(np.float32)


def grid(width, height=None):
    """Pixel centres as x and y from -1 to 1, y up."""
    height = height or width
    x = (np.arange(width) + 0.5) / width * 2.0 - 1.0
    y = 1.0 - (np.arange(height) + 0.5) / height * 2.0
    return np.meshgrid(x, y)


def save(name, *channels):
    """Writes three or four channels, each an array or a number from 0 to 1, as a PNG."""
    pixels = np.stack(np.broadcast_arrays(*channels), axis=-1)
    path = TEXTURES / f"{name}.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray((np.clip(pixels, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)).save(path)
