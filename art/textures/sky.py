"""Bakes the moon and one cloud panorama for each cloud cover.

A panorama spans half the horizon and repeats once. Its rows run from the zenith down to the
horizon, closer together low in the sky (see `elevations`). Red is the light caught from a high
sun, green that from a low sun, blue the opacity; red and green are multiplied by the opacity.
"""

import numpy as np
from scipy import ndimage

from fields import grid, noise, save, smoothstep

WIDTH, HEIGHT = 2048, 512
VOLUME = (112, 96, 224)  # voxels of one cumulus: down, away, across
CUMULUS_SHAPES = 9

# cover: heaps nearby, heaps on the horizon, opacity of the high wisps, share of the low deck
COVERS = {
    "none": (0, 13, 0.42, 0.0),
    "few": (12, 22, 0.45, 0.0),
    "scattered": (28, 30, 0.35, 0.0),
    "broken": (36, 36, 0.0, 0.62),
    "overcast": (0, 0, 0.0, 1.0),
}


def elevations():
    """The elevation of each row in degrees."""
    return 90.0 * (1.0 - np.sqrt((np.arange(HEIGHT) + 0.5) / HEIGHT))


def cumulus_density(seed):
    """A heap of billows on a flat base."""
    random = np.random.default_rng(seed)
    down, away, across = np.ogrid[: VOLUME[0], : VOLUME[1], : VOLUME[2]]
    base, tallness, peak = 92.0, random.uniform(30, 60), random.uniform(85, 140)
    inside = np.full(VOLUME, -99.0, np.float32)
    for _ in range(34):
        x = random.uniform(30, 194)
        tower = np.exp(-(((x - peak) / 48.0) ** 2))
        radius = random.uniform(7, 12) + tower * random.uniform(2, 13)
        y, z = base - tower * tallness * random.random() - 2, random.uniform(30, 66)
        distance = np.sqrt(((across - x) * 0.8) ** 2 + (down - y) ** 2 + (away - z) ** 2)
        inside = np.maximum(inside, radius - distance.astype(np.float32))
    stretch = [VOLUME[2] / n for n in VOLUME]
    inside += abs(noise(VOLUME, seed + 100, 7, 16, 1.5, stretch)) * 3.2 - 2.5
    inside += noise(VOLUME, seed + 200, 16, 80, 1.6, stretch) * 1.5
    return smoothstep(-1.0, 4.5, inside) * smoothstep(base + 4, base - 5, down + inside * -0.1)


def light_through(density, shift):
    """How much light reaches each voxel, entering along axis 0 and drifting by `shift`."""
    depth = np.zeros_like(density)
    for layer in range(1, len(density)):
        above = ndimage.gaussian_filter(depth[layer - 1] + density[layer - 1], 0.45)
        depth[layer] = np.roll(above, shift, axis=(0, 1))
    # The second term stands for light that scatters many times.
    return np.exp(-depth * 0.17) * 0.72 + np.exp(-depth * 0.04) * 0.28


def cumulus(seed):
    """One heap seen from a little below, in the panorama's three channels."""
    density = cumulus_density(seed)
    above_base = smoothstep(112, 62, np.arange(VOLUME[0]))[:, None, None]
    high = light_through(density, (1, 1)) * above_base
    low = light_through(density.transpose(2, 1, 0)[::-1], (1, 0))[::-1].transpose(2, 1, 0)
    picture = np.zeros((3, VOLUME[0], VOLUME[2]))
    for away in range(VOLUME[1]):
        layer = np.stack([high[:, away], low[:, away], np.ones_like(low[:, away])])
        layer = layer * (1.0 - np.exp(-density[:, away] * 0.3))
        picture += ndimage.shift(layer, (0, (away - 48) * 0.2, 0), order=1) * (1.0 - picture[2])
    return picture


def stamp(panorama, heap, azimuth, elevation, width):
    """Paints a heap with its base at `elevation` and its left edge at `azimuth` (degrees)."""
    voxel = width / VOLUME[2]
    columns = np.arange(int(width / 180.0 * WIDTH))
    rows = 96.0 - (elevations() - elevation) / (voxel * 0.85)
    where = np.meshgrid(rows, columns * 180.0 / WIDTH / voxel, indexing="ij")
    blur = max(0.0, 180.0 / WIDTH / voxel - 1.0) * 0.5
    layer = np.stack(
        [ndimage.map_coordinates(ndimage.gaussian_filter(c, blur), where, order=1) for c in heap]
    )
    columns = (columns + int(azimuth / 180.0 * WIDTH)) % WIDTH
    panorama[:, :, columns] = layer + panorama[:, :, columns] * (1.0 - layer[2])


def overhead(field, scale):
    """A flat layer of `field` seen from the ground."""
    # Mirrored through the zenith, so that half the horizon repeats without a seam.
    field = (field + np.roll(field[::-1, ::-1], 1, axis=(0, 1))) / np.sqrt(2.0)
    azimuth = np.radians((np.arange(WIDTH) + 0.5) / WIDTH * 180.0)[None, :]
    elevation = np.radians(elevations())[:, None]
    reach = scale * np.cos(elevation) / (np.sin(elevation) + 0.14)
    where = [reach * np.cos(azimuth), reach * np.sin(azimuth)]
    return ndimage.map_coordinates(field, where, order=1, mode="grid-wrap")


def wisps(opacity):
    """High streaks of ice."""
    shape = (1024, 1024)
    fibres = noise(shape, 31, 8, 300, 1.35, stretch=(1.0, 3.5))
    warp = [noise(shape, seed, 2, 9) * 22.0 for seed in (32, 33)]
    fibres = ndimage.map_coordinates(fibres, np.indices(shape) + warp, order=1, mode="grid-wrap")
    thickness = overhead(fibres * 0.55 + noise(shape, 34, 3, 14) * 0.8, 130.0)
    alpha = smoothstep(0.0, 2.2, thickness) * opacity * smoothstep(1.0, 9.0, elevations())[:, None]
    return np.stack([alpha, alpha, alpha])


def deck(share):
    """A low, lumpy sheet that is darkest where it is thickest."""
    thickness = overhead(noise((1024, 1024), 35, 5, 200, 1.75), 120.0) + (share - 0.5) * 3.0
    alpha = np.maximum(smoothstep(-0.4, 0.5, thickness), smoothstep(0.8, 1.0, share))
    edges = np.gradient(ndimage.gaussian_filter(thickness, 2.5, mode=("nearest", "wrap")), axis=0)
    light = np.clip(0.2 + 0.62 * smoothstep(3.2, -0.6, thickness) + np.tanh(edges * 6) * 0.1, 0, 1)
    return np.stack([light * alpha, light**2 * alpha, alpha])


def panorama(heaps, nearby, distant, wisp_opacity, deck_share):
    """All the layers of one cloud cover, from the farthest to the nearest."""
    random = np.random.default_rng(nearby + 40)
    picture = deck(deck_share) if deck_share else wisps(wisp_opacity)
    bases = np.concatenate([random.uniform(0.8, 4.5, distant), 5 + 24 * random.random(nearby) ** 2])
    for index, base in enumerate(np.sort(bases)):
        azimuth = (index * 0.618 + random.uniform(-0.04, 0.04)) % 1.0 * 180.0
        width = min(7.0 + base * 1.3, 27.0) * random.uniform(0.65, 1.35)
        heap = heaps[index % len(heaps)] * (0.55 + 0.45 * smoothstep(0.0, 8.0, base))
        stamp(picture, heap, azimuth, base, width)
    return picture


def moon():
    """A full moon with its seas, in a faint halo."""
    x, y = grid(128)
    radius = np.hypot(x, y)
    disc = smoothstep(0.42, 0.39, radius)
    seas = smoothstep(-0.8, 1.6, noise(x.shape, 36, 4, 40))
    shade = 1.0 - disc * seas * 0.3
    halo = np.exp(-radius * 2.6) * 0.5 * smoothstep(1.0, 0.4, radius)
    save("sky/moon", shade, shade, shade, np.maximum(disc, halo))


def main():
    """Bakes them all."""
    moon()
    heaps = [cumulus(seed) for seed in range(CUMULUS_SHAPES)]
    for name, cover in COVERS.items():
        save(f"sky/clouds_{name}", *panorama(heaps, *cover))
