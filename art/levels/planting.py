"""Scatters plants over a course's land."""

from dataclasses import dataclass

import numpy as np

from kit import join, lerp
from levels import land as lake
from levels.trees import SPECIES, cards, grove_material, plant_material
from scenery.noise import noise


@dataclass(frozen=True)
class Planting:
    """What grows, and how many of each sort."""

    trees: tuple = ("oak", "lime")
    tree_count: int = 330
    nearest: float = 7  # metres inland; below 0, trees stand in the water
    groves: tuple = None  # the trees of the woods behind, when they differ
    grove_count: int = 230
    shrubs: tuple = ("bush", "reeds")
    shrub_count: int = 150


def _spots(land, random, count, inland, clearings, margin):
    """Up to `count` places on gentle ground, clear of the crowds and the landmarks."""
    tries = count * 5
    z = lerp(lake.LAKE_START - 120, lake.LAKE_END + 200, random.random(tries) ** 1.15)
    side = random.choice((-1.0, 1.0), tries)
    reach = land.shore(side * 50, z) + lerp(*inland, random.random(tries) ** 2)
    beyond = np.abs(z - np.clip(z, lake.LAKE_START, lake.LAKE_END))
    x = side * np.where(beyond < reach, np.sqrt(np.abs(reach**2 - beyond**2)),
                        random.uniform(0, 120, tries))
    y = land.height(x, z)
    fits = np.hypot(land.height(x + 4, z) - y, land.height(x, z + 4) - y) < 2.2
    fits &= (y > 0) | (z < 1000) & (inland[0] < 0)
    fits &= noise(x / 60, z / 60, land.seed + 3) > 0.22
    for centre_x, centre_z, radius in clearings:
        fits &= np.hypot(x - centre_x, z - centre_z) > radius + margin
    return np.column_stack([x, np.maximum(y, 0), z])[fits][:count]


def _stand(random, material, feet, width, height, is_crossed):
    scale = random.uniform(0.7, 1.25, len(feet))
    shades = random.uniform(0.72, 1, (len(feet), 1)) * random.uniform(0.88, 1, (len(feet), 3))
    # A lone card is turned half way between the start line and the lanes abreast of it.
    yaws = np.sign(feet[:, 0]) * random.uniform(0.5, 1.0, len(feet))
    sunk = feet - (0, 0.03 * height, 0)
    return join(cards(material, sunk, width * scale, height * scale, yaws + turn, shades)
                for turn in ((0, np.pi / 2) if is_crossed else (0,)))


def plants(land, planting, clearings):
    """Every plant of a course. `clearings` lists (x, z, radius) to keep free."""
    random = np.random.default_rng(land.seed)
    parts = []
    for names, count, inland, margin in (
            (planting.trees, planting.tree_count, (planting.nearest, 95), 4),
            (planting.shrubs, planting.shrub_count, (0.5, 22), -2)):
        for name in names:
            species = SPECIES[name]
            feet = _spots(land, random, count // len(names), inland, clearings, margin)
            parts.append(_stand(random, plant_material(name), feet, species.width or species.height,
                                species.height, is_crossed=species.height > 5))
    if planting.grove_count:
        feet = _spots(land, random, planting.grove_count, (62, 560), clearings, 26) - (0, 2, 0)
        material = grove_material(planting.groves or planting.trees)
        parts.append(_stand(random, material, feet, 69, 23, is_crossed=True))
    return join(parts)
