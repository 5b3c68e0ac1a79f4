"""Floors: one picture that holds the paint, the pools of light and the contact shadows."""

import numpy as np
from PIL import Image, ImageDraw

from kit import Material
from scenery import signs
from scenery.lamplight import floor_shadow
from scenery.noise import fractal
from scenery.pictures import picture, sheet, to_image

GAMMA = 2.2
OVERSAMPLING = 3  # paint is drawn larger and shrunk, for smooth edges
ALBEDO = 0.4  # the scene's own light falls on the floor as well as the baked lamps


class Floor:
    """A rectangle of floor from one (x, z) corner to another, painted in metres."""

    def __init__(self, low, high, colour, pixels_per_metre, mottle=0.25):
        self.low, self.high = np.array(low), np.array(high)
        self.density = pixels_per_metre * OVERSAMPLING
        self.size = tuple(int(side) for side in (self.high - self.low) * pixels_per_metre)
        self.x, self.z = np.meshgrid(*(np.linspace(low[i], high[i], self.size[i]) for i in (0, 1)))
        self.wear = 1 + mottle * (fractal(self.x * 0.6, self.z * 0.6, 5, 6) - 0.5)
        self.image = Image.new("RGB", tuple(side * OVERSAMPLING for side in self.size), colour)
        self.draw = ImageDraw.Draw(self.image)

    def _pixels(self, *points):
        return [tuple((np.array(point) - self.low) * self.density) for point in points]

    def polygon(self, points, colour):
        """Fills an outline of (x, z) points."""
        self.draw.polygon(self._pixels(*points), colour)

    def rectangle(self, x, z, width, depth, colour):
        """Fills a rectangle centred on (x, z)."""
        self.draw.rectangle(self._pixels((x - width / 2, z - depth / 2),
                                         (x + width / 2, z + depth / 2)), colour)

    def disc(self, x, z, radius, colour):
        """Fills a circle."""
        self.draw.ellipse(self._pixels((x - radius, z - radius), (x + radius, z + radius)), colour)

    def words(self, words, x, z, room, colour, font=signs.TITLE_FONT):
        """Letters the floor for a reader on the +z side."""
        size = tuple(int(side * self.density * 1.1) for side in room)
        stencil = Image.new("L", size)
        signs.write(stencil, words, np.divide(size, 2), np.divide(size, 1.1), 255, font)
        corner = np.array(self._pixels((x, z))[0]) - np.divide(size, 2)
        self.image.paste(colour, tuple(corner.astype(int)),
                         stencil.transpose(Image.FLIP_LEFT_RIGHT))

    def darken(self, x, z, radii, strength):
        """A soft oval of shade or spilt oil."""
        distance = np.hypot((self.x - x) / radii[0], (self.z - z) / radii[1])
        self.wear *= 1 - strength * np.exp(-np.minimum(distance, 3) ** 4)

    def shape(self, lighting, furniture, roughness):
        """The finished floor at y = 0, under the lamps and the furniture's shade."""
        coarse = np.dstack([self.x, np.zeros_like(self.x), self.z])[::4, ::4]
        light = lighting.falling_on(coarse, np.broadcast_to((0.0, 1.0, 0.0), coarse.shape))
        light = np.dstack([Image.fromarray(light[..., i].astype(np.float32))
                           .resize(self.size, Image.BILINEAR) for i in range(3)])
        light *= floor_shadow(furniture, self.low, self.high, self.size)[..., None]
        paint = np.array(self.image.reduce(OVERSAMPLING)) / 255
        levels = paint * self.wear[..., None] * light ** (1 / GAMMA)
        finish = Material("floor", colour=ALBEDO, roughness=roughness)
        material = picture(to_image(levels), finish, photo=True)
        extent, middle = self.high - self.low, (self.high + self.low) / 2
        return sheet(*extent, material, 4).rotated(x=90).at(middle[0], 0, middle[1]).mapped(
            lambda x, y, z: ((x - self.low[0]) / extent[0], (z - self.low[1]) / extent[1]))
