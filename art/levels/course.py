"""A course: land, plants and buildings round one spawn point. A level is a row of courses."""

import json
from dataclasses import dataclass, replace

import numpy as np

from kit import Model, Node, Shape
from levels.land import BANK_HEIGHT, Land, ground
from levels.planting import Planting, plants
from scenery.pictures import pack

SPACING = 6000  # between the courses of a level, so that none sees another
EAST, WEST, MIDDLE = 1, -1, 0
TIMER = {"position": (36, 0, 440), "rotation": (0, 15, 0)}
CHUNK_EDGES = (120, 600)  # along z

# The half length and the depth of the ground that each piece keeps clear of plants.
FOOTPRINTS = {"grandstand": (30, 18), "stadium": (54, 30), "pits": (48, 26), "campground": (48, 24),
              "timing_tower": (12, 14), "billboards": (42, 12), "town": (56, 26), "lodge": (20, 16),
              "farm": (42, 24), "grain_elevator": (42, 16), "lighthouse": (22, 22),
              "stilt_houses": (44, 12), "river_boat": (28, 10), "marina": (20, 8),
              "water_tower": (8, 8)}
AFLOAT = {"marina", "stilt_houses", "river_boat", "lighthouse", "arch_bridge", "suspension_bridge"}


@dataclass(frozen=True)
class Piece:
    """A model on one bank, so far along the course and so far inland, facing the water."""

    model: str
    side: int
    z: float
    inland: float = 8
    turn: float = 0  # degrees towards the start
    scale: float = 1

    def position(self, land):
        """Where it stands in the course."""
        x = self.side * float(land.shore(np.array(self.side * 50.0), np.array(self.z))
                              + self.inland)
        ground_level = float(land.height(np.array(x), np.array(self.z)))
        is_afloat = self.model in AFLOAT
        return x, 0 if is_afloat else max(ground_level, BANK_HEIGHT) - 0.05, self.z

    def clearings(self, land):
        """Circles (x, z, radius) that cover it and its view of the water."""
        if self.model not in FOOTPRINTS:
            return []
        half, depth = np.multiply(FOOTPRINTS[self.model], self.scale)
        x = self.position(land)[0]
        return [(x + self.side * offset, self.z + along, depth * 0.8)
                for along in np.arange(-half - self.inland, half + 1, depth * 0.7)
                for offset in np.arange(depth * 0.4, -max(self.inland, 1), -depth * 0.7)]


@dataclass(frozen=True)
class Course:
    """Everything round one spawn point."""

    land: Land
    planting: Planting
    pieces: tuple

    def shape(self):
        """The ground and its plants."""
        clearings = [circle for piece in self.pieces for circle in piece.clearings(self.land)]
        return ground(self.land) + plants(self.land, self.planting, clearings)


def _subset(patch, chosen):
    used, triangles = np.unique(patch.triangles[chosen], return_inverse=True)
    columns = {name: getattr(patch, name)[used]
               for name in ("positions", "normals", "uvs", "colours")}
    return replace(patch, triangles=triangles.reshape(-1, 3), **columns)


def _chunks(shape):
    """The shape cut across the course, so that what lies behind the camera is not drawn."""
    chunks = [[] for _ in range(len(CHUNK_EDGES) + 1)]
    for patch in shape.patches:
        homes = np.digitize(patch.positions[patch.triangles[:, 0], 2], CHUNK_EDGES)
        for home in np.unique(homes):
            chunks[home].append(_subset(patch, homes == home))
    return [Shape(patches) for patches in chunks]


def terrain_model(courses):
    """One model for all of a level's land, so that its courses share their textures."""
    nodes = [Node(f"course_{index}", at=(SPACING * index, 0, 0), children=[
        Node(f"course_{index}_{part}",
             chunk) for part, chunk in enumerate(_chunks(course.shape()))])
        for index, course in enumerate(courses)]
    return pack(Model(children=nodes, reach=0))


def level_file(name, courses):
    """The level's JSON, one placement to a line."""
    def moved(position, index):
        return [round(float(value), 2) for value in np.add(position, (SPACING * index, 0, 0))]

    objects = [{"model": f"levels/{piece.model}", "position": moved(piece.position(course.land), i),
                "rotation": [0, piece.side * (90 - piece.turn), 0], "scale": piece.scale}
               for i, course in enumerate(courses) for piece in course.pieces]
    spawns = [{"track": {"position": moved((0, 0, 0), i), "rotation": [0, 0, 0]},
               "timer": {**TIMER, "position": moved(TIMER["position"], i)}}
              for i in range(len(courses))]
    sections = {"terrain": [{"model": f"levels/{name}"}], "objects": objects,
                "spawn_points": spawns}
    lists = (f'  "{key}": [\n' + ",\n".join(f"    {json.dumps(item)}" for item in items) + "\n  ]"
             for key, items in sections.items())
    return "{\n" + ",\n".join(lists) + "\n}\n"
