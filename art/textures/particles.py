"""Bakes the particle, flare and shadow textures: straight alpha, white where they are tinted."""

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage, spatial

from fields import grid, noise, save, smoothstep


def save_white(name, alpha, shade=1.0):
    """Saves a grey picture whose border is clear, so that no quad shows its edge."""
    x, y = grid(alpha.shape[1], alpha.shape[0])
    border = smoothstep(1.0, 0.92, np.maximum(abs(x), abs(y)))
    save(f"particles/{name}", shade, shade, shade, np.clip(alpha, 0.0, 1.0) * border)


def drops(size, seed, count, spread, largest, stretch=1.0):
    """Round drops scattered about the centre, most of them small."""
    random = np.random.default_rng(seed)
    x, y = grid(size)
    alpha = np.zeros_like(x)
    for _ in range(count):
        angle, distance = random.uniform(0.0, 2.0 * np.pi), spread * random.random() ** 0.45
        radius = 1.3 / size + largest * random.random() ** 4
        away = np.hypot(x - distance * np.cos(angle), (y - distance * np.sin(angle)) / stretch)
        drop = smoothstep(radius + 1.5 / size, radius - 1.5 / size, away)
        alpha = np.maximum(alpha, drop * random.uniform(0.5, 1.0))
    return alpha


def relief(height, strength):
    """Shading of a height field that is lit from above."""
    slope = np.gradient(ndimage.gaussian_filter(height, 2.0), axis=0)
    return np.tanh(slope / slope.std() * 0.6) * strength


def spray():
    """A torn clump of white water that breaks into drops at its rim."""
    x, y = grid(256)
    lumps, grain = noise(x.shape, 1, 3, 40), noise(x.shape, 2, 20, 90, 0.6)
    body = 1.0 - np.hypot(x, y) / 0.78 + lumps * 0.16 + grain * 0.075
    alpha = smoothstep(0.0, 0.75, body) * smoothstep(1.0, 0.75, np.hypot(x, y))
    alpha = 1.0 - (1.0 - alpha) * (1.0 - drops(256, 3, 420, 0.93, 0.011))
    save_white("spray", alpha, 0.93 + relief(lumps, 0.06) + grain * 0.012)


def plume():
    """A sheet of water torn into streaks along its flight."""
    x, y = grid(256)
    streaks = noise(x.shape, 4, 5, 70, 1.1, stretch=(3.5, 1.0))
    grain = noise(x.shape, 5, 30, 100, 0.5, stretch=(1.8, 1.0))
    body = 1.0 - np.hypot(x, y) / 0.82 + streaks * 0.17 + grain * 0.06
    alpha = smoothstep(0.0, 0.8, body) * smoothstep(1.0, 0.75, np.hypot(x, y))
    alpha = 1.0 - (1.0 - alpha) * (1.0 - drops(256, 6, 300, 0.92, 0.008, stretch=2.0))
    save_white("plume", alpha, 0.94 + np.tanh(streaks) * 0.06)


def lace(size, seed, cells):
    """The tiling web that is left between bursting bubbles: 1 on a thread, 0 in a hole."""
    points = np.random.default_rng(seed).random((cells, 2))
    x, y = grid(size)
    u = x * 0.5 + noise(x.shape, seed + 1, 5, 24) * 0.016
    v = y * 0.5 + noise(x.shape, seed + 2, 5, 24) * 0.016
    nearest, _ = spatial.cKDTree(points, boxsize=1.0).query(np.stack([u % 1, v % 1], -1), k=2)
    return (nearest[..., 0] / nearest[..., 1]) ** 2


def froth(size, seed):
    """Tiling foam thickness, about 0 to 1."""
    web = lace(size, seed, 70) * 0.55 + lace(size, seed + 3, 420) * 0.4
    return web + noise((size, size), seed + 6, 3, 90, 1.1) * 0.14


def foam():
    """A patch of foam lying on the water."""
    x, y = grid(256)
    fade = smoothstep(1.0, 0.1, np.hypot(x, y) + noise(x.shape, 7, 2, 10) * 0.08)
    save_white("foam", smoothstep(0.55, 1.25, froth(256, 8) + fade * 0.65) * np.sqrt(fade))


def wake():
    """The churned strip behind a hull, with a crest along each side. It tiles lengthwise."""
    x, _ = grid(256)
    across = abs(x + noise(x.shape, 9, 1.5, 8) * 0.04)
    body = np.exp(-((across / 0.3) ** 2)) * 0.6 + np.exp(-(((across - 0.72) / 0.14) ** 2)) * 0.45
    streaks = noise(x.shape, 10, 6, 60, 1.0, stretch=(6.0, 1.0)) * 0.1
    alpha = smoothstep(0.4, 1.15, froth(256, 11) + body + streaks) * 0.88 + 0.1
    save("particles/wake", 1.0, 1.0, 1.0, alpha * smoothstep(0.96, 0.78, across))


def crest():
    """One wave crest running out from a hull: a broken line of white water. It tiles lengthwise."""
    x, _ = grid(128, 256)
    across = abs(x + noise(x.shape, 18, 1.5, 8) * 0.06)
    line = np.exp(-((across / 0.32) ** 2))
    breaks = noise(x.shape, 19, 3, 40, 1.0, stretch=(4.0, 1.0)) * 0.22
    alpha = smoothstep(0.35, 1.05, froth(256, 20)[:, ::2] * 0.55 + line * 0.85 + breaks)
    alpha = alpha * 0.7 + line * 0.3
    save("particles/crest", 1.0, 1.0, 1.0, alpha * line * smoothstep(0.98, 0.7, across))


def smoke():
    """A soft billow."""
    x, y = grid(128)
    billows = abs(noise(x.shape, 12, 2, 7)) * 0.7 + abs(noise(x.shape, 13, 6, 22)) * 0.3
    body = 0.82 - np.hypot(x, y) + billows * 0.2
    alpha = smoothstep(0.05, 0.7, body) * smoothstep(1.0, 0.7, np.hypot(x, y))
    save_white("smoke", alpha, 0.8 + relief(body, 0.18))


def flame():
    """A ball of licking flame, brightest where it is thickest."""
    x, y = grid(128)
    warp_x, warp_y = noise(x.shape, 14, 2, 14) * 0.12, noise(x.shape, 15, 2, 14) * 0.12
    folds = 1.0 - np.tanh(abs(noise(x.shape, 16, 3, 16)))
    body = smoothstep(0.85, 0.1, np.hypot(x + warp_x, y + warp_y)) * (0.62 + folds * 0.38)
    alpha = smoothstep(0.05, 0.55, body) * smoothstep(1.0, 0.75, np.hypot(x, y))
    save("particles/flame", 1.0, 0.62 + body * 0.38, 0.3 + body**2 * 0.7, alpha)


def lights():
    """The shapes that are added to the picture: glow, ring, streak, star and flare."""
    x, y = grid(128)
    radius = np.hypot(x, y)
    rim = smoothstep(1.0, 0.5, radius)
    save_white("glow", (np.exp(-radius * 3.6) * 0.7 + np.exp(-((radius / 0.2) ** 2)) * 0.6) * rim)
    save_white("streak", np.exp(-((x / 0.42) ** 2)) * smoothstep(1.0, 0.2, abs(y)))
    cross = np.exp(-abs(x) * 30 - abs(y) * 2.8) + np.exp(-abs(y) * 30 - abs(x) * 2.8)
    save_white("star", (cross * 1.5 + np.exp(-radius * 6.5) * 1.2) * rim)

    x, y = grid(256)
    radius, turn = np.hypot(x, y), np.arctan2(y, x) / (2.0 * np.pi) % 1.0
    save_white("ring", smoothstep(0.92, 0.88, radius) * np.exp(np.minimum(radius - 0.87, 0) * 13))
    rays = np.maximum(noise((1024,), 17, 7, 40, 0.4), 0.0)[(turn * 1023).astype(int)]
    glare = np.exp(-radius * 4.2) * (0.75 + rays * 0.22) + np.exp(-((radius / 0.11) ** 2))
    ghost = smoothstep(0.9, 0.8, radius) * (0.45 + 0.55 * radius**3)
    save("particles/flare", 1.0, 1.0, 1.0, np.hstack([glare * smoothstep(1.0, 0.45, radius), ghost]))


def banknote():
    """A green note with a frame, corner seals and a dollar sign."""
    paper, ink = (186, 226, 176, 255), (30, 112, 66, 255)
    picture = Image.new("RGBA", (512, 256), paper[:3] + (0,))
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle((8, 8, 504, 248), 10, fill=paper)
    draw.rounded_rectangle((28, 28, 484, 228), 14, fill=(112, 192, 126, 255), outline=ink, width=9)
    for x in (100, 412):
        draw.ellipse((x - 30, 98, x + 30, 158), fill=paper, outline=ink, width=8)
    draw.ellipse((172, 36, 340, 220), fill=ink)
    draw.arc((222, 76, 290, 135), 90, 340, fill=paper, width=15)
    draw.arc((222, 120, 290, 180), 270, 160, fill=paper, width=15)
    draw.line((256, 58, 256, 198), fill=paper, width=9)
    pixels = np.asarray(picture.resize((128, 64), Image.LANCZOS)) / 255.0
    save("particles/banknote", *np.moveaxis(pixels, -1, 0))


def contact_shadow():
    """A rounded rectangle that darkens towards its middle."""
    x, y = grid(64)
    save_white("shadow", smoothstep(1.0, 0.3, (abs(x) ** 3 + abs(y) ** 3) ** (1 / 3)))


def main():
    """Bakes them all."""
    for bake in (spray, plume, foam, wake, crest, smoke, flame, lights, banknote, contact_shadow):
        bake()
