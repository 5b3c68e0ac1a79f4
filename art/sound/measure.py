#!/usr/bin/python3
"""Prints the length, loudness and peak of each baked sound; fails on clipping or on a click."""

import sys

import numpy as np

import master
from dsp import RATE


def seam_ratio(sound):
    """The step from the last frame to the first, against the largest steps elsewhere.

    A loop should have no unusual step there, and a one-shot should start and end in silence.
    """
    steps = np.abs(np.diff(sound, axis=0))
    return np.abs(sound[0] - sound[-1]).max() / np.percentile(steps, 99.9)


def main():
    faulty = []
    for path in sorted(master.SOUNDS.glob("*/*.ogg")):
        sound = master.read(path)
        peak, seam = np.abs(sound).max(), seam_ratio(sound)
        print(
            f"{path.stem:32} {len(sound) / RATE:6.2f} s {master.loudness(sound):6.1f} dB"
            f"  peak {peak:.2f}  seam {seam:.2f}"
        )
        if peak >= 0.99 or seam > 1:
            faulty.append(path.stem)
    if faulty:
        sys.exit("clipped or clicking: " + ", ".join(faulty))


if __name__ == "__main__":
    main()
