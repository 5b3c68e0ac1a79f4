"""Shapes: immutable triangle meshes that are moved, turned and added together."""

from dataclasses import dataclass, replace

import numpy as np
from mathutils.geometry import tessellate_polygon

from kit.material import Material, linear
from kit.normals import split_normals
from kit.space import facing, rotation, unit


@dataclass(frozen=True)
class Patch:
    """Triangles of one material. A triangle faces along cross(b - a, c - a)."""

    material: Material
    positions: np.ndarray
    normals: np.ndarray
    uvs: np.ndarray
    colours: np.ndarray
    triangles: np.ndarray


class Shape:
    """A list of patches. Every method returns a new shape."""

    def __init__(self, patches=()):
        self.patches = tuple(patches)

    def __add__(self, other):
        return Shape(self.patches + other.patches)

    def changed(self, change):
        """Replaces, in each patch, the fields in the dictionary that `change(patch)` returns."""
        return Shape(replace(patch, **change(patch)) for patch in self.patches)

    def transformed(self, matrix):
        """Applies a 3x3 matrix; one that mirrors keeps the faces pointing outwards."""
        order = [0, 1, 2] if np.linalg.det(matrix) > 0 else [0, 2, 1]
        inverse = np.linalg.inv(matrix)
        return self.changed(lambda p: dict(positions=p.positions @ matrix.T,
                                           normals=unit(p.normals @ inverse),
                                           triangles=p.triangles[:, order]))

    def at(self, x=0.0, y=0.0, z=0.0):
        """Moved by an offset."""
        return self.changed(lambda p: dict(positions=p.positions + (x, y, z)))

    def rotated(self, x=0.0, y=0.0, z=0.0):
        """Turned about the origin by Euler degrees."""
        return self.transformed(rotation(x, y, z))

    def aimed(self, direction):
        """Turned so that +y, the axis of cylinders and lathes, points along the direction."""
        return self.rotated(x=90).transformed(facing(direction))

    def scaled(self, x, y=None, z=None):
        """Scaled about the origin, by one factor or three."""
        return self.transformed(np.diag([x, x, x] if y is None else [x, y, z]).astype(float))

    def flipped(self):
        """The mirror image across x = 0."""
        return self.scaled(-1, 1, 1)

    def mirrored(self):
        """The shape together with its mirror image across x = 0."""
        return self + self.flipped()

    def inside_out(self):
        """Facing the other way, for rooms and wells."""
        return self.changed(lambda p: dict(normals=-p.normals, triangles=p.triangles[:, ::-1]))

    def repeated(self, count, step):
        """A row of copies, each moved by `step` from the last."""
        return join(self.at(*(np.array(step) * i)) for i in range(count))

    def around(self, count, axis="y"):
        """A ring of copies about an axis."""
        return join(self.rotated(**{axis: 360 * i / count}) for i in range(count))

    def made_of(self, material):
        """The same surface in another material."""
        return self.changed(lambda p: dict(material=material,
                                           colours=np.tile(material.tint, (len(p.colours), 1))))

    def tinted(self, colour):
        """Multiplies the vertex colours by a colour, or by `colour(position, normal)`."""
        def factors(patch):
            if not callable(colour):
                return linear(colour)
            return [linear(colour(p, n)) for p, n in zip(patch.positions, patch.normals)]
        return self.changed(lambda p: dict(colours=p.colours * factors(p)))

    def mapped(self, uv):
        """Sets texture coordinates to `uv(x, y, z)`, which gets arrays. (0, 0) is top left."""
        return self.changed(lambda p: dict(uvs=np.column_stack(uv(*p.positions.T))))

    def bounds(self):
        """The lowest and the highest corner."""
        positions = np.concatenate([patch.positions for patch in self.patches])
        return positions.min(axis=0), positions.max(axis=0)

    def triangle_count(self):
        """What the shape costs to draw."""
        return sum(len(patch.triangles) for patch in self.patches)

    def merged(self):
        """One patch for each material, numbered slots first and in order."""
        groups = {}
        for patch in self.patches:
            groups.setdefault(patch.material, []).append(patch)
        order = sorted(groups, key=lambda m: (not m.name.startswith("slot"), m.name))
        return Shape(_concatenate(groups[material]) for material in order)


def join(*shapes):
    """One shape from several, given as arguments or as one iterable."""
    if len(shapes) == 1 and not isinstance(shapes[0], Shape):
        shapes = shapes[0]
    return Shape(patch for shape in shapes for patch in shape.patches)


def mesh(vertices, faces, material, smooth=40, uvs=None, solid=False):
    """A shape from polygons. Edges sharper than `smooth` degrees stay crisp.

    `material` may be a list with an entry for each face; None leaves a hole. With `solid`, the
    faces are turned outwards whichever way they were all wound.
    """
    vertices = np.asarray(vertices, float)
    pieces = [(owner, triangle) for owner, face in enumerate(faces)
              for triangle in _triangulate(vertices, face)]
    owners, triangles = (np.array(column) for column in zip(*pieces))
    if solid and np.linalg.det(vertices[triangles] - vertices.mean(axis=0)).sum() < 0:
        triangles = triangles[:, ::-1]
    normals, has_area = split_normals(vertices, triangles, owners, smooth)
    uvs = np.zeros((len(vertices), 2)) if uvs is None else np.asarray(uvs, float)
    materials = material if isinstance(material, list) else [material] * len(faces)
    groups = {}
    for index in np.flatnonzero(has_area):
        if (look := materials[owners[index]]) is not None:
            groups.setdefault((look, look.tint), []).append(index)
    return Shape(_weld(look, vertices, uvs, triangles[chosen], normals[chosen])
                 for (look, _), chosen in groups.items())


def _triangulate(vertices, face):
    if len(face) <= 4:
        return [(face[0], b, c) for b, c in zip(face[1:], face[2:])]
    points = vertices[list(face)]
    triangles = np.array(tessellate_polygon([points.tolist()]))
    a, b, c = points[triangles].transpose(1, 0, 2)
    backwards = np.cross(b - a, c - a) @ np.cross(points, np.roll(points, -1, 0)).sum(0) < 0
    triangles[backwards] = triangles[backwards, ::-1]
    return [tuple(triangle) for triangle in np.array(face)[triangles]]


def _weld(material, vertices, uvs, triangles, normals):
    corners, normals = triangles.ravel(), normals.reshape(-1, 3)
    keys = np.column_stack([corners, np.round(normals * 200).astype(int)])
    _, first, indices = np.unique(keys, axis=0, return_index=True, return_inverse=True)
    return Patch(material, vertices[corners[first]], normals[first], uvs[corners[first]],
                 np.tile(material.tint, (len(first), 1)), indices.reshape(-1, 3))


def _concatenate(patches):
    offsets = np.cumsum([0] + [len(patch.positions) for patch in patches])
    columns = [np.concatenate([getattr(patch, name) for patch in patches])
               for name in ("positions", "normals", "uvs", "colours")]
    triangles = np.concatenate([p.triangles + offset for p, offset in zip(patches, offsets)])
    return Patch(patches[0].material, *columns, triangles)
