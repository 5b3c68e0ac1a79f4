"""Measures loudness, sets levels and writes Ogg Vorbis files."""

import subprocess
from pathlib import Path

import numpy as np
from scipy import ndimage, signal

from dsp import RATE, frames

SOUNDS = Path(__file__).resolve().parents[2] / "assets" / "sounds"
CEILING = 0.75  # leaves room for the encoder's overshoot
RAW_FLOATS = ["-t", "f32", "-r", str(RATE)]


def _weighted_power(sound):
    """Power per frame, weighted roughly as the ear hears: less rumble, more presence."""
    channels = sound.reshape(len(sound), -1)
    body = signal.sosfilt(signal.butter(2, 60, "high", fs=RATE, output="sos"), channels, axis=0)
    presence = signal.sosfilt(signal.butter(1, 1700, "high", fs=RATE, output="sos"), body, axis=0)
    return ((body + 0.58 * presence) ** 2).sum(axis=1)


def loudness(sound):
    """Decibels of full scale over 200 ms windows, leaving out the quiet ones."""
    padded = np.pad(_weighted_power(sound), frames(0.1))
    windows = ndimage.uniform_filter1d(padded, frames(0.2), mode="constant")
    return 10 * np.log10(windows[windows > windows.max() * 0.05].mean()) - 0.7


def levelled(sound, decibels):
    return sound * 10 ** ((decibels - loudness(sound)) / 20)


def limited(sound):
    """Ducks smoothly round any peak above the ceiling."""
    peaks = np.abs(sound).reshape(len(sound), -1).max(axis=1)
    span = frames(0.012)
    gain = ndimage.minimum_filter1d(CEILING / np.maximum(peaks, CEILING), 2 * span, mode="wrap")
    return (sound.T * ndimage.uniform_filter1d(gain, span, mode="wrap")).T


def write(name, sound, decibels, quality=4):
    """Writes assets/sounds/<name>.ogg at the given loudness."""
    target = SOUNDS / f"{name}.ogg"
    target.parent.mkdir(parents=True, exist_ok=True)
    samples = limited(levelled(sound, decibels)).astype(np.float32)
    subprocess.run(
        [
            "sox",
            "-R",
            *RAW_FLOATS,
            "-c",
            str(samples.ndim),
            "-",
            "-C",
            str(quality),
            "--comment",
            "",
            str(target),
        ],
        input=samples.tobytes(),
        check=True,
    )


def read(path):
    """Decodes a file to (frames, channels)."""
    channels = int(subprocess.check_output(["soxi", "-c", str(path)]))
    raw = subprocess.check_output(["sox", str(path), *RAW_FLOATS, "-"])
    return np.frombuffer(raw, np.float32).reshape(-1, channels)
