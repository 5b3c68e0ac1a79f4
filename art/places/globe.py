"""The world map's globe: the whole earth, with a sharper sheet where the races are."""

from dataclasses import dataclass

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from kit import Material, Model, Node, join, mesh, smoothstep, sphere
from kit.palette import glow
from kit.space import facing, unit
from places import map_data
from scenery.pictures import panel, picture, srgb, to_image

GREENWICH_YAW = 160  # puts the USA between the map camera's limits, 230 and 290 degrees
OVERSAMPLING = 2
DEEP, SHALLOW, SURF, LAKE = "#0a2c5e", "#1673b4", "#5fd0e6", "#2a95cf"


@dataclass(frozen=True)
class Sheet:
    """A rectangle of the map in degrees east and north, at so many pixels a degree."""

    west: float
    east: float
    south: float
    north: float
    density: float

    @property
    def size(self):
        """In pixels."""
        return (round((self.east - self.west) * self.density),
                round((self.north - self.south) * self.density))

    def cut(self, world):
        """This part of a whole-world image, as levels in 0..1."""
        scale = world.width / 360
        box = ((self.west + 180) * scale, (90 - self.north) * scale,
               (self.east + 180) * scale, (90 - self.south) * scale)
        return np.array(world.resize(self.size, Image.BICUBIC, box)) / 255

    def traced(self, layer, pen=0):
        """A layer's coverage in 0..1: filled, or drawn with a pen so many pixels wide."""
        image = Image.new("L", tuple(side * OVERSAMPLING for side in self.size))
        draw = ImageDraw.Draw(image)
        for is_hole, points in map_data.outlines(layer):
            pixels = ((points - (self.west, self.north)) * (1, -1) * self.density * OVERSAMPLING)
            if pen:
                draw.line(pixels.ravel().tolist(), 255, round(pen * OVERSAMPLING))
            elif len(points) > 2:
                draw.polygon(pixels.ravel().tolist(), 0 if is_hole else 255)
        return np.array(image.resize(self.size, Image.BOX)) / 255

    def blurred(self, levels, degrees):
        """Softened by a distance on the ground."""
        blur = ImageFilter.GaussianBlur(degrees * self.density)
        return np.array(to_image(levels).filter(blur)) / 255


WORLD = Sheet(-180, 180, -90, 90, 2048 / 360)
AMERICA = Sheet(-141, -54, 12, 60, 40)


def blend(under, colour, share):
    """Lays a colour, or a picture, over another."""
    colour = srgb(colour) if isinstance(colour, str) else colour
    return under + (colour - under) * share[..., None]


def land_colours(area, heights):
    """Satellite colours, brightened and shaded by the relief."""
    photo = area.cut(map_data.colours())
    is_water = smoothstep(-0.03, 0.03, photo[..., 2] - photo[..., 1])
    is_ice = smoothstep(0.5, 0.7, photo[..., 0])
    photo = blend(photo, "#2f5018", is_water * (1 - is_ice)) ** 0.62 * (0.98, 1.02, 0.86) + 0.03
    down, across = np.gradient(heights)
    return photo * (1 + np.clip((down + across) * area.density * 0.55, -0.35, 0.3))[..., None]


def painted(area):
    """The sheet's picture."""
    heights = area.cut(map_data.heights().filter(ImageFilter.GaussianBlur(0.8)))
    land = area.traced("land")
    sea = blend(srgb(DEEP), SHALLOW, 0.75 * smoothstep(0.05, 0.55, heights))
    sea = blend(sea, SURF, np.clip(0.6 * area.blurred(land, 0.25) + 0.3 * area.blurred(land, 1.2),
                                   0, 1))
    ground = blend(land_colours(area, heights), LAKE, area.traced("lakes"))
    if area is AMERICA:
        ground = blend(ground, LAKE, 0.7 * area.traced("rivers_lake_centerlines", 1))
        ground = blend(ground, "#ffffff", 0.55 * area.traced("admin_1_states_provinces_lines", 1.5))
        ground = blend(ground, "#ffffff", 0.8 * area.traced("admin_0_boundary_lines_land", 2.5))
    return to_image(blend(sea, ground, land))


def surface(area, name, radius, step):
    """The sheet, bent round the globe."""
    east = np.linspace(area.west, area.east, round((area.east - area.west) / step) + 1)
    north = np.linspace(area.north, area.south, round((area.north - area.south) / step) + 1)
    yaw, pitch = (np.radians(grid).ravel() for grid in np.meshgrid(GREENWICH_YAW - east, north))
    points = np.column_stack([-np.cos(pitch) * np.sin(yaw), np.sin(pitch),
                              -np.cos(pitch) * np.cos(yaw)])
    uvs = np.dstack(np.meshgrid(np.linspace(0, 1, len(east)), np.linspace(0, 1, len(north))))
    columns = len(east)
    faces = [(i * columns + j, i * columns + j + 1, (i + 1) * columns + j + 1,
              (i + 1) * columns + j)
             for i in range(len(north) - 1) for j in range(columns - 1)]
    material = picture(painted(area), Material(name, unlit=True), photo=True)
    return mesh(points * radius, faces, material, uvs=uvs.reshape(-1, 2), solid=True)


def halo():
    """Shells seen from within, so that they show only beyond the earth's edge."""
    air = Material("air", colour="#4db2ff", alpha=0.1, alpha_mode="BLEND", unlit=True)
    return join(sphere(1.004 + 0.002 * i + 0.001 * i * i, air, 60).inside_out() for i in range(5))


def stars():
    """The night all round."""
    random = np.random.default_rng(7)
    specks = (panel(size, size, glow(float(random.uniform(0.2, 1)))).rotated(z=45).at(z=39)
              .transformed(facing(direction)) for direction, size in zip(
                  unit(random.normal(size=(900, 3))), random.uniform(0.05, 0.14, 900)))
    night = sphere(41, glow, 16).inside_out().tinted(
        lambda p, n: "#0b1633" if abs(p[1]) < 12 else "#050914")
    return night + join(specks)


def globe():
    """The earth, of radius 1."""
    return Model(children=[Node("earth", surface(WORLD, "earth", 0.9985, 4.5)),
                           Node("america", surface(AMERICA, "america", 1, 1.5)),
                           Node("halo", halo()), Node("stars", stars())], reach=0)
