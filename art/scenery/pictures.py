"""Painted pictures on flat panels, and packing them into one texture for each finish."""

import io
from dataclasses import replace

import numpy as np
from PIL import Image

from kit import Material, circle, mesh

printed = Material("printed", roughness=0.8)
cutout = Material("cutout", roughness=1.0, alpha_mode="MASK")
backlit = Material("backlit", unlit=True)
haze = Material("haze", unlit=True, alpha_mode="BLEND")

PACKED_FINISHES = {finish.name for finish in (printed, cutout, backlit, haze)}
GUTTER = 4  # pixels of repeated edge, so that neighbours do not bleed in


def picture(image, finish=printed, photo=False):
    """The finish with an image on it. A `photo` is stored as JPEG."""
    file = io.BytesIO()
    if photo:
        image.save(file, "JPEG", quality=90, subsampling=0)
    else:
        image.save(file, "PNG")
    return replace(finish, texture=file.getvalue())


def to_image(levels):
    """An image from an array of sRGB levels in 0..1."""
    return Image.fromarray(np.round(np.clip(levels, 0, 1) * 255).astype(np.uint8))


def srgb(colour):
    """The levels of "#rrggbb", for painting with arrays."""
    return np.array([int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)])


def panel(width, height, material):
    """A centred rectangle facing -z with the whole picture on it."""
    uvs = np.array([(0, 1), (0, 0), (1, 0), (1, 1)])
    corners = [((u - 0.5) * width, (0.5 - v) * height, 0) for u, v in uvs]
    return mesh(corners, [range(4)], material, uvs=uvs)


def round_panel(radius, material, sides=32):
    """A disc facing -z, cut from the middle of the picture."""
    ring = circle(1, sides)[::-1]
    return mesh([(x * radius, y * radius, 0) for x, y in ring], [range(sides)], material,
                uvs=ring * (0.5, -0.5) + 0.5)


def sheet(width, height, material, cell):
    """A panel divided into cells of about the given size, to carry light in its vertices."""
    columns, rows = (max(1, round(side / cell)) + 1 for side in (width, height))
    points = [(x, y, 0) for x in np.linspace(-width / 2, width / 2, columns)
              for y in np.linspace(-height / 2, height / 2, rows)]
    faces = [(i * rows + j, i * rows + j + 1, (i + 1) * rows + j + 1, (i + 1) * rows + j)
             for i in range(columns - 1) for j in range(rows - 1)]
    return mesh(points, faces, material)


def pack(model):
    """Moves the model's pictures into one atlas for each finish, which saves draw calls."""
    groups = {}
    for node in model.walk():
        for patch in node.shape.patches:
            if patch.material.texture and patch.material.name in PACKED_FINISHES:
                groups.setdefault(patch.material.name, {})[patch.material] = None
    homes = {}
    for materials in groups.values():
        homes.update(_atlas(list(materials)))

    def moved(patch):
        if patch.material not in homes:
            return {}
        material, offset, size = homes[patch.material]
        return dict(material=material, uvs=offset + patch.uvs * size)

    for node in model.walk():
        node.shape = node.shape.changed(moved).merged()
    return model


def _atlas(materials):
    """For each material: the shared material, and where its picture went in it."""
    mode = "RGB" if materials[0].alpha_mode == "OPAQUE" else "RGBA"
    tiles = [np.pad(np.array(Image.open(io.BytesIO(material.texture)).convert(mode)),
                    [(GUTTER, GUTTER), (GUTTER, GUTTER), (0, 0)], "edge") for material in materials]
    corners, size = _shelve([tile.shape[1::-1] for tile in tiles])
    atlas = Image.new(mode, size)
    for tile, corner in zip(tiles, corners):
        atlas.paste(Image.fromarray(tile), corner)
    shared = picture(atlas, materials[0], photo=mode == "RGB")
    return {material: (shared, (np.array(corner) + GUTTER) / size,
                       (np.array(tile.shape[1::-1]) - 2 * GUTTER) / size)
            for material, tile, corner in zip(materials, tiles, corners)}


def _shelve(sizes):
    """Lays rectangles out in rows, tallest first. Returns their corners and the size used."""
    width = max(max(w for w, _ in sizes), int(1.2 * np.sqrt(sum(w * h for w, h in sizes))))
    width += -width % 4
    corners = [None] * len(sizes)
    x = y = bottom = 0
    for index in sorted(range(len(sizes)), key=lambda i: -sizes[i][1]):
        if x + sizes[index][0] > width:
            x, y = 0, bottom
        corners[index] = (x, y)
        x, bottom = x + sizes[index][0], max(bottom, y + sizes[index][1])
    return corners, (width, bottom)
