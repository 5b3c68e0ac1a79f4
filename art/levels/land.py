"""The land round a course: rings of ground outside the closed shore of a long lake."""

from dataclasses import dataclass
from functools import lru_cache

import numpy as np

from kit import Material, lerp, linear, mesh, smoothstep
from scenery.noise import fractal, grain, noise
from scenery.pictures import picture, srgb, to_image

LAKE_START, LAKE_END = -190.0, 1380.0  # the ends of the lake's centre line
MEETING_START, MEETING_END, MEETING_DEPTH = -130.0, 470.0, 52.0  # the level ground for the crowds
BANK_HEIGHT = 1.3
RINGS = (-7, 0, 2.5, 7, 24, 52, 62, 72, 84, 98, 116, 140, 175, 220, 280, 350, 430, 520, 620, 740,
         900)
STEEP = 0.93  # ground whose normal has less height than this is bare rock


@dataclass(frozen=True)
class Land:
    """The lie and colours of the land. Distances are metres inland from the water's edge."""

    seed: int = 0
    half_width: float = 50  # of the lake where it is narrowest
    bays: float = 45  # how far the shore wanders back from that
    hills: float = 70
    hills_from: float = 60
    hills_to: float = 520
    peaks: float = 0  # mountains behind the hills
    cliffs: float = 0  # height of the mesas
    cliffs_from: float = 56
    cliff_cover: float = 1  # the share of the land that is mesa
    open_sea: bool = False  # the far end runs out to the horizon
    beach: str = "#cdb98a"
    grass: tuple = ("#4f8a2e", "#8fb544")
    far: tuple = ("#27552a", "#4f8238")  # woods or fields on the hills
    fields: bool = False
    rock: tuple = ("#4a4e5c", "#8f8c8a")

    def _around(self, x, z):
        """The distance from the centre line, and the matching point of the ideal shore."""
        spine = np.clip(z, LAKE_START, LAKE_END)
        distance = np.maximum(np.hypot(x, z - spine), 1e-6)
        return distance, x / distance * 50, spine + (z - spine) / distance * 50

    def shore(self, x, z):
        """How far from the centre line the water's edge lies, abreast of a point."""
        _, x, z = self._around(x, z)
        wander = smoothstep(0.3, 0.75, fractal(x / 40 + 9, z / 170, self.seed, 3))
        return self.half_width + self.bays * wander * (1 - at_meeting(z))

    def inland(self, x, z):
        """The distance from the water's edge."""
        return self._around(x, z)[0] - self.shore(x, z)

    def height(self, x, z):
        """The ground's height."""
        inland = self.inland(x, z)
        height = np.interp(inland, (-7, 0, 2.5, 7), (-2, 0, 0.55, BANK_HEIGHT))
        rolling = smoothstep(0.2, 0.8, fractal(x / 330, z / 330, self.seed + 10, 3))
        height = height + (self.hills * smoothstep(self.hills_from, self.hills_to, inland)
                           * (0.25 + 0.75 * rolling))
        ridges = 1 - np.abs(2 * fractal(x / 420, z / 420, self.seed + 20) - 1)
        height = height + self.peaks * smoothstep(260, 740, inland) * ridges**2.5
        height = height + self._mesas(x, z, inland)
        if self.open_sea:
            height = lerp(height, -3.0, smoothstep(1000, 1330, z + inland * 0.35))
        return height

    def _mesas(self, x, z, inland):
        edge = inland - self.cliffs_from - 60 * smoothstep(0.3, 0.8, fractal(x / 90, z / 75, 31, 3))
        stands = smoothstep(-0.035, 0.035,
                            self.cliff_cover * 0.8 - noise(x / 190, z / 190, self.seed))
        steps = np.interp(edge, (0, 16, 26, 50, 66, 220, 280), (0, 0.14, 0.55, 0.62, 1, 1.05, 1.6))
        return self.cliffs * steps * stands * (0.75 + 0.5 * noise(x / 300, z / 260, 33))

    def colour(self, x, y, z):
        """The linear colour of level ground."""
        def mix(under, over, share):
            return lerp(under, over, share[:, None])

        inland = self.inland(x, z)
        near = mix(*map(linear, self.grass), smoothstep(0.3, 0.7, fractal(x / 35, z / 45, 40)))
        patches = (noise(np.floor(x / 110) * 7, np.floor(z / 130) * 7, 41) if self.fields
                   else fractal(x / 70, z / 70, 41))
        far = mix(*map(linear, self.far), smoothstep(0.35, 0.65, patches))
        colour = mix(near, far, smoothstep(50, 110, inland))
        colour = mix(linear(self.beach), colour, smoothstep(2.5, 7, inland) * smoothstep(0, 1.2, y))
        colour = colour * (0.5 + 0.5 * smoothstep(0, 0.5, y))[:, None]
        if self.peaks:
            line = y + 60 * noise(x / 60, z / 60, 42) - self.hills
            crags = mix(*map(linear, self.rock), noise(x / 45, z / 45, 43) ** 2)
            colour = mix(colour, crags, smoothstep(90, 150, line))
            colour = mix(colour, (1.0, 1.0, 1.0), smoothstep(265, 290, line))
        return colour


def at_meeting(z):
    """1 abreast of the crowds, easing to 0 beyond them."""
    return (smoothstep(MEETING_START - 50, MEETING_START, z)
            * (1 - smoothstep(MEETING_END, MEETING_END + 90, z)))


@lru_cache(maxsize=None)
def turf():
    """Grey mottling that tiles, for vertex colours to tint."""
    return picture(to_image(0.74 + 0.3 * grain(256, 8, 8, 50, 5)),
                   Material("turf", colour=0.62, roughness=1.0), photo=True)


@lru_cache(maxsize=None)
def strata(colours):
    """Layered, cracked rock that tiles."""
    layers = 0.62 * grain(512, 2, 16, 60, 5) + 0.38 * grain(512, 32, 4, 61)
    levels = lerp(srgb(colours[0]), srgb(colours[1]), smoothstep(0.25, 0.75, layers)[..., None])
    return picture(to_image(levels), Material("rock", colour=0.62, roughness=1.0), photo=True)


def _stations():
    """Points of the centre line with their outward directions, once round the lake."""
    along = np.concatenate([np.arange(LAKE_START, 620, 18), np.linspace(620, LAKE_END, 26)])
    fan = np.radians(np.linspace(0, 180, 25))[1:-1]
    return np.array([*((z, 1, 0) for z in along), *((LAKE_END, np.cos(a), np.sin(a)) for a in fan),
                     *((z, -1, 0) for z in along[::-1]),
                     *((LAKE_START, -np.cos(a), -np.sin(a)) for a in fan[1::2])]).T


def ground(land):
    """The ground as one shape: turf, and rock where it is steep."""
    spine, out_x, out_z = _stations()
    distances = land.shore(out_x * 50, spine + out_z * 50) + np.array(RINGS)[:, None]
    x, z = (distances * out_x).ravel(), (spine + distances * out_z).ravel()
    points = np.column_stack([x, land.height(x, z), z])
    count = len(spine)
    faces = np.array([(i * count + j, i * count + (j + 1) % count,
                       (i + 1) * count + (j + 1) % count, (i + 1) * count + j)
                      for i in range(len(RINGS) - 1) for j in range(count)])
    faces = faces[points[faces, 1].max(axis=1) > -1]
    a, b, c, d = points[faces].transpose(1, 0, 2)
    normals = np.cross(c - a, d - b)
    is_rock = (normals[:, 1] / np.linalg.norm(normals, axis=1) < STEEP) & bool(land.cliffs)
    level = mesh(points, faces[~is_rock], turf(), smooth=89, uvs=points[:, ::2] / 38)
    level = level.changed(lambda p: dict(colours=land.colour(*p.positions.T)))
    if not is_rock.any():
        return level
    uvs = np.column_stack([(z + np.abs(x) * 0.7) / 130, points[:, 1] / 75])
    return level + mesh(points, faces[is_rock], strata(land.rock), smooth=32, uvs=uvs)
