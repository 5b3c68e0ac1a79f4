"""Sign writing: sponsors' banners, plain boards, neon and chequers."""

from functools import lru_cache

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from scenery.pictures import cutout, haze, picture, printed, srgb, to_image

TITLE_FONT = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"
RACING_FONT = "/usr/share/fonts/opentype/inter/Inter-BlackItalic.otf"

INK, NAVY, WHITE = "#0b1220", "#16264a", "#f4f7fb"
ORANGE, CYAN, GOLD, RED = "#ff6a1a", "#22c7e8", "#ffc531", "#d8232a"

# ground, lettering, stripes
BRANDS = {
    "KELVARA": (ORANGE, WHITE, INK),
    "VIPER": ("#12301b", "#6df24a", "#6df24a"),
    "ANGEL": (WHITE, "#1f74d6", GOLD),
    "DIEHARD": (GOLD, INK, INK),
    "EXCELSIOR": ("#1b49b8", WHITE, GOLD),
    "DEVIL": ("#c4141f", WHITE, INK),
    "CYBER": ("#2a1458", CYAN, "#ff3df0"),
}


def write(image, words, centre, room, colour, font=TITLE_FONT):
    """Letters the words as large as fits a (width, height) room."""
    left, top, right, bottom = ImageFont.truetype(font, 200).getbbox(words)
    face = ImageFont.truetype(font, int(200 * min(room[0] / (right - left),
                                                  room[1] / (bottom - top))))
    left, top, right, bottom = face.getbbox(words)
    corner = (centre[0] - (left + right) / 2, centre[1] - (top + bottom) / 2)
    ImageDraw.Draw(image).text(corner, words, colour, face)


@lru_cache(maxsize=None)
def banner(brand, finish=printed, width=512):
    """A sponsor's banner, four times as wide as high."""
    ground, lettering, stripes = BRANDS[brand]
    image = Image.new("RGB", (1024, 256), ground)
    draw = ImageDraw.Draw(image)
    for x, thickness in ((-30, 50), (40, 18), (916, 18), (954, 50)):
        draw.polygon([(x, 256), (x + 50, 0), (x + 50 + thickness, 0), (x + thickness, 256)],
                     stripes)
    write(image, brand, (512, 128), (740, 140), lettering, RACING_FONT)
    return picture(image.resize((width, width // 4), Image.LANCZOS), finish)


def outdoor_banner(index):
    """The sponsors in turn, in the finish that crowds use, so that both are one draw call."""
    return banner(list(BRANDS)[index % len(BRANDS)], cutout, 256)


@lru_cache(maxsize=None)
def board(words, size=(256, 128), ground=NAVY, lettering=WHITE, finish=printed, font=TITLE_FONT):
    """Words in a ruled border."""
    image = Image.new("RGB", size, ground)
    margin = min(size) // 16
    ImageDraw.Draw(image).rectangle([margin, margin, size[0] - margin - 1, size[1] - margin - 1],
                                    outline=lettering, width=max(1, margin // 2))
    write(image, words, (size[0] / 2, size[1] / 2), (size[0] * 0.8, size[1] * 0.58), lettering,
          font)
    return picture(image, finish)


@lru_cache(maxsize=None)
def chequer(columns, rows, finish=printed):
    """Black and white squares."""
    squares = np.indices((rows, columns)).sum(axis=0) % 2
    return picture(to_image(np.kron(0.06 + 0.9 * squares, np.ones((16, 16)))), finish)


@lru_cache(maxsize=None)
def neon(words, colour, font=RACING_FONT):
    """Glowing tubes with their halo, three times as wide as high."""
    letters = Image.new("L", (768, 256))
    write(letters, words, (384, 128), (620, 120), 255, font)
    outline = (np.array(letters.filter(ImageFilter.MaxFilter(5)), float)
               - np.array(letters.filter(ImageFilter.MinFilter(5)))) / 255
    core, near, far = (np.array(to_image(outline).filter(ImageFilter.GaussianBlur(radius))) / 255
                       for radius in (0.8, 5, 24))
    light = srgb(colour) + (1 - srgb(colour)) * core[..., None] * 0.8
    return picture(to_image(np.dstack([light, core + 0.9 * near + 1.3 * far])), haze)
