"""The pulleys and belts on the front of the engine. z = 0 is the block's front face."""

import io

import numpy as np
from mathutils.geometry import convex_hull_2d
from PIL import Image

from engines import layout as size
from engines.brands import DARK, polished
from engines.hardware import along_z, disc, part, spot
from engines.top_end import SPROCKET_DEPTH, SPROCKET_RADIUS
from kit import Material, circle, lathe, loft
from kit.space import unit

BLOWER_BELT_Z, BLOWER_BELT_WIDTH = 0.115, 0.06
BLOWER_DRIVE_RADIUS = 0.062
PUMP_BELT_Z = 0.056
THICKNESS = 0.006
TEXTURE_REPEAT = 0.16  # metres of belt


def belt(pulleys, z, width, material):
    """A band around pulleys given as ((x, y), radius)."""
    rims = np.concatenate([circle(radius, 14, centre) for centre, radius in pulleys])
    path = rims[convex_hull_2d(rims.tolist())]
    across = unit(np.roll(path, -1, 0) - path) + unit(path - np.roll(path, 1, 0))
    outward = unit(across)[:, ::-1] * (1, -1)
    outward *= np.sign((outward * (path - path.mean(axis=0))).sum())
    path, outward = (np.concatenate([points, points[:1]]) for points in (path, outward))
    run = np.cumsum([0, *np.linalg.norm(np.diff(path, axis=0), axis=1)]) / TEXTURE_REPEAT
    corners = ((0, -0.5), (1, -0.5), (1, 0.5), (0, 0.5))
    sections = [[(*(point + normal * THICKNESS * lift), z + width * side) for lift, side in corners]
                for point, normal in zip(path, outward)]
    uvs = [[(side + 0.5, v) for _, side in corners] for v in run]
    return loft(sections, material, caps=False, smooth=60, uvs=uvs)


def pulley(radius, width, material):
    """A flanged, dished and drilled wheel on the z axis."""
    half = width / 2 + 0.004
    outline = [(0, -half), (radius + 0.007, -half), (radius, 0.004 - half), (radius, half - 0.004),
               (radius + 0.007, half), (radius * 0.84, half), (radius * 0.78, half - 0.008),
               (radius * 0.25, half - 0.008), (radius * 0.22, half + 0.004), (0, half + 0.004)]
    holes = spot(radius * 0.16, material(DARK), 6).at(radius * 0.52, 0, half - 0.0074)
    return along_z(lathe(outline, material, 14, smooth=35)) + holes.around(5, "z")


def crank_pulley():
    """The damper, and the drive pulley of a blower ahead of it."""
    body = polished.slot(0)
    return part(disc(0.034, 0, 0.09, body, 10) + disc(0.07, 0.04, 0.072, body, 14)
                + pulley(BLOWER_DRIVE_RADIUS, BLOWER_BELT_WIDTH, body).at(z=BLOWER_BELT_Z))


def pump_pulley():
    """On the nose of the block's pump."""
    body = polished.slot(0)
    return part(disc(0.012, 0, 0.05, body, 6) + pulley(0.042, 0.018, body).at(z=PUMP_BELT_Z))


def pump_belt():
    """From the damper to the pump."""
    return part(belt([((0, 0), 0.07), (size.PUMP, 0.042)], PUMP_BELT_Z, 0.018, _ribbed_rubber()))


def cam_belt(side):
    """From the crank over both cams of a bank. The two belts share the crank side by side."""
    cams = [(size.on_bank(across, size.HEAD_TOP)[:2], SPROCKET_RADIUS)
            for across in size.CAM_OFFSETS]
    z = 0.006 + SPROCKET_DEPTH / 2 + 0.001 * side
    shape = belt([((0, 0), 0.035 + 0.001 * side), *cams], z, 0.018, _ribbed_rubber())
    return part(shape if side > 0 else shape.flipped())


def _ribbed_rubber():
    shades = np.tile(np.repeat([34, 62], 4), 8).astype(np.uint8)
    shades[:4] = 170  # one bright mark shows the belt running
    png = io.BytesIO()
    Image.fromarray(np.tile(shades[:, None, None], (1, 4, 3))).save(png, "PNG")
    return Material("belt", roughness=0.7, texture=png.getvalue()).slot(0)
