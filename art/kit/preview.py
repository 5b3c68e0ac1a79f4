"""A quick studio picture of a shape, for checking form while modelling. Needs a display."""

import bpy
import numpy as np
from mathutils import Vector

from kit.material import linear
from kit.space import rotation


def draw(shape, path, yaw=35, pitch=20, size=(640, 400), zoom=1.0):
    """Draws the whole shape from `yaw` degrees right of its nose and `pitch` degrees above."""
    for leftover in list(bpy.data.objects):
        bpy.data.objects.remove(leftover)
    scene = bpy.context.scene
    for patch in shape.merged().patches:
        scene.collection.objects.link(_object(patch))
    scene.camera = _camera(shape, rotation(-pitch, yaw), size[0] / size[1], zoom)
    scene.collection.objects.link(scene.camera)
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.filepath = str(path)
    scene.view_settings.view_transform, scene.view_settings.exposure = "Standard", 0.7
    scene.world.color = (0.16, 0.2, 0.25)
    scene.display.render_aa = "FXAA"
    scene.display.shading.color_type = "VERTEX"
    scene.display.shading.show_backface_culling = True
    bpy.ops.render.render(write_still=True)


def _to_blender(points):
    return np.asarray(points)[..., [0, 2, 1]] * (-1, -1, 1)


def _object(patch):
    data = bpy.data.meshes.new("preview")
    data.from_pydata(_to_blender(patch.positions).tolist(), [], patch.triangles[:, ::-1].tolist())
    data.polygons.foreach_set("use_smooth", [True] * len(data.polygons))
    data.use_auto_smooth = True
    data.normals_split_custom_set_from_vertices(_to_blender(patch.normals).tolist())
    colours = np.ones((len(patch.colours), 4))
    colours[:, :3] = patch.colours * linear(patch.material.colour)
    layer = data.color_attributes.new("colour", "FLOAT_COLOR", "POINT")
    layer.data.foreach_set("color", colours.ravel())
    data.color_attributes.active_color = layer
    return bpy.data.objects.new("preview", data)


def _camera(shape, turn, aspect, zoom):
    seen = np.concatenate([patch.positions for patch in shape.patches]) @ turn
    low, high = seen.min(axis=0), seen.max(axis=0)
    width, height, depth = high - low
    camera = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
    camera.data.type, camera.data.clip_end = "ORTHO", 2 * depth + 2
    camera.data.ortho_scale = 1.06 * max(width, height * aspect) / zoom
    camera.location = _to_blender(turn @ ((low + high) / 2 + (0, 0, depth + 1)))
    camera.rotation_euler = Vector(_to_blender(turn[:, 2])).to_track_quat("Z", "Y").to_euler()
    return camera
