"""Bakes ambient occlusion into vertex colours."""

import numpy as np
from mathutils.bvhtree import BVHTree

from kit.shape import Shape, join
from kit.space import facing

GOLDEN_ANGLE = np.pi * (3 - np.sqrt(5))


def bake_occlusion(model):
    """Darkens each vertex of the model by how much of its sky is hidden."""
    if model.reach > 0:
        _bake(model, model, lambda shape: shape, model.occluder)


def _bake(model, node, to_model, surroundings, tree=None):
    def placed(shape):
        return to_model(node.place(shape))

    if tree is None or node.loose:
        surroundings = surroundings + placed(_fixed_shape(node))
        tree = _tree(surroundings)
    node.shape = node.shape.changed(lambda patch: dict(colours=patch.colours * _light(
        model, tree, placed(Shape([patch])).patches[0])))
    for child in node.children:
        _bake(model, child, placed, surroundings, tree)


def _fixed_shape(node):
    return node.shape + join(c.place(_fixed_shape(c)) for c in node.children if not c.loose)


def _tree(shape):
    vertices, triangles = [], []
    for patch in shape.patches:
        if patch.material.alpha_mode == "OPAQUE":
            triangles += (patch.triangles + len(vertices)).tolist()
            vertices += patch.positions.tolist()
    return BVHTree.FromPolygons(vertices, triangles, all_triangles=True)


def _hemisphere(count):
    """Cosine-weighted directions about +z, none grazing: those would hit the surface itself."""
    index = np.arange(count) + 0.5
    radius, angle = np.sqrt(index / count) * 0.95, index * GOLDEN_ANGLE
    return np.column_stack([radius * np.cos(angle), radius * np.sin(angle), np.sqrt(1 - radius**2)])


def _light(model, tree, patch):
    light = np.ones((len(patch.positions), 1))
    if patch.material.unlit or patch.material.alpha_mode == "BLEND":
        return light
    fan = _hemisphere(model.rays)
    origins = patch.positions + patch.normals * model.reach * 0.01
    for index, (origin, normal) in enumerate(zip(origins.tolist(), patch.normals)):
        rays = (fan @ facing(normal).T).tolist()
        hidden = sum(_blockage(model, tree, origin, ray) for ray in rays)
        light[index] = 1 - model.shade * hidden / model.rays
    return light


def _blockage(model, tree, origin, ray):
    distance = tree.ray_cast(origin, ray, model.reach)[3]
    distance = model.reach if distance is None else distance
    if model.ground is not None and ray[1] < 0:
        distance = min(distance, max(0, (model.ground - origin[1]) / ray[1]))
    return 1 - (distance / model.reach) ** 2
