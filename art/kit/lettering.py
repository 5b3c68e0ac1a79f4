"""Text as geometry."""

import bpy

from kit.shape import mesh

TITLE_FONT = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"


def text(words, height, material, depth=0.0, font=TITLE_FONT, detail=2):
    """Centred lettering in the xy plane, `height` tall overall, read looking along +z."""
    curve = bpy.data.curves.new("text", "FONT")
    curve.body, curve.align_x, curve.resolution_u = words, "CENTER", detail
    curve.font = bpy.data.fonts.load(font, check_existing=True)
    curve.extrude = 0.5 if depth else 0.0
    holder = bpy.data.objects.new("text", curve)
    outline = holder.to_mesh()
    letters = mesh([vertex.co[:] for vertex in outline.vertices],
                   [polygon.vertices[:] for polygon in outline.polygons], material)
    bpy.data.objects.remove(holder)
    low, high = letters.bounds()
    scale = height / (high[1] - low[1])
    return letters.at(*-(low + high) / 2).scaled(scale, scale, -(depth or scale))
