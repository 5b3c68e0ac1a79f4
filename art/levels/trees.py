"""Trees, painted leaf by leaf onto cards: at racing distance they beat any affordable mesh."""

from dataclasses import dataclass
from functools import lru_cache, partial

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from kit import Shape, lerp, spline
from kit.shape import Patch
from scenery.pictures import cutout, picture, srgb

CANVAS, SHRINK = 448, 2
SHADES = 7  # few, so that the pictures compress well
CORNER_SHADES = np.array([0.3, 0.62, 0.62, 0.3])  # a card takes the full sun, so it is toned down
BARK = ("#33261c", "#7a6148")


class Painter:
    """A square canvas: x runs from -0.5 to 0.5 and y from the ground, 0, up to 1."""

    def __init__(self, seed):
        self.random = np.random.default_rng(seed)
        self.image = Image.new("RGBA", (CANVAS, CANVAS))
        self.draw = ImageDraw.Draw(self.image)

    def _pixels(self, points):
        return [((x + 0.5) * CANVAS, (1 - y) * CANVAS) for x, y in points]

    def shade(self, palette, light):
        """A colour between the palette's dark and light ends."""
        step = round(float(np.clip(light, 0, 1)) * SHADES) / SHADES
        return tuple((lerp(srgb(palette[0]), srgb(palette[1]), step) * 255).astype(int))

    def stroke(self, points, width, colour):
        """A line of even width."""
        self.draw.line(self._pixels(points), colour, max(1, round(width * CANVAS)), "curve")

    def limb(self, points, start, end, palette=BARK):
        """A tapering trunk or branch, lit from the left."""
        path = spline(points, 5)
        for share, light in ((1, 0.15), (0.5, 0.8)):
            for a, b, width in zip(path, path[1:], np.geomspace(start, end, len(path))):
                shift = ((share - 1) * width * 0.4, 0)
                self.stroke([a + shift, b + shift + (b - a) * 0.2], width * share,
                            self.shade(palette, light))

    def clump(self, centre, radii, palette, light, leaves=110, leaf=0.013):
        """A mass of leaves, brighter on top."""
        for _ in range(leaves):
            angle, distance = self.random.uniform(0, 2 * np.pi), np.sqrt(self.random.random())
            offset = np.array([np.cos(angle), np.sin(angle)]) * distance
            x, y = centre + offset * radii
            size = leaf * self.random.uniform(0.7, 1.4)
            tone = light + 0.36 * offset[1] - 0.12 * offset[0] + self.random.normal(0, 0.07)
            self.draw.ellipse(self._pixels([(x - size, y + size * 0.75),
                                            (x + size, y - size * 0.75)]),
                              self.shade(palette, tone))


def broadleaf(painter, palette, spread=0.35, base=0.26):
    """A round crown on a forked trunk."""
    middle, half = (0.9 + base) / 2, (0.9 - base) / 2
    painter.limb([(0, -0.02), (0.01, 0.2), (0, 0.6)], 0.06, 0.02)
    for side in (-1, 1):
        painter.limb([(0, 0.14), (side * spread * 0.3, 0.28), (side * spread * 0.7, 0.5)], 0.03,
                     0.01)
    painter.clump((0, middle), (spread * 0.85, half * 0.85), palette, 0.1, 500, 0.02)
    for _ in range(46):
        angle, distance = painter.random.uniform(0, 2 * np.pi), painter.random.random() ** 0.4
        x, y = np.cos(angle) * distance, np.sin(angle) * distance
        painter.clump((x * spread * (1 - 0.25 * y), middle + y * half), (0.085, 0.065), palette,
                      0.52 + 0.27 * y - 0.1 * x)


def pine(painter, palette):
    """Drooping tiers up a straight trunk."""
    painter.limb([(0, -0.02), (0, 0.5), (0, 0.97)], 0.04, 0.008)
    for y in np.linspace(0.2, 0.97, 13):
        reach = 0.3 * (1.02 - y) * painter.random.uniform(0.85, 1.15) + 0.01
        for _ in range(int(40 + 700 * reach)):
            across, along = painter.random.uniform(-1, 1), painter.random.uniform(0.2, 1)
            tip = np.array([across * reach * along, y - along * (0.04 + 0.22 * reach)])
            tone = 0.1 + 0.55 * along + 0.2 * y - 0.2 * across + painter.random.normal(0, 0.08)
            painter.stroke([tip - (across * 0.03, -0.022), tip], 0.011,
                           painter.shade(palette, tone))


def cypress(painter, palette):
    """A flared trunk with flat sprays, hung with moss."""
    bark = ("#463a2e", "#a08c70")
    painter.limb([(0, -0.02), (0, 0.07), (0, 0.18)], 0.15, 0.05, bark)
    painter.limb([(0, 0.1), (0.01, 0.5), (0, 0.9)], 0.055, 0.016, bark)
    for index, y in enumerate(np.linspace(0.4, 0.92, 15)):
        x = (-1) ** index * painter.random.uniform(0.06, 0.3) * min(1, (1.08 - y) * 3)
        painter.limb([(0, y - 0.1), (x * 0.5, y - 0.03), (x, y)], 0.016, 0.008, bark)
        for hang in painter.random.uniform(-0.1, 0.1, 7):
            painter.stroke([(x + hang, y), (x + hang, y - painter.random.uniform(0.06, 0.17))],
                           0.01,
                           painter.shade(("#66705a", "#b4bc9c"), painter.random.random()))
        painter.clump((x, y), (0.15, 0.045), palette, 0.15 + 0.55 * y, 260, 0.011)


def palm(painter, palette):
    """Arching fronds on a leaning trunk."""
    crown = np.array([0.05, 0.74])
    painter.limb([(-0.02, -0.02), (0, 0.35), crown], 0.045, 0.026, ("#5c4a36", "#b89c72"))
    for angle in painter.random.permutation(np.radians(np.linspace(-35, 215, 17))):
        t = np.linspace(0, 1, 22)[:, None]
        rib = crown + t * (np.cos(angle) * 0.33, np.sin(angle) * 0.3) - t * t * (0, 0.13)
        colour = painter.shade(palette, 0.5 + 0.35 * np.sin(angle) + painter.random.normal(0, 0.12))
        painter.stroke(rib, 0.01, colour)
        for point, length in zip(rib, 0.06 * np.sin(np.pi * (0.1 + 0.8 * t[:, 0]))):
            painter.stroke([point + (length * 0.3, -length), point,
                            point + (np.cos(angle) * length - length * 0.4, -length * 0.6)], 0.008,
                           colour)


def saguaro(painter, palette):
    """A cactus with two arms."""
    painter.limb([(0, 0.3), (-0.15, 0.34), (-0.19, 0.46), (-0.19, 0.66)], 0.08, 0.06, palette)
    painter.limb([(0, 0.44), (0.14, 0.48), (0.18, 0.6), (0.18, 0.78)], 0.08, 0.06, palette)
    painter.limb([(0, -0.02), (0, 0.5), (0, 0.94)], 0.11, 0.085, palette)


def bush(painter, palette):
    """A mound of leaves."""
    for _ in range(30):
        x = painter.random.uniform(-0.3, 0.3)
        y = painter.random.uniform(0, 0.8) * (1 - (x / 0.36) ** 2)
        painter.clump((x, y), (0.15, 0.15), palette, 0.25 + 0.7 * y, 60, 0.028)


def reeds(painter, palette):
    """A stand of rushes."""
    for x in painter.random.uniform(-0.42, 0.42, 170):
        height, lean = painter.random.uniform(0.5, 1) * (1 - x * x * 2), painter.random.normal(0,
                                                                                               0.03)
        painter.stroke([(x, 0), (x + lean * 0.4, height * 0.6), (x + lean * 1.5, height)], 0.014,
                       painter.shade(palette, painter.random.random()))


@dataclass(frozen=True)
class Species:
    """How a plant is painted, and its height and the width of its card in metres."""

    paint: object
    palette: tuple
    height: float
    width: float = None


GREEN, LIME, FIR = ("#1c4420", "#8fc441"), ("#2f5a1e", "#bcd653"), ("#10302a", "#5a9a52")
SPECIES = {
    "oak": Species(broadleaf, GREEN, 17, 19),
    "lime": Species(broadleaf, LIME, 14),
    "poplar": Species(partial(broadleaf, spread=0.11, base=0.14), GREEN, 22),
    "red_maple": Species(broadleaf, ("#5e1414", "#f2542d"), 16),
    "orange_maple": Species(broadleaf, ("#7a3010", "#ffa62e"), 17),
    "birch": Species(partial(broadleaf, spread=0.24), ("#8a6414", "#ffe04a"), 16),
    "pine": Species(pine, FIR, 22),
    "cypress": Species(cypress, ("#28481e", "#a4c452"), 21),
    "palm": Species(palm, ("#1d4d22", "#9ccf45"), 15),
    "saguaro": Species(saguaro, ("#2c5430", "#86ad5c"), 8),
    "bush": Species(bush, GREEN, 3.2, 6),
    "sage": Species(bush, ("#4a5530", "#b8bb72"), 2.4, 5),
    "reeds": Species(reeds, ("#4a6a26", "#cfcf6a"), 2.6, 7),
}


@lru_cache(maxsize=None)
def _painting(name):
    painter = Painter(list(SPECIES).index(name))
    SPECIES[name].paint(painter, SPECIES[name].palette)
    return painter.image


def as_cutout(image, size):
    """The painting as a masked material, its colours spread outwards so that edges stay clean."""
    small = image.resize(size, Image.BOX)
    spread = small.convert("RGBa").filter(ImageFilter.GaussianBlur(5)).convert("RGBA")
    solid = np.array(small)[..., 3] > 110
    pixels = np.where(solid[..., None], np.array(small), np.array(spread) & 0xE0)
    pixels[np.array(spread)[..., 3] < 8] = pixels[solid].mean(axis=0)
    pixels[..., 3] = solid * 255
    return picture(Image.fromarray(pixels & 0xF8 | 0x07), cutout)


@lru_cache(maxsize=None)
def plant_material(name):
    """One plant's card."""
    side = CANVAS // SHRINK if SPECIES[name].height > 10 else CANVAS // SHRINK // 2
    return as_cutout(_painting(name), (side, side))


@lru_cache(maxsize=None)
def grove_material(names):
    """A card three times as wide as high, crowded with the named trees."""
    random = np.random.default_rng(len(names))
    image = Image.new("RGBA", (3 * CANVAS, CANVAS))
    for index, share in enumerate(np.linspace(1, 0.55, 20)):
        side = int(CANVAS * share)
        tree = _painting(names[index % len(names)]).resize((side, side))
        left = int((index * 0.618 + random.uniform(0, 0.05)) % 1 * (image.width - side))
        image.alpha_composite(tree, (left, CANVAS - side + int(side * 0.16)))
    return as_cutout(image, (480, 160))


def cards(material, feet, widths, heights, yaws, shades):
    """Upright cards seen from both sides. Their normals point up, so they light like the ground."""
    across = np.column_stack([np.cos(yaws), np.zeros(len(yaws)), -np.sin(yaws)]) * widths[:, None]
    up = np.outer(heights, (0, 1, 0))
    positions = np.stack([feet - across / 2, feet - across / 2 + up, feet + across / 2 + up,
                          feet + across / 2], axis=1).reshape(-1, 3)
    faces = np.array([(0, 1, 2), (0, 2, 3), (0, 2, 1), (0, 3, 2)])
    triangles = (faces + 4 * np.arange(len(feet))[:, None, None]).reshape(-1, 3)
    colours = (shades[:, None, :] * CORNER_SHADES[:, None]).reshape(-1, 3)
    uvs = np.tile([(0, 1), (0, 0), (1, 0), (1, 1)], (len(feet), 1))
    return Shape([Patch(material, positions, np.tile((0.0, 1.0, 0.0), (len(positions), 1)), uvs,
                        colours, triangles)])
