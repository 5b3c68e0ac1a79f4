"""The basic solids. Each is centred on the origin unless its points say otherwise."""

import numpy as np

from kit.curves import arc, circle
from kit.shape import mesh
from kit.space import facing, unit


def loft(sections, material, closed=True, caps=True, smooth=40, uvs=None):
    """A skin over sections of equally many 3D points, facing outwards.

    `material` may be a function of (section, point) giving the quad that starts there its
    material, or None for a hole; the caps ask for point -1. `caps` may be a pair.
    """
    grid = np.asarray(sections, float)
    rows, columns = grid.shape[:2]
    cells = [(i, j) for i in range(rows - 1) for j in range(columns - (not closed))]
    faces = [(i * columns + j, i * columns + (j + 1) % columns,
              (i + 1) * columns + (j + 1) % columns, (i + 1) * columns + j) for i, j in cells]
    start, end = caps if isinstance(caps, tuple) else (caps, caps)
    if start:
        cells.append((0, -1))
        faces.append(range(columns - 1, -1, -1))
    if end:
        cells.append((rows - 1, -1))
        faces.append(range((rows - 1) * columns, rows * columns))
    if not hasattr(material, "tint"):
        material = [material(i, j) for i, j in cells]
    uvs = None if uvs is None else np.reshape(uvs, (-1, 2))
    return mesh(grid.reshape(-1, 3), faces, material, smooth, uvs, solid=True)


def extrude(outline, depth, material, bevel=0.0, smooth=None):
    """An (x, y) outline, concave or not, given a depth along z."""
    outline = np.asarray(outline, float)
    half = depth / 2
    layers = [(outline, -half), (outline, half)]
    if bevel:
        inner = _inset(outline, bevel)
        layers = [(inner, -half), (outline, bevel - half), (outline, half - bevel), (inner, half)]
    sections = [[(x, y, z) for x, y in points] for points, z in layers]
    return loft(sections, material, smooth=smooth or (50 if bevel else 40))


def box(size, material, bevel=0.0):
    """A box of size (x, y, z): 12 triangles, or 60 with a bevel."""
    x, y, b = size[0] / 2, size[1] / 2, bevel
    if not bevel:
        return extrude([(-x, -y), (x, -y), (x, y), (-x, y)], size[2], material)
    outline = [(b - x, -y), (x - b, -y), (x, b - y), (x, y - b),
               (x - b, y), (b - x, y), (-x, y - b), (-x, b - y)]
    return extrude(outline, size[2], material, bevel * 0.8)


def lathe(outline, material, sides=16, smooth=50, caps=False):
    """(radius, y) points turned about the y axis. `material` may be a function as in `loft`."""
    ring = circle(1, sides)
    sections = [[(r * x, y, r * z) for x, z in ring] for r, y in outline]
    return loft(sections, material, caps=caps, smooth=max(smooth, min(361 / sides, 61)))


def cylinder(radius, height, material, sides=12, bevel=0.0, top=None):
    """An upright cylinder, or a cone's frustum when `top` gives another radius."""
    top, half = radius if top is None else top, height / 2
    outline = [(radius, -half), (top, half)]
    if bevel:
        outline = [(radius - bevel, -half), (radius, bevel - half),
                   (top, half - bevel), (top - bevel, half)]
    return lathe(outline, material, sides, caps=(True, top > 0))


def rod(start, end, radius, material, sides=8, bevel=0.0, top=None):
    """A cylinder between two points."""
    start, end = np.asarray(start, float), np.asarray(end, float)
    upright = cylinder(radius, np.linalg.norm(end - start), material, sides, bevel, top)
    return upright.aimed(end - start).at(*(start + end) / 2)


def sphere(radius, material, sides=12):
    """A ball; scale it for an ellipsoid."""
    return lathe(arc(radius, -90, 90, sides // 2 + 1), material, sides, smooth=80)


def torus(radius, thickness, material, sides=20, ring_sides=6):
    """A ring lying flat, `thickness` being the radius of its section."""
    return lathe(arc(thickness, 0, 360, ring_sides + 1, (radius, 0)), material, sides, smooth=95)


def tube(path, radius, material, sides=8, caps=True, section=None, smooth=None):
    """A pipe along 3D points. `radius` may be a list; `section` replaces the unit circle."""
    path = np.asarray(path, float)
    legs = unit(np.diff(path, axis=0))
    tangents = unit(np.concatenate([legs[:1], legs[:-1] + legs[1:], legs[-1:]]))
    outline = circle(1, sides) if section is None else np.asarray(section, float)
    right = facing(tangents[0])[:, 0]
    sections = []
    for point, tangent, size in zip(path, tangents, np.broadcast_to(radius, len(path))):
        right = unit(right - tangent * (right @ tangent))
        sections.append(point + size * outline @ np.array([right, np.cross(tangent, right)]))
    smooth = smooth or (75 if section is None else 50)
    return loft(sections, material, caps=caps, smooth=smooth)


def _inset(outline, distance):
    following = np.roll(outline, -1, 0)
    edges = unit(following - outline)
    inward = edges[:, ::-1] * (-1, 1) * np.sign(np.cross(outline, following).sum())
    previous = np.roll(inward, 1, 0)
    mitre = np.maximum(1 + (inward * previous).sum(axis=1, keepdims=True), 0.5)
    return outline + (inward + previous) / mitre * distance
