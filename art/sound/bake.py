#!/usr/bin/python3
"""Bakes the sounds and music into assets/sounds. Patterns (`bake.py 'fx_*'`) choose among them."""

import sys
from fnmatch import fnmatch

import ambience
import arranger
import effects
import engines
import master
from songs import SONGS

MUSIC_LOUDNESS = -19


def wanted(name):
    return any(fnmatch(name, pattern) for pattern in sys.argv[1:] or ["*"])


def main():
    # Short loops get the best quality, because any coding error at their seam repeats as a tick.
    batches = [
        (effects.one_shots() | engines.one_shots(), 4),
        (effects.loops() | engines.loops(), 8),
        (ambience.loops(), 1),
    ]
    for sounds, quality in batches:
        for name in filter(wanted, sounds):
            master.write(f"sfx/{name}", *sounds[name], quality)
    for name in filter(wanted, SONGS):
        master.write(f"music/{name}", arranger.perform(SONGS[name]), MUSIC_LOUDNESS, quality=2)


if __name__ == "__main__":
    main()
