"""The race number and sponsors' stickers on each quarter of a hull."""

import io

from PIL import Image, ImageDraw, ImageFont

from boats.surfaces import sheet
from kit import Material, steps
from kit.lettering import TITLE_FONT

SPONSORS = (("VIPER", "#12301a", "#5be36b"), ("DIEHARD", "#f2b01e", "#14161b"),
            ("CYBER", "#2b1650", "#22d3ee"), ("ANGEL", "#f4f7fb", "#b8871d"),
            ("DEVIL", "#d8141c", "#f4f7fb"))
PIXELS = (512, 64)
START, LENGTH = 0.14, 1.0


def on_quarters(bodies, number):
    """A strip just proud of the outermost flank at the stern, reading properly on both sides."""
    body = max((b for b in bodies if b.start <= START),
               key=lambda b: b.line("centre", START) + b.line("beam", START))
    material = Material("stickers", roughness=0.35, alpha_mode="MASK", texture=_picture(number))
    top = min(body.line("sheer", z) for z in (START, START + LENGTH)) - 0.035
    height = LENGTH * PIXELS[1] / PIXELS[0]
    shares = steps(0, 1, 6)
    grid = [[body.flank_point(START + LENGTH * u, top - height * v) + (0.005, 0, 0)
             for v in (0, 0.5, 1)] for u in shares]
    def strip(us):
        return sheet(grid, material, [[(u, v) for v in (0, 0.5, 1)] for u in us])
    return strip(shares) + strip(shares[::-1]).flipped()


def _picture(number):
    image = Image.new("RGBA", PIXELS, (20, 22, 27, 0))
    draw = ImageDraw.Draw(image)
    plates = [(str(number), "#f4f7fb", "#14161b"),
              *(SPONSORS[(number + i) % len(SPONSORS)] for i in range(3))]
    for index, (words, ground, ink) in enumerate(plates):
        left, margin = index * 128 + 6, 12 if index else 2
        draw.rounded_rectangle((left, margin, left + 116, PIXELS[1] - margin), 8, ground)
        font = ImageFont.truetype(TITLE_FONT, 36 if index else 60)
        draw.text((left + 58, 34), words, ink, font, anchor="mm")
    png = io.BytesIO()
    image.save(png, "PNG")
    return png.getvalue()
