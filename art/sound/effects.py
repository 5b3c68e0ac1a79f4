"""Interface, workshop and race effects. The tuned ones are all in C major, so any two agree."""

import numpy as np

from dsp import (
    curve,
    decay,
    folded,
    gate,
    hertz,
    layer,
    noise,
    reverb,
    series,
    struck,
    swept_noise,
    tone,
    wander,
)
from engines import revving

# Loudness by role, in decibels of full scale.
TICK, TOUCH, CUE, EVENT, BLAST = -35, -27, -22, -18, -13

GLASS = ((1, 1, 1), (2, 0.25, 0.6), (3.01, 0.12, 0.35), (5.4, 0.05, 0.15))
WOOD = ((1, 1, 1), (3.9, 0.25, 0.3), (9.2, 0.06, 0.12))
STEEL = ((1, 1, 1), (1.59, 0.7, 0.8), (2.32, 0.8, 0.6), (3.41, 0.5, 0.45), (4.87, 0.4, 0.3))


def chime(notes, step=0.07, ring=0.5, modes=GLASS):
    return series(step, [struck(ring, hertz(note), modes) for note in notes.split()])


def click(pitch, seconds=0.03):
    return struck(seconds, pitch, WOOD) + 0.2 * noise(seconds, pitch, 6000) * decay(seconds) ** 3


def thump(pitch=110, seconds=0.16):
    return tone(seconds, curve(seconds, pitch * 1.7, pitch, pitch * 0.8, pitch * 0.7)) * decay(
        seconds
    )


def clank(pitch, seconds=0.4):
    return layer(0.4 * struck(seconds, pitch, STEEL), 0.4 * noise(0.03, 800, 7000) * decay(0.03))


def beep(note, seconds, harmonics=(1, 0.1, 0.15)):
    return tone(seconds, hertz(note), harmonics) * gate(seconds, 0.004, seconds * 0.4)


def buzz(note, seconds):
    return beep(note, seconds, (1, 0.5, 0.6, 0.3, 0.3, 0.15, 0.1))


def whoosh(seconds, *centres):
    return swept_noise(seconds, *centres) * curve(seconds, 0, 0.5, 1, 0.45, 0.15, 0) ** 1.5


def brass(notes, seconds):
    """A soft, slightly detuned synthesiser chord."""
    harmonics = [0.8**n / n for n in range(1, 10)]
    voices = sum(
        tone(seconds, hertz(note) * detune, harmonics)
        for note in notes.split()
        for detune in (0.997, 1.003)
    )
    return 0.3 * voices * gate(seconds, 0.02, seconds * 0.6)


def scatter(seconds, count, make, seed=0):
    """Fading sounds at random times; `make` takes a random number from 0 to 1."""
    chance = np.random.default_rng(seed)
    return layer(
        *(
            (start * seconds, (1 - 0.8 * start) * make(chance.random()))
            for start in chance.random(count)
        )
    )


def coins(seconds, count):
    return 0.25 * scatter(seconds, count, lambda r: clank(2600 + 1400 * r, 0.14))


def ratchet(count, step, pitch=1900):
    return series(step, [clank(pitch * (1 + 0.04 * (i % 3)), 0.03) for i in range(count)])


def explosion():
    fireball = swept_noise(2.4, 1400, 260, 130, 90, 70, width=1.7) * decay(2.4, 0.004)
    blast = layer(1.3 * fireball, 2 * thump(52, 0.9), noise(0.15, 400, 7000) * decay(0.15))
    debris = 0.25 * scatter(1.3, 14, lambda r: clank(500 + 1900 * r, 0.2))
    return reverb(layer(np.tanh(blast), (0.25, debris), (0.5, 0.06 * whoosh(1.7, 3000, 1500))), 1.2)


def _air_wrench():
    speed = curve(0.6, 300, 820, 900, 860, 880, 520, 200)
    motor = tone(0.6, speed, (1, 0.5, 0.4, 0.3, 0.2)) + 0.6 * noise(0.6, 2000, 7000)
    return layer(0.16 * motor * gate(0.6, 0.02, 0.25), (0.1, ratchet(11, 0.028, 1100)))


def _record_scratch():
    speed = curve(0.42, 0.2, 1.6, 2.4, 0.3, 1.2, 3, 1.8, 0.1)
    groove = tone(0.42, 260 * speed, [1 / n**0.7 for n in range(1, 12)])
    return (groove + swept_noise(0.42, 400, 2400, 600, 3000, 400)) * speed * gate(0.42)


def _chest_open():
    creak = series(0.016, [0.25 * click(300 + 22 * i, 0.02) for i in range(16)])
    return reverb(
        layer(
            clank(700, 0.2),
            (0.06, creak),
            (0.1, 0.15 * whoosh(0.8, 600, 6000)),
            (0.3, 0.5 * chime("C5 E5 G5 C6 D6 E6 G6 C7", 0.055, 0.9)),
            (0.35, 0.5 * brass("C4 G4 E5", 1.1)),
            (0.5, coins(0.7, 14)),
        ),
        1,
    )


def _interface():
    return {
        "button": (click(620, 0.06), TOUCH),
        "toggle": (series(0.035, [0.6 * click(900), click(1250, 0.05)]), TOUCH),
        "key_down": (layer(click(520, 0.04), 0.5 * thump(180, 0.05)), TOUCH - 2),
        "key_up": (click(820), TOUCH - 4),
        "pluck": (chime("G5", ring=0.25, modes=WOOD), TOUCH),
        "beep": (beep("A5", 0.1), CUE - 2),
        "card": (layer(0.3 * whoosh(0.14, 1500, 4500), (0.1, 0.6 * click(700))), TOUCH),
        "card_update": (
            layer(0.2 * whoosh(0.16, 1200, 4000), (0.08, chime("E5 A5", 0.06, 0.2, WOOD))),
            TOUCH + 2,
        ),
        "whoosh_large": (whoosh(0.7, 250, 900, 2200, 700, 300), CUE),
        "confirm": (reverb(chime("G5 C6", 0.08, 0.4)), CUE),
        "error": (series(0.14, [buzz("E3", 0.1), buzz("C3", 0.2)]), CUE - 2),
        "notify": (reverb(chime("E6 C6 G6", 0.1, 0.6)), CUE),
    }


def _rewards():
    fanfare = series(
        0.12, [brass("G4", 0.11), brass("C5", 0.11), brass("E5", 0.11), brass("C4 E4 C5 G5", 0.9)]
    )
    return {
        "yes": (
            reverb(
                layer(
                    brass("G3 D4 B4", 0.14),
                    (0.15, brass("C4 G4 E5 C6", 0.7)),
                    (0.15, 0.4 * chime("C6 E6 G6 C7", 0.04)),
                )
            ),
            EVENT,
        ),
        "won": (reverb(layer(fanfare, (0.36, 0.4 * chime("E6 G6 C7", 0.08, 0.9))), 1), EVENT),
        "lost": (
            reverb(
                series(
                    0.24, [brass("G3 Eb4", 0.22), brass("F3 D4", 0.22), brass("C3 Eb3 C4", 0.9)]
                ),
                1,
            ),
            EVENT - 2,
        ),
        "level_up": (
            reverb(
                layer(
                    0.6 * chime("C5 E5 G5 C6 E6 G6 C7", 0.06, 0.8),
                    0.1 * whoosh(0.7, 500, 7000),
                    (0.36, brass("C4 G4 C5 E5", 1)),
                ),
                1,
            ),
            EVENT,
        ),
        "chirp_reward": (reverb(chime("C6 E6 G6 C7", 0.045, 0.35)), CUE),
        "cash_register": (
            layer(
                ratchet(3, 0.035, 900),
                0.5 * thump(),
                (0.12, 0.6 * chime("E7 C7", 0.012, 0.9)),
                (0.2, coins(0.3, 7)),
            ),
            CUE,
        ),
        "chest_enter": (
            reverb(
                layer(
                    0.2 * whoosh(0.4, 2500, 400),
                    (0.28, 1.5 * thump(70, 0.4)),
                    (0.28, click(170, 0.18)),
                    (0.31, coins(0.25, 6)),
                )
            ),
            EVENT,
        ),
        "chest_open": (_chest_open(), EVENT),
    }


def _workshop():
    rattle = series(0.09, [clank(2100 + 250 * (i % 2), 0.05) for i in range(3)])
    return {
        "metal": (reverb(layer(clank(520, 0.6), 0.7 * thump(), (0.09, 0.3 * clank(830)))), CUE),
        "metal_soft": (layer(0.6 * clank(760, 0.2), 0.5 * thump(150, 0.08)), TOUCH),
        "power_drill": (reverb(_air_wrench(), 0.4, 0.12), CUE),
        "screw": (layer(ratchet(6, 0.03), (0.24, ratchet(5, 0.028, 2200))), CUE - 3),
        "paint": (
            layer(rattle, (0.3, 0.13 * noise(0.55, 3000, 9000) * gate(0.55, 0.03, 0.2))),
            CUE - 3,
        ),
        "flag": (
            series(
                0.075,
                [
                    noise(0.12, 150, 2200, i) * decay(0.12, 0.015) * level
                    for i, level in enumerate((0.5, 1, 0.6, 0.8, 0.3))
                ],
            ),
            CUE - 2,
        ),
        "record_scratch": (_record_scratch(), CUE),
    }


def _race():
    flutter = 1 + 0.6 * tone(0.6, curve(0.6, 34, 16))
    return {
        "throttle": (revving(1, 1200, 4800, 5200, 3400, 2200, 1500, 1200), EVENT),
        "gear_change": (
            layer(0.5 * clank(1300, 0.05), (0.04, thump(120)), (0.04, clank(410, 0.16))),
            CUE + 2,
        ),
        "gear_stuck": (
            layer(ratchet(18, 0.017, 640), 0.14 * noise(0.33, 700, 4000) * gate(0.33)),
            CUE + 2,
        ),
        "shift_up": (
            series(0.05, [0.7 * click(420), layer(clank(980, 0.08), thump(170, 0.08))]),
            CUE - 2,
        ),
        "shift_down": (
            series(0.05, [0.7 * click(620), layer(clank(640, 0.08), thump(120, 0.08))]),
            CUE - 2,
        ),
        "turbo_release": (swept_noise(0.6, 5200, 3400, 2200) * flutter * decay(0.6, 0.01), CUE),
        "pop": (
            reverb(np.tanh(layer(2 * thump(95, 0.2), noise(0.14, 250, 4000) * decay(0.14)))),
            EVENT + 1,
        ),
        "explosion": (explosion(), BLAST),
        "prep": (reverb(beep("C5", 0.18)), EVENT - 2),
        "green": (reverb(beep("C6", 0.5) + 0.4 * beep("C5", 0.5)), EVENT),
        "red": (reverb(buzz("A2", 0.6) + buzz("Bb2", 0.6)), EVENT),
    }


def _toasts():
    """A toast's kind sets the notes that open it and the note that closes it."""
    tunes = {
        "notification": ("G5 C6", "C6"),
        "reward": ("E5 G5 C6", "E6"),
        "achievement": ("C5 G5 C6 E6", "G6"),
        "mission_complete": ("G5 C6 E6 G6", "C7"),
        "error": ("Eb4 C4", "C4"),
    }
    sounds = {"chirp_text": (click(1500, 0.014), TICK - 4)}
    for kind, (opening, closing) in tunes.items():
        sounds[f"chirp_start_{kind}"] = (chime(opening, 0.055, 0.25), TOUCH + 1)
        sounds[f"chirp_end_{kind}"] = (chime(closing, ring=0.18, modes=WOOD), TICK + 4)
    return sounds


def one_shots():
    """Name: (sound, loudness)."""
    sounds = _interface() | _rewards() | _workshop() | _race() | _toasts()
    return {f"fx_{name}": entry for name, entry in sounds.items()}


def loops():
    """The sounds of a bar filling. Name: (seamless sound, loudness)."""
    rising = folded(chime("C6 E6 G6 E6 " * 4, 0.0625, 0.12, WOOD), 1)
    counting = folded(series(0.0625, [clank(2600 + 170 * (i * 5 % 7), 0.1) for i in range(16)]), 1)
    return {
        "fx_fill_exp": (rising, TOUCH - 2),
        "fx_fill_cash": (counting * (1 + 0.2 * wander(1, 4)), TOUCH - 2),
    }
