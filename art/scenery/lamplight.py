"""Bakes the lamps of a room into vertex colours and floor pictures."""

from dataclasses import dataclass, replace

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from kit import Model, Node, join, linear, palette, smoothstep
from kit.occlusion import bake_occlusion
from kit.space import unit
from scenery.pictures import backlit, printed

SHEEN = 0.02  # what even black paint reflects, which keeps dark things readable


@dataclass(frozen=True)
class Lamp:
    """A soft light, half as bright at `reach` metres. A `shaded` one shines only downwards."""

    position: tuple
    colour: str
    power: float
    reach: float
    shaded: bool = False


@dataclass(frozen=True)
class Lighting:
    """A room's lamps, and the light that bounces about in it."""

    lamps: list
    ambient: tuple

    def falling_on(self, positions, normals):
        """Linear light at each of the points."""
        light = np.multiply.outer(1 + 0.35 * normals[..., 1] + 0.12 * normals[..., 0],
                                  self.ambient) * np.ones_like(positions)
        for lamp in self.lamps:
            offset = np.subtract(lamp.position, positions)
            distance = np.linalg.norm(offset, axis=-1)
            towards = offset / np.maximum(distance, 1e-3)[..., None]
            share = np.clip((towards * normals).sum(axis=-1) * 0.8 + 0.2, 0, 1)
            share /= 1 + (distance / lamp.reach) ** 3
            if lamp.shaded:
                share *= smoothstep(0.35, 0.9, towards[..., 1])
            light += np.multiply.outer(share * lamp.power, linear(lamp.colour))
        return light

    def bake(self, sections, reach=0.9):
        """A node for each named shape, lit and occluded. What was matte ends up unlit."""
        room = Model(children=[Node(name, shape) for name, shape in sections.items()],
                     reach=reach, shade=0.7, ground=0, rays=14)
        bake_occlusion(room)
        for node in room.children:
            node.shape = node.shape.changed(self._lit).merged()
        return room.children

    def _lit(self, patch):
        material = patch.material
        if material.unlit or material.metallic or material.alpha_mode != "OPAQUE":
            return {}
        if not material.texture:
            material = palette.glow
        elif material.name == printed.name:
            material = replace(backlit, texture=material.texture)
        else:
            material = replace(material, unlit=True)
        light = self.falling_on(patch.positions, unit(patch.normals))
        return dict(material=material, colours=(patch.colours + SHEEN) * light)


def floor_shadow(shapes, low, high, size, below=1.2):
    """How much light reaches a floor spanning (x, z) from low to high, as a picture's array."""
    scale = np.divide(size, np.subtract(high, low))
    cover = Image.new("L", size)
    draw = ImageDraw.Draw(cover)
    for patch in join(shapes).patches:
        triangles = patch.positions[patch.triangles]
        heights = triangles[..., 1]
        for triangle in triangles[(heights.min(axis=1) < below) & (heights.max(axis=1) > 0.06)]:
            draw.polygon([tuple(point) for point in (triangle[:, ::2] - low) * scale], 255, 255)
    near, far = (np.array(cover.filter(ImageFilter.GaussianBlur(metres * scale[0]))) / 255
                 for metres in (0.09, 0.45))
    return (1 - 0.6 * near) * (1 - 0.6 * far)
