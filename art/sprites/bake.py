#!/usr/bin/python3
"""Bakes the 2D art into assets/. Name sheets (`bake.py icons dials`) to bake only those."""

import importlib
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy
from PIL import Image
from scipy import ndimage

ASSETS = Path(__file__).resolve().parents[2] / "assets"
SHEETS = [
    "icons",
    "logo",
    "brands",
    "rewards",
    "badges",
    "dials",
    "albums",
    "help_slides",
    "key_art",
    "decals",
    "flags",
]


def bleed(image):
    """Gives clear pixels their nearest colour, so that filtering leaves no dark fringe."""
    pixels = numpy.array(image)
    clear = pixels[..., 3] < 8
    if clear.all():
        pixels[..., :3] = 255
    else:
        rows, columns = ndimage.distance_transform_edt(
            clear, return_distances=False, return_indices=True
        )
        pixels[..., :3] = pixels[rows, columns, :3]
    return Image.fromarray(pixels)


def save(picture):
    image = picture.render()
    opaque = image.getchannel("A").getextrema()[0] == 255
    target = ASSETS / f"{picture.path}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    (image.convert("RGB") if opaque else bleed(image)).save(target)


def main():
    for sheet in sys.argv[1:] or SHEETS:
        pictures = list(importlib.import_module(sheet).pictures())
        with ThreadPoolExecutor(4) as pool:
            list(pool.map(save, pictures))
        print(f"{sheet}: {len(pictures)} pictures")


if __name__ == "__main__":
    main()
