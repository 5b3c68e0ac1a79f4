"""The bands that play the songs: who is in each, and the figure that each player repeats.

A figure is one bar of sixteenths: `.` rests and `-` holds. `x` is the whole chord, `p` its root and
fifth; `1 3 5 7 8` are single chord tones, and `>` leads a semitone up into the next bar's root.
For drums `x` is a hit and `o` a soft one. A pair of figures is (verse, chorus).
"""

from dataclasses import dataclass

KICK, RIM, SNARE, CLAP, HAT, OPEN_HAT, CRASH, RIDE, TAMBOURINE = 36, 37, 38, 39, 42, 46, 49, 51, 54
CONGA_HIGH, CONGA_LOW, SHAKER = 62, 64, 70

# General MIDI programs, counted from 0.
PIANO, ELECTRIC_PIANO, CLAVINET, VIBRAPHONE, ORGAN, ROCK_ORGAN, HARMONICA = 0, 4, 7, 11, 16, 18, 22
STEEL_GUITAR, JAZZ_GUITAR, CLEAN_GUITAR, MUTED_GUITAR, OVERDRIVE, DISTORTION = (
    25,
    26,
    27,
    28,
    29,
    30,
)
UPRIGHT_BASS, FINGER_BASS, PICK_BASS, SLAP_BASS, SYNTH_BASS = 32, 33, 34, 36, 38
STRINGS, SYNTH_STRINGS, TRUMPET, BRASS, SYNTH_BRASS, TENOR_SAX, FLUTE = 48, 50, 56, 61, 62, 66, 73
SQUARE_LEAD, SAW_LEAD, WARM_PAD, POLYSYNTH = 80, 81, 89, 90
STANDARD_KIT, ROOM_KIT, POWER_KIT, ELECTRONIC_KIT, JAZZ_KIT = 0, 8, 16, 24, 32


@dataclass
class Player:
    """One accompanist. `floor` is the lowest MIDI note used; `level` is in decibels."""

    program: int
    floor: int
    figures: tuple
    level: float
    pan: float = 0


@dataclass
class Band:
    """A rhythm section, and the instruments that take the verse's and the chorus's tune."""

    kit: int
    beats: tuple
    bass: Player
    harmony: list
    leads: tuple
    swing: float = 0


HELD = "x---------------"


def _bass(program, verse, chorus):
    return Player(program, 28, (verse, chorus), -2)


SURF = Band(
    ROOM_KIT,
    (
        {KICK: "x.......x.x.....", SNARE: "....x.o.....x...", HAT: "x.o.x.o.x.o.x.o."},
        {
            KICK: "x.....x.x.......",
            SNARE: "....x.......x...",
            RIDE: "x.o.x.o.x.o.x.o.",
            TAMBOURINE: "....o.......o...",
        },
    ),
    _bass(PICK_BASS, "1---.-1-5---8-5-", "1-1-3-3-5-5-8->-"),
    [
        Player(STEEL_GUITAR, 52, ("x---x-x---x-x-x-", "x-x-x-x---x-x-x-"), -6, -0.5),
        Player(ORGAN, 57, ("", HELD), -10, 0.5),
    ],
    (CLEAN_GUITAR, OVERDRIVE),
)

PORCH = Band(
    STANDARD_KIT,
    (
        {KICK: "x.....o.x.......", RIM: "....x.......x...", SHAKER: "x.ooo.oox.ooo.oo"},
        {KICK: "x.....o.x.o.....", SNARE: "....o.......o...", HAT: "x.o.x.o.x.o.x.o."},
    ),
    _bass(FINGER_BASS, "1-----1-5-----5-", "1-----1-5---3->-"),
    [
        Player(STEEL_GUITAR, 48, ("1-5-8-5-3-5-8-5-", "x---x-x---x-x---"), -6, -0.45),
        Player(ELECTRIC_PIANO, 55, (HELD, "x-----x---------"), -9, 0.45),
    ],
    (JAZZ_GUITAR, HARMONICA),
    swing=0.15,
)

HIGHWAY = Band(
    ROOM_KIT,
    (
        {KICK: "x.....x.x.......", SNARE: "....x.......x...", HAT: "x.o.x.o.x.o.x.o."},
        {KICK: "x.....x.x.x.....", SNARE: "....x.......x...", RIDE: "x.o.x.o.x.o.x.o."},
    ),
    _bass(FINGER_BASS, "1-1-1-1-1-1-1-5-", "1-1-1-1-5-5-8-5-"),
    [
        Player(CLEAN_GUITAR, 52, ("1-5-8-3-5-8-3-5-", "x-----x-----x---"), -7, 0.5),
        Player(STRINGS, 55, ("", HELD), -9, -0.4),
    ],
    (PIANO, OVERDRIVE),
)

FUNK = Band(
    STANDARD_KIT,
    (
        {
            KICK: "x..x..x...x.....",
            SNARE: "....x..o.o..x...",
            HAT: "xoxoxoxoxoxoxo..",
            OPEN_HAT: "..............o.",
        },
        {
            KICK: "x.....x.x..x....",
            SNARE: "....x.......x..o",
            HAT: "x.o.x.o.x.o.x.o.",
            TAMBOURINE: "..o...o...o...o.",
        },
    ),
    _bass(SLAP_BASS, "1-.1..8..7-.5->-", "1-.8..1-5-.7-.8."),
    [
        Player(CLAVINET, 52, ("..x..x..x.x..x..", "x..x..x...x..x.."), -8, -0.5),
        Player(ORGAN, 57, ("", "x-----x---------"), -10, 0.5),
    ],
    (TENOR_SAX, BRASS),
    swing=0.14,
)

LOUNGE = Band(
    JAZZ_KIT,
    (
        {KICK: "x.....o.x.....o.", RIM: "x.....x.....x...", SHAKER: "x.o.x.o.x.o.x.o."},
        {
            KICK: "x.....o.x.....o.",
            RIM: "....x.....x.....",
            RIDE: "o.o.o.o.o.o.o.o.",
            CONGA_HIGH: "....o.......o...",
            CONGA_LOW: "......o.......o.",
        },
    ),
    _bass(UPRIGHT_BASS, "1-----5-5-----1-", "1-----5-8---5->-"),
    [
        Player(ELECTRIC_PIANO, 53, ("x--...x--...x---", "x---x-....x-----"), -6, -0.35),
        Player(STRINGS, 60, ("", HELD), -13, 0.4),
    ],
    (VIBRAPHONE, FLUTE),
)

SYNTH = Band(
    ELECTRONIC_KIT,
    (
        {KICK: "x...x...x...x...", CLAP: "....o.......o...", HAT: "..x...x...x...x."},
        {
            KICK: "x...x...x...x...",
            SNARE: "....x.......x...",
            HAT: "oo.ooo.ooo.ooo.o",
            OPEN_HAT: "..o...o...o...o.",
        },
    ),
    _bass(SYNTH_BASS, "1-1-1-1-1-1-1-8-", "1.181.181.181.58"),
    [
        Player(POLYSYNTH, 57, ("1.5.8.5.3.5.8.5.", "1358135813581358"), -9, 0.5),
        Player(SYNTH_STRINGS, 53, (HELD, HELD), -8, -0.4),
    ],
    (SQUARE_LEAD, SAW_LEAD),
)

DRIFT = Band(
    ELECTRONIC_KIT,
    (
        {KICK: "x.........x.....", CLAP: "........o.......", HAT: "o.o.o.o.o.o.o.oo"},
        {KICK: "x.....x...x.....", CLAP: "....x.......x...", HAT: "x.o.x.o.x.o.x.o."},
    ),
    _bass(SYNTH_BASS, "1-----....1-5---", "1-----1-..1-8-5-"),
    [
        Player(ELECTRIC_PIANO, 60, ("1--5--8--7--5-3-", "1-5-8-7-5-3-5-8-"), -8, 0.5),
        Player(WARM_PAD, 52, (HELD, HELD), -7, -0.3),
    ],
    (VIBRAPHONE, SYNTH_BRASS),
)

ROCK = Band(
    POWER_KIT,
    (
        {KICK: "x.....x.x.x.....", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.x."},
        {KICK: "x.x...x.x.x...x.", SNARE: "....x.......x...", OPEN_HAT: "x...o...x...o..."},
    ),
    _bass(PICK_BASS, "1-1-1-1-1-1-1-1-", "1-1-1-1-1-1-5->-"),
    [
        Player(DISTORTION, 40, ("p-1.1.p-1.1.p-1.", "p-----p-----p---"), -5, -0.7),
        Player(OVERDRIVE, 45, ("p-....p-....p-..", "p---p-p---p-p-p-"), -7, 0.7),
        Player(ROCK_ORGAN, 60, ("", HELD), -12, 0.2),
    ],
    (OVERDRIVE, DISTORTION),
)

PARADE = Band(
    ROCK.kit,
    ROCK.beats,
    ROCK.bass,
    [
        Player(OVERDRIVE, 43, ("p-----p-----p---", "p---p-p---p-p-p-"), -7, -0.6),
        Player(STRINGS, 58, (HELD, HELD), -8, 0.5),
    ],
    (BRASS, TRUMPET),
)
