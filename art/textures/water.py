"""Bakes the lake's ripples: slopes along x and z in red and green, height in blue."""

import numpy as np

from fields import frequencies, save

SIZE = 256
LONGEST_WAVE = 4.5  # cycles a tile
SHORTEST_WAVE = 42.0
STEEPEST_SLOPE = 3.2  # deviations that fit a channel


def ripples():
    """Heights of a tiling field of wind waves with slightly peaked crests."""
    along, across = frequencies((SIZE, SIZE))
    wave_number = np.maximum(np.hypot(along, across), 0.5)
    with_the_wind = 0.35 + 0.65 * (along / wave_number) ** 2
    band = np.exp(-((LONGEST_WAVE / wave_number) ** 2) - (wave_number / SHORTEST_WAVE) ** 2)
    white = np.fft.fft2(np.random.default_rng(21).standard_normal((SIZE, SIZE)))
    height = np.fft.ifft2(white * band * with_the_wind / wave_number**2.2).real
    height /= height.std()
    return height + 0.12 * (height**2 - 1.0)


def main():
    """Bakes the texture."""
    height = ripples()
    slope_x = np.roll(height, -1, 1) - np.roll(height, 1, 1)
    slope_z = np.roll(height, -1, 0) - np.roll(height, 1, 0)
    scale = 0.5 / (STEEPEST_SLOPE * slope_z.std())
    save("water/ripples", 0.5 + slope_x * scale, 0.5 + slope_z * scale, 0.5 + height / 6.0)
