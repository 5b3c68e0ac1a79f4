"""The engine's four loops on top of its firings, the starter, the wake and the horns.

The firings themselves are made by the game as it runs, from the revs, the load and the layout.
"""

import numpy as np

from dsp import (
    RATE,
    band,
    clock,
    curve,
    decay,
    gate,
    hertz,
    layer,
    noise,
    resonances,
    reverb,
    series,
    shaped,
    tone,
    unit,
    wander,
)

LOOP_SECONDS = 4

# A cross-plane V8 fires its two banks unevenly, which is where its burble comes from.
BANK_OF_FIRING = np.array([0, 1, 1, 0, 1, 0, 0, 1])
CYLINDER_STRENGTH = np.array([1.0, 0.72, 0.95, 0.8, 1.12, 0.68, 0.9, 0.84])
BANK_PIPES = [
    resonances((120, 2, 1.0), (310, 3, 0.9), (690, 4, 0.55), (1480, 3, 0.34), (3200, 2, 0.16)),
    resonances((150, 2, 0.6), (370, 3, 0.6), (820, 4, 0.4), (1750, 3, 0.24), (3900, 2, 0.1)),
]


def exhaust(rpm, pipe_scale=1.0):
    """Open headers, for a curve of engine speed. A whole number of cycles makes a loop."""
    chance = np.random.default_rng(8)
    seconds = len(rpm) / RATE
    firings = np.cumsum(rpm / 60 * 4) / RATE
    number = np.arange(round(firings[-1]))
    starts = np.searchsorted(firings, number + chance.normal(0.5, 0.025, len(number))) % len(rpm)
    strength = CYLINDER_STRENGTH[number % 8] * chance.normal(1, 0.14, len(number))
    total = np.zeros(len(rpm))
    for bank, pipe in enumerate(BANK_PIPES):
        pulses = np.zeros(len(rpm))
        pulses[starts] = strength * (BANK_OF_FIRING[number % 8] == bank)
        blowdown = unit(shaped(pulses, lambda f: 1 / (1 + 1j * f / 260)))
        total += shaped(pulses, lambda f, pipe=pipe: pipe(f / pipe_scale)) * 60
        total += blowdown * noise(seconds, 900, 6500, bank) * total.std() * 0.13
    return shaped(np.tanh(unit(total) * 0.9), band(35, 9000))


def revving(seconds, *rpm):
    """The engine through a run of speeds, swelling with them."""
    speed = curve(seconds, *rpm)
    return exhaust(speed, 0.75) * (speed / speed.max()) ** 0.3 * gate(seconds, 0.03, seconds * 0.3)


def _whine(pitch, harmonics, waver, seed):
    """A seamless tone: the drift averages zero, so a whole number of cycles still fits."""
    return tone(LOOP_SECONDS, pitch * (1 + waver * wander(LOOP_SECONDS, 9, seed)), harmonics)


def _shaft(pitch, depth):
    return 1 + depth * tone(LOOP_SECONDS, pitch)


def _starter():
    seconds = 0.62
    compression = np.sin(2 * np.pi * 9 * clock(seconds) ** 1.15)
    motor = tone(seconds, 190 + 34 * compression, (0.4, 0.5, 1, 0.3, 0.5, 0.3, 0.2, 0.2))
    grind = noise(seconds, 500, 3500) * 0.35 + noise(seconds, 60, 220) * (compression > 0.3) * 0.6
    cranking = (motor + grind) * (0.7 - 0.3 * compression) * gate(seconds, 0.03, 0.1)
    return layer(
        noise(0.04, 600, 4000) * decay(0.04) * 0.4,
        cranking * 0.22,
        (0.5, revving(1.3, 700, 3600, 3000, 2000, 1400, 1200, 1150)),
    )


def _wake():
    rush = noise(6, 250, 2400) * (1 + 0.3 * wander(6, 5, 1))
    spray = noise(6, 2500, 8000) * (0.45 + 0.25 * wander(6, 22, 2))
    return rush + spray + noise(6, 50, 180) * (0.7 + 0.5 * wander(6, 9, 3))


def _reed(seconds, pitch, bell=1500):
    """One trumpet of an air horn: it scoops up to pitch as the pressure builds."""
    scoop = pitch * (1 - 0.06 * np.exp(-clock(seconds) * 40))
    buzz = tone(seconds, scoop, [1 / n for n in range(1, 28)])
    flare = resonances((bell * 0.4, 1.5, 0.7), (bell, 2.5, 1), (bell * 1.9, 3, 0.5))
    return shaped(buzz, flare) * gate(seconds, 0.015, 0.05)


def _blast(seconds, notes, bell=1500):
    return sum(_reed(seconds, hertz(note), bell) for note in notes.split())


def _horns():
    klaxon = curve(0.95, 110, 170, 150, 250, 310, 325, 325, 300, 190)
    choir = sum(
        tone(1.3, hertz(note) * (1 + 0.005 * tone(1.3, 5 + i * 0.4)), (1, 0.6, 0.3, 0.1))
        for i, note in enumerate(("C5", "E5", "G5", "C6"))
    )
    siren = tone(0.2, curve(0.2, 500, 1500), (1, 0, 0.33, 0, 0.2)) * gate(0.2)
    return {
        "oem": series(0.24, [_blast(0.16, "G#4 C5", 2400), _blast(0.42, "G#4 C5", 2400)]),
        "diehard": _blast(1.0, "F3 G#3 C4", 1100),
        "viper": _reed(0.95, klaxon, 1700),
        "excelsior": series(
            0.13,
            [
                *(_blast(0.12, note) for note in ("F4", "A4", "C5", "A4", "D5")),
                _blast(0.55, "C5 F5"),
            ],
        ),
        "angel": choir * gate(1.3, 0.07, 0.6),
        "devil": np.tanh(3 * _blast(1.3, "D2 D3 G#3 D4", 800)),
        "cyber": series(
            0.2,
            [
                siren,
                siren,
                tone(0.5, curve(0.5, 1800, 600, 300), (1, 0.5, 0.3)) * gate(0.5, 0.01, 0.3),
            ],
        ),
    }


def loops():
    """Name: (seamless sound, loudness)."""
    hiss = noise(LOOP_SECONDS, 2500, 9000)
    gears = _whine(1150, (1, 0.35, 0.15), 0.004, 1) + 0.5 * _whine(775, (1, 0.3), 0.004, 2)
    blower = _whine(900, (1, 0.7, 0.45, 0.25, 0.15), 0.003, 3) * _shaft(150, 0.3)
    return {
        "engine_gearbox": (gears * _shaft(75, 0.35) + 0.3 * noise(LOOP_SECONDS, 400, 2200), -19),
        "engine_supercharger": (blower + 0.15 * hiss, -18),
        "engine_turbo": (_whine(3300, (1, 0.15), 0.006, 4) + 0.55 * hiss, -20),
        "engine_nos": (hiss * (1 + 0.2 * wander(LOOP_SECONDS, 30)), -20),
        "wake_loop": (_wake(), -17),
    }


def one_shots():
    """Name: (sound, loudness)."""
    horns = {f"horn_{brand}": (reverb(sound, 0.7, 0.18), -15) for brand, sound in _horns().items()}
    return horns | {"engine_start": (_starter(), -15)}
