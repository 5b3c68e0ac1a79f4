"""Plays a list of notes on one General MIDI instrument, through FluidSynth."""

import struct
import subprocess
import tempfile
from collections import namedtuple
from pathlib import Path

import numpy as np

from dsp import RATE

SOUND_BANK = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS_PER_SECOND = 960
RING_OUT = 3

# Times are in seconds.
Note = namedtuple("Note", "start length pitch velocity")


def _variable_length(value):
    groups = [value & 0x7F]
    while value := value >> 7:
        groups.append(value & 0x7F | 0x80)
    return bytes(reversed(groups))


def _file(notes, program, channel, controls):
    events = [(0, bytes([0xC0 | channel, program]))]
    events += [(0, bytes([0xB0 | channel, *control])) for control in controls]
    for note in notes:
        events.append((note.start, bytes([0x90 | channel, note.pitch, note.velocity])))
        events.append((note.start + note.length, bytes([0x80 | channel, note.pitch, 0])))
    events.sort(key=lambda event: event[0])
    events.append((events[-1][0] + RING_OUT, b"\xff\x2f\x00"))
    track, now = b"", 0
    for seconds, message in events:
        tick = round(seconds * TICKS_PER_SECOND)
        track += _variable_length(tick - now) + message
        now = tick
    # A file without a tempo plays two beats a second.
    header = struct.pack(">4sIHHH", b"MThd", 6, 0, 1, TICKS_PER_SECOND // 2)
    return header + struct.pack(">4sI", b"MTrk", len(track)) + track


def play(notes, program, drums=False, pan=0, reverb=40):
    """The stereo sound of the notes. `pan` runs from -1 to 1, `reverb` from 0 to 127."""
    controls = [(10, round(64 + 63 * pan)), (91, reverb)]
    with tempfile.TemporaryDirectory() as folder:
        score, sound = Path(folder, "score.mid"), Path(folder, "sound.raw")
        score.write_bytes(_file(notes, program, 9 if drums else 0, controls))
        subprocess.run(
            [
                "fluidsynth",
                "-niq",
                "-r",
                str(RATE),
                "-C0",
                "-T",
                "raw",
                "-O",
                "float",
                "-o",
                "synth.dynamic-sample-loading=1",
                "-o",
                "synth.reverb.room-size=0.6",
                "-F",
                str(sound),
                SOUND_BANK,
                str(score),
            ],
            check=True,
            capture_output=True,
        )
        return np.fromfile(sound, np.float32).reshape(-1, 2)
