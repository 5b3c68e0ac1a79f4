"""The four places, as seamless stereo beds with a few events scattered over them."""

import numpy as np

from dsp import (
    band,
    curve,
    decay,
    folded,
    gate,
    hertz,
    layer,
    noise,
    reverb,
    series,
    shaped,
    tone,
    wander,
)
from effects import clank, ratchet
from engines import revving

SECONDS = 24
LOUDNESS = -30


def _swell(low, high, speed, seed):
    return noise(SECONDS, low, high, seed) * (1 + 0.85 * wander(SECONDS, speed, seed)) ** 2


def _scene(bed, events):
    """`bed(seed)` makes one channel; events are (start, pan from 0 to 1, sound)."""
    channels = []
    for side in (0, 1):
        heard = layer(
            *((start, sound * np.sqrt(pan if side else 1 - pan)) for start, pan, sound in events)
        )
        channels.append(bed(side) + folded(heard, SECONDS))
    return np.column_stack(channels)


def _distant(sound, level):
    return level * reverb(
        shaped(layer(sound, np.zeros(len(sound) + 2000)), band(120, 2200)), 1.4, 0.8
    )


def _birdsong(pitch, count):
    chirp = tone(0.09, curve(0.09, pitch, pitch * 1.35, pitch * 0.9)) * gate(0.09, 0.02, 0.04)
    return reverb(series(0.13, [chirp] * count), 0.8, 0.4)


def _garage():
    hum = tone(SECONDS, 60, (0.3, 0.5, 0.12, 0.1))
    return _scene(
        lambda side: 0.3 * hum
        + 0.5 * noise(SECONDS, 50, 320, side)
        + 0.08 * _swell(400, 1800, 0.3, side),
        [
            (3, 0.2, _distant(ratchet(9, 0.04), 2)),
            (9.5, 0.8, _distant(clank(620), 2)),
            (14, 0.6, _distant(revving(4, 1100, 1500, 2600, 1800, 1100), 0.5)),
            (20.5, 0.3, _distant(clank(910), 1.2)),
        ],
    )


def _lake():
    def bed(side):
        lapping = _swell(250, 1500, 1.1, side) + 0.25 * _swell(1500, 6000, 2.5, side + 2)
        return 0.4 * lapping + 0.3 * _swell(70, 380, 0.2, side + 4)

    return _scene(
        bed,
        [
            (2, 0.15, 0.4 * _birdsong(3100, 3)),
            (11, 0.9, 0.3 * _birdsong(3900, 5)),
            (19, 0.3, 0.3 * _birdsong(2700, 2)),
            (12, 0.7, _distant(revving(7, 1500, 3000, 5600, 6400, 4200, 2000), 0.55)),
        ],
    )


def _prep():
    fan = 1 + 0.15 * tone(SECONDS, 11)
    air_line = noise(0.9, 2000, 7000) * decay(0.9, 0.02)
    return _scene(
        lambda side: 0.5 * noise(SECONDS, 80, 700, side) * fan
        + 0.1 * tone(SECONDS, 120, (1, 0.3, 0.2)),
        [
            (5, 0.85, _distant(air_line, 1.5)),
            (12, 0.25, _distant(ratchet(14, 0.03, 1100), 2)),
            (18, 0.6, _distant(clank(1250), 1.2)),
        ],
    )


def _world():
    def bed(side):
        # Pitches are rounded so that a whole number of cycles fits the loop.
        drone = sum(
            tone(SECONDS, round(hertz(note)) + side / 4) * wander(SECONDS, 0.15, i)
            for i, note in enumerate(("C3", "G3", "D4"))
        )
        return 0.5 * _swell(120, 600, 0.18, side) + 0.12 * _swell(700, 2400, 0.25, 5) + 0.08 * drone

    return np.column_stack([bed(0), bed(1)])


def loops():
    """Name: (seamless sound, loudness)."""
    places = {"garage": _garage, "lake": _lake, "prep": _prep, "world": _world}
    return {f"amb_{name}": (make(), LOUDNESS) for name, make in places.items()}
