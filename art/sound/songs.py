"""The game's music, by file name. arranger.Song explains the notation."""

from arranger import Song
from bands import DRIFT, FUNK, HIGHWAY, LOUNGE, PARADE, PORCH, ROCK, SURF, SYNTH

LAKE_DAYS = {
    "theme_garage_oem": Song(
        "Boat Ramp Boogie",
        SURF,
        132,
        (
            "A A D A F#m D E E",
            """E4 - A4 B4 C#5 - B4 A4 | C#5 - E4 - - - . . |
               F#4 - A4 B4 D5 - C#5 B4 | C#5 - A4 - - - . E4 |
               F#4 - A4 B4 C#5 - E5 C#5 | D5 - C#5 B4 A4 - F#4 A4 |
               B4 - - G#4 - - E4 - | B4 - - - . E4 G#4 B4""",
        ),
        (
            "D E C#m F#m D E A A",
            """D5 - - F#5 - - E5 D5 | E5 - - B4 - - C#5 D5 |
               E5 - - G#5 - - F#5 E5 | F#5 - - C#5 - - . . |
               D5 - - F#5 - - A5 F#5 | G#5 - E5 - B4 - C#5 B4 |
               A4 - - - - - C#5 E5 | A5 - - - . . . .""",
        ),
    ),
    "theme_shop_oem": Song(
        "Parts Counter",
        PORCH,
        104,
        (
            "G Em C D G Em Am7 D",
            """. D4 G4 A4 B4 - D5 B4 | G4 - - E4 - - . . |
               . E4 G4 A4 C5 - B4 G4 | A4 - - - - - . . |
               . D4 G4 A4 B4 - D5 B4 | E5 - - B4 - - A4 G4 |
               A4 - C5 - E4 - G4 - | F#4 - - - . . . .""",
        ),
        (
            "C D G Em C D G G",
            """E5 - - - G5 - E5 - | D5 - - - A4 - B4 C5 |
               D5 - B4 - G4 - A4 - | B4 - - - - - . . |
               E5 - - - G5 - E5 - | F#5 - D5 - A4 - B4 A4 |
               G4 - - - - - - - | .""",
        ),
        "ivcb",
    ),
    "theme_world_oem": Song(
        "Towing It West",
        HIGHWAY,
        118,
        (
            "D A Bm G D A G A",
            """F#5 - - A5 - - F#5 E5 | E5 - - C#5 - - A4 - |
               D5 - - F#5 - - E5 D5 | B4 - - - - - D5 E5 |
               F#5 - - A5 - - B5 A5 | E5 - - A5 - - E5 - |
               D5 - B4 - D5 - G5 F#5 | E5 - - - - - . .""",
        ),
        (
            "G A F#m Bm G A D D",
            """B4 - D5 - G5 - - F#5 | E5 - - - C#5 - E5 - |
               A5 - - F#5 - - E5 - | F#5 - - - D5 - . . |
               B4 - D5 - G5 - - A5 | A5 - - E5 - - F#5 E5 |
               D5 - - - - - - - | .""",
        ),
        "ivcbc",
    ),
}

SNAKE_OIL = {
    "theme_garage_viper": Song(
        "Grease Is Good For You",
        FUNK,
        106,
        (
            "Em7 Em7 A7 A7 Em7 Em7 C7 B7",
            """E4 . . G4 . . A4 - B4 - . D5 . B4 . . | . . A4 G4 A4 - G4 . E4 - - - . . . . |
               E4 . . G4 . . A4 - C#5 - . E5 . C#5 . . | . . B4 A4 B4 - G4 . A4 - - - . . . . |
               E4 . . G4 . . A4 - B4 - . D5 . E5 . . | . . D5 B4 D5 - B4 . G4 - A4 - B4 - . . |
               C5 - . Bb4 - G4 E4 G4 | F#4 - A4 B4 - - . .""",
        ),
        (
            "Am7 D7 Gmaj7 Cmaj7 Am7 B7 Em7 Em7",
            """E5 - . E5 . C5 D5 E5 | F#5 - - D5 - . . . |
               D5 - . D5 . B4 C5 D5 | E5 - - C5 - . . . |
               C5 - . C5 . A4 C5 E5 | D#5 - F#5 - A5 - F#5 - |
               E5 - . G5 . E5 D5 E5 | .""",
        ),
        "ivcb",
    ),
    "theme_shop_viper": Song(
        "No Refunds",
        LOUNGE,
        124,
        (
            "Fmaj7 Fmaj7 Gm7 C7 Am7 D7 Gm7 C7",
            """A4 - - C5 - - E5 - | . D5 C5 A4 - - . . |
               Bb4 - - D5 - - F5 - | . E5 D5 Bb4 - - . . |
               C5 - - E5 - - G5 - | F#5 - - D5 - C5 A4 - |
               Bb4 - D5 F5 - D5 Bb4 A4 | G4 - - - - - . .""",
        ),
        (
            "Bbmaj7 Bbm7 Am7 Dm7 Gm7 C7 Fmaj7 Fmaj7",
            """A5 - - - - F5 D5 F5 | Ab5 - - - - F5 Db5 F5 |
               G5 - - E5 - - C5 E5 | F5 - - - - - . . |
               F5 - - D5 - Bb4 D5 F5 | E5 - - G5 - - E5 - |
               F5 - - - - - - - | .""",
        ),
    ),
    "theme_world_viper": Song(
        "Medicine Show",
        FUNK,
        116,
        (
            "Dm7 G7 Dm7 G7 Bbmaj7 Am7 Gm7 A7",
            """D4 F4 . A4 . C5 A4 . | B4 - . G4 - . . . |
               D4 F4 . A4 . C5 D5 . | F5 - D5 B4 - . . . |
               D5 - . A4 - F4 A4 . | C5 - . G4 - E4 G4 . |
               Bb4 - A4 G4 . F4 G4 . | A4 - C#5 - E5 - . .""",
        ),
        (
            "F C Dm7 Bb F C Bb A7",
            """F5 - - C5 . F5 G5 A5 | G5 - - E5 - - . . |
               F5 - - D5 . F5 G5 A5 | Bb5 - A5 F5 - - . . |
               A5 - - F5 . C5 F5 A5 | G5 - - E5 . C5 D5 E5 |
               F5 - D5 - Bb4 - D5 - | C#5 - . A4 - - . .""",
        ),
        "ivcb",
    ),
}

NIGHT_CIRCUIT = {
    "theme_garage_cyber": Song(
        "After Hours",
        SYNTH,
        112,
        (
            "Am F C G Am F Dm E",
            """A4 - - E5 - - D5 C5 | C5 - - A4 - - . . |
               G4 - - E5 - - D5 C5 | D5 - - B4 - - . . |
               A4 - - E5 - - G5 E5 | F5 - - C5 - - A4 C5 |
               D5 - - F5 - - E5 D5 | B4 - - - G#4 - . .""",
        ),
        (
            "F G Em Am F G Am Am",
            """A5 - - - G5 - F5 - | G5 - - D5 - - E5 F5 |
               G5 - - - E5 - B4 - | C5 - D5 - E5 - - - |
               A5 - - - C6 - A5 - | B5 - - G5 - - D5 G5 |
               A5 - - - - - - - | .""",
        ),
        "ivcb",
    ),
    "theme_shop_cyber": Song(
        "Add To Cart",
        DRIFT,
        96,
        (
            "Cmaj7 Em7 Fmaj7 G Cmaj7 Am7 Dm7 G",
            """. . E5 G5 B5 - G5 - | D5 - - E5 - - . . |
               . . C5 E5 A5 - E5 - | D5 - - - - - . . |
               . . E5 G5 B5 - C6 B5 | G5 - - E5 - - . . |
               F5 - E5 D5 - A4 C5 - | B4 - - - - - . .""",
        ),
        (
            "Fmaj7 Em7 Dm7 Cmaj7 Fmaj7 Em7 Dm7 G",
            """A4 - - C5 E5 - - - | G4 - - B4 D5 - - - |
               F4 - - A4 C5 - D5 - | E5 - - - - - . . |
               A4 - - C5 E5 - A5 - | G5 - - E5 D5 - B4 - |
               C5 - - A4 F5 - E5 - | D5 - - - - - . .""",
        ),
        "ivc",
    ),
    "theme_world_cyber": Song(
        "Satellite View",
        SYNTH,
        124,
        (
            "Dm Bb F C Dm Bb Gm A",
            """D5 . D5 F5 - D5 A5 - | F5 - - D5 - - . . |
               C5 . C5 F5 - C5 A5 - | G5 - - E5 - - . . |
               D5 . D5 F5 - D5 A5 - | Bb5 - A5 F5 - D5 F5 - |
               G5 - - D5 - Bb4 D5 - | C#5 - - E5 - - . .""",
        ),
        (
            "Bb C Dm F Bb C Dm Dm",
            """F5 - - - - - G5 F5 | E5 - - - G5 - - - |
               A5 - - - - - G5 F5 | C5 - - - - - . . |
               F5 - - - Bb5 - A5 - | G5 - - - E5 - C5 - |
               D5 - - - - - - - | .""",
        ),
    ),
}

# The results screen joins these 40 to 44 seconds in, so each runs well past that.
RACE_DAY = {
    "theme_race_morning": Song(
        "Glass Water",
        SURF,
        152,
        (
            "Em Em C B7 Em G Am B7",
            """E4 E4 G4 E4 B4 - A4 G4 | A4 G4 E4 - - - . . |
               E4 E4 G4 E4 C5 - B4 A4 | B4 A4 F#4 - D#4 - . . |
               E4 E4 G4 B4 E5 - D5 B4 | D5 B4 G4 - - - A4 B4 |
               C5 - B4 A4 E4 - A4 - | B4 B4 A4 A4 G4 G4 F#4 F#4""",
        ),
        (
            "C D G Em C D B7 B7",
            """E5 - - G5 - - E5 - | F#5 - - D5 - - A4 - |
               B4 - D5 - G5 - F#5 - | E5 - - - - - . . |
               E5 - - G5 - - E5 - | F#5 - - A5 - - F#5 - |
               D#5 - - F#5 - - A5 - | B5 - - - - - . .""",
        ),
        "ivcbvc",
    ),
    "theme_race_afternoon": Song(
        "Hole Shot",
        ROCK,
        144,
        (
            "A A G D A A G E",
            """A4 - . A4 C#5 D5 E5 - | . E5 D5 C#5 A4 - . . |
               G4 - . G4 B4 C#5 D5 - | . D5 B4 A4 F#4 - . . |
               A4 - . A4 C#5 D5 E5 - | . E5 G5 E5 A5 - . . |
               G5 - D5 - B4 - D5 - | E5 - - - B4 - . .""",
        ),
        (
            "D A E F#m D A E E",
            """F#5 - - - - - E5 D5 | E5 - - C#5 - - A4 - |
               B4 - - E5 - - G#5 - | F#5 - - - - - . . |
               F#5 - - - A5 - F#5 - | E5 - - C#5 - - E5 - |
               B4 - - - C#5 - D5 - | E5 - - - - - . .""",
        ),
        "ivcbvc",
    ),
    "theme_race_evening": Song(
        "Under The Lights",
        ROCK,
        132,
        (
            "Dm Dm Bb C Dm Dm Gm A",
            """D4 - F4 G4 A4 - - C5 | A4 - G4 F4 G4 - D4 - |
               F4 - - Bb4 - - D5 - | C5 - - G4 - - . . |
               D4 - F4 G4 A4 - - C5 | D5 - F5 E5 D5 - A4 - |
               Bb4 - - D5 - - G5 - | E5 - - C#5 - - . .""",
        ),
        (
            "Bb F C Dm Bb F Gm A",
            """D5 - - - F5 - - - | C5 - - A4 - - C5 D5 |
               E5 - - - G5 - E5 - | F5 - E5 D5 - - . . |
               D5 - - - F5 - Bb5 - | A5 - - F5 - - C5 - |
               D5 - - G5 - - F5 - | E5 - - - - - . .""",
        ),
        "ivcbvc",
    ),
    "theme_victory": Song(
        "Winner's Circle",
        PARADE,
        128,
        (
            "C F C G C F G C",
            """G4 . G4 C5 - E5 G5 - | A5 - - F5 - - C5 - |
               E5 . E5 G5 - E5 C5 - | D5 - - - - - . . |
               G4 . G4 C5 - E5 G5 - | A5 - - C6 - - A5 - |
               G5 - F5 - D5 - B4 - | C5 - - - - - . .""",
        ),
        (
            "F G Em Am Ab Bb C C",
            """A4 - C5 - F5 - - E5 | D5 - - - G4 - . . |
               G4 - B4 - E5 - - D5 | C5 - - - A4 - . . |
               C5 - - Eb5 - - Ab5 - | D5 - - F5 - - Bb5 - |
               G5 - - - - - - - | .""",
        ),
        "vc",
    ),
}

SONGS = LAKE_DAYS | SNAKE_OIL | NIGHT_CIRCUIT | RACE_DAY
