#!/usr/bin/python3
"""Bakes the garage TV's clips into assets/video, and their sound into assets/sounds/sfx."""

import json
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy

ART = Path(__file__).resolve().parents[1]
sys.path += [str(ART / "sprites"), str(ART / "sound")]

import adverts
import arranger
import dsp
import master
import programmes
from songs import SONGS
from studio import HEIGHT, WIDTH
from svg import Picture

VIDEO = ART.parent / "assets" / "video"
FRAME_RATE = 12
LOUDNESS = -21
MUSIC_UNDER_EFFECTS = -19
STATIC_SECONDS = 0.75

LISTINGS = {
    "programs": {
        "drags": programmes.drags,
        "wrenching": programmes.wrenching,
        "weather": programmes.weather,
        "fishing": programmes.fishing,
    },
    "advertisements": {"ad_snake_oil": adverts.snake_oil, "ad_used_boats": adverts.used_boats},
}


def encode(name, frames, quality=7):
    """Writes raw RGB frames as Theora."""
    subprocess.run(
        [
            "ffmpeg",
            "-v",
            "error",
            "-y",
            "-f",
            "rawvideo",
            "-pix_fmt",
            "rgb24",
            "-s",
            f"{WIDTH}x{HEIGHT}",
            "-r",
            str(FRAME_RATE),
            "-i",
            "-",
            "-c:v",
            "libtheora",
            "-q:v",
            str(quality),
            "-g",
            "48",
            "-pix_fmt",
            "yuv420p",
            "-bitexact",
            str(VIDEO / f"{name}.ogv"),
        ],
        input=b"".join(frames),
        check=True,
    )


def soundtrack(clip):
    """The shots' sounds over the song, as a small loudspeaker would play them."""
    song = SONGS[clip.song]
    after_intro = dsp.frames(4 * 240 / song.tempo)
    parts = [
        master.levelled(arranger.perform(song).mean(axis=1)[after_intro:], MUSIC_UNDER_EFFECTS)
    ]
    start = 0
    for shot in clip.shots:
        if shot.sound is not None:
            parts.append((start, 0.5 * shot.sound))
        start += shot.seconds
    mixed = dsp.layer(*parts)[: dsp.frames(clip.seconds)]
    return dsp.shaped(mixed, dsp.band(130, 6000)) * dsp.gate(clip.seconds, 0.02, 0.6)


def bake_clip(name, clip):
    def draw(index):
        picture = Picture(name, WIDTH, HEIGHT, clip.frame(index / FRAME_RATE), 1)
        return picture.render().convert("RGB").tobytes()

    with ThreadPoolExecutor(4) as pool:
        encode(name, pool.map(draw, range(round(clip.seconds * FRAME_RATE))))
    master.write(f"sfx/tv_{name}", soundtrack(clip), LOUDNESS, quality=2)


def bake_static():
    chance = numpy.random.default_rng(1)
    count = round(STATIC_SECONDS * FRAME_RATE)

    def snow(index):
        grain = chance.uniform(30, 220, (HEIGHT // 2, WIDTH // 3)).repeat(2, 0).repeat(3, 1)
        hum_bar = 0.85 + 0.15 * numpy.sin(
            2 * numpy.pi * (numpy.arange(HEIGHT) / HEIGHT - index / count)
        )
        return (grain * hum_bar[:, None]).astype(numpy.uint8).repeat(3).tobytes()

    encode("static", map(snow, range(count)), quality=2)
    master.write("sfx/tv_static", dsp.noise(STATIC_SECONDS, 300, 6000), LOUDNESS - 8)


def main():
    VIDEO.mkdir(parents=True, exist_ok=True)
    listings = {"static": {"clip": "static", "title": "No Signal"}}
    for kind, makers in LISTINGS.items():
        for name, make in makers.items():
            clip = make()
            listings.setdefault(kind, []).append({"clip": name, "title": clip.title})
            if name in sys.argv[1:] or not sys.argv[1:]:
                bake_clip(name, clip)
    bake_static()
    (VIDEO / "listings.json").write_text(json.dumps(listings, indent=2) + "\n")


if __name__ == "__main__":
    main()
