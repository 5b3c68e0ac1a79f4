"""Spectators, painted in rows."""

from functools import lru_cache

import numpy as np
from PIL import Image, ImageDraw

from kit import join
from levels.trees import as_cutout, cards

ROW_LENGTH, ROW_HEIGHT = 16.0, 2.2
PIXELS_PER_METRE = 96
SHIRTS = ("#f4f7fb", "#1a1d26", "#1b3c8a", "#e0303a", "#2a6fdb", "#ff7a26", "#ffd23f", "#27324a",
          "#2fb56a",
          "#32c8e6", "#f27fb2")
SKINS = ("#f1c6a0", "#dba377", "#a86b43", "#6f452a")
HAIR = ("#2b1d14", "#6b4423", "#d9b45c", "#e0303a", "#f4f7fb", "#1b3c8a")
TROUSERS = ("#2c4470", "#c9b48e", "#23262e")


def _person(draw, random, x):
    size = random.uniform(0.88, 1.04) * PIXELS_PER_METRE

    def shape(paint, left, bottom, right, top, colour):
        ground = ROW_HEIGHT * PIXELS_PER_METRE
        paint([x + left * size, ground - top * size, x + right * size, ground - bottom * size],
              fill=colour)

    shirt, skin, trousers = (random.choice(options) for options in (SHIRTS, SKINS, TROUSERS))
    for side in (-1, 1):
        shape(draw.rectangle, side * 0.1 - 0.08, 0, side * 0.1 + 0.08, 0.9, trousers)
        bottom = 1.35 if random.random() < 0.22 else 0.82
        shape(draw.rectangle, side * 0.26 - 0.05, bottom, side * 0.26 + 0.05, bottom + 0.6, skin)
    shape(draw.rectangle, -0.21, 0.82, 0.21, 1.35, shirt)
    shape(draw.ellipse, -0.31, 1.15, 0.31, 1.52, shirt)
    shape(draw.ellipse, -0.135, 1.56, 0.135, 1.82, random.choice(HAIR))
    shape(draw.ellipse, -0.115, 1.48, 0.115, 1.73, skin)


@lru_cache(maxsize=None)
def _row(people):
    random = np.random.default_rng(people)
    size = (int(ROW_LENGTH * PIXELS_PER_METRE), int(ROW_HEIGHT * PIXELS_PER_METRE))
    image = Image.new("RGBA", size)
    for x in random.permutation(np.linspace(45, size[0] - 45, people)):
        _person(ImageDraw.Draw(image), random, x + random.uniform(-14, 14))
    return as_cutout(image, (size[0] // 4, size[1] // 4))


def crowd(length, seed=0, density=2.0, shade=1.0):
    """A line of people along x, so many to the metre."""
    count = max(1, round(length / ROW_LENGTH))
    step = length / count
    return join(cards(_row(int(ROW_LENGTH * density) + (seed + i) % 3),
                      np.array([(step * (i + 0.5) - length / 2, 0, 0)]), np.array([step]),
                      np.array([ROW_HEIGHT]), np.array([np.pi * ((seed // 3 + i) % 2)]),
                      np.full((1, 3), shade)) for i in range(count))
