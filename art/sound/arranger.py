"""Turns a song's chords and tunes into parts for its band, and mixes them into a loop."""

import random
import re
from collections import defaultdict
from dataclasses import dataclass

import numpy as np

import midi
from bands import CRASH, KICK, SNARE, Band
from dsp import folded, midi_note
from master import levelled

CHORDS = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11),
}
FILL = {
    KICK: "x.....x.x.......",
    SNARE: "....x...xo......",
    48: "..........xo....",
    45: "............xo..",
    41: "..............xx",
}
VERSE, CHORUS = 0, 1
MIX_LOUDNESS = -24


@dataclass
class Song:
    """A verse and a chorus, each (chords, tune), with one chord to a bar.

    A tune's bars are parted by `|`, and the words of a bar share it evenly: a note, `-` to hold
    or `.` to rest. In the form `i` is four bars without the tune, `v` the verse, `c` the chorus
    and `b` the verse over bass and cymbals alone.
    """

    title: str
    band: Band
    tempo: int
    verse: tuple
    chorus: tuple
    form: str = "ivcbc"


@dataclass
class Bar:
    section: str
    chord: str
    tune: list
    first: bool
    last: bool

    @property
    def part(self):
        return CHORUS if self.section == "c" else VERSE


def _bars(song):
    for section in song.form:
        chords, tune = song.chorus if section == "c" else song.verse
        bars = list(zip(chords.split(), tune.split("|"), strict=True))
        if section == "i":
            bars = [(chord, ".") for chord, _ in bars[:4]]
        for i, (chord, words) in enumerate(bars):
            yield Bar(section, chord, words.split(), i == 0, i == len(bars) - 1)


def _chord(name, floor):
    """The chord's root, at or just above `floor`, and its intervals."""
    letter, quality = re.fullmatch(r"([A-G][#b]?)(.*)", name).groups()
    return floor + (midi_note(letter + "0") - floor) % 12, CHORDS[quality]


def _pitches(symbol, chord, next_chord, floor):
    root, intervals = _chord(chord, floor)
    if symbol == "x":
        # Folding every tone into one octave keeps the voices close from chord to chord.
        return [floor + (root + interval - floor) % 12 for interval in intervals]
    if symbol == ">":
        return [_chord(next_chord, floor)[0] - 1]
    steps = {
        "p": (0, 7, 12),
        "1": (0,),
        "3": intervals[1:2],
        "5": (7,),
        "8": (12,),
        "7": intervals[3:] or (12,),
    }
    return [root + step for step in steps[symbol]]


def _events(words):
    """(start, length, word) for each sounding word of a bar, in sixteenths."""
    step = 16 / max(len(words), 1)
    for i, word in enumerate(words):
        if word not in (".", "-"):
            holds = next(
                (n for n, later in enumerate(words[i + 1 :]) if later != "-"), len(words) - i - 1
            )
            yield i * step, (1 + holds) * step, word


class Score:
    """Notes by player, timed with the band's swing and a little human unevenness."""

    def __init__(self, song):
        self.sixteenth = 15 / song.tempo
        self.swing = song.band.swing
        self.chance = random.Random(song.title)
        self.notes = defaultdict(list)

    def add(self, player, bar, start, length, pitches, velocity):
        late = self.swing if start % 2 == 1 else 0
        seconds = (bar * 16 + start + late) * self.sixteenth + self.chance.uniform(0, 0.005)
        accent = 6 if start % 4 == 0 else 0
        for pitch in pitches:
            self.notes[player].append(
                midi.Note(
                    seconds,
                    (length - late) * self.sixteenth * 0.92,
                    pitch,
                    velocity + accent + self.chance.randint(-6, 6),
                )
            )


def _write_drums(score, band, index, bar):
    beat = FILL if bar.last else band.beats[bar.part]
    if bar.section == "b" and not bar.last:
        beat = {drum: figure for drum, figure in beat.items() if drum > 41 or drum == KICK}
    if bar.first and bar.section != "i":
        beat = beat | {CRASH: "x..............."}
    for drum, figure in beat.items():
        for start, length, hit in _events(figure):
            score.add("drums", index, start, length, [drum], 100 if hit == "x" else 68)


def _write(song, bars):
    score = Score(song)
    for index, bar in enumerate(bars):
        _write_drums(score, song.band, index, bar)
        next_chord = bars[(index + 1) % len(bars)].chord
        players = [song.band.bass, *([] if bar.section == "b" else song.band.harmony)]
        for seat, player in enumerate(players):
            for start, length, symbol in _events(player.figures[bar.part]):
                pitches = _pitches(symbol, bar.chord, next_chord, player.floor)
                score.add(seat, index, start, length, pitches, 88)
        for start, length, word in _events(bar.tune):
            score.add(("lead", bar.part), index, start, length, [midi_note(word)], 94)
    return score


def perform(song):
    """The song as a seamless stereo loop. Each player is levelled alone, then all are summed."""
    bars = list(_bars(song))
    notes, band = _write(song, bars).notes, song.band
    stems = [(midi.play(notes["drums"], band.kit, drums=True, reverb=25), -1.5)]
    for seat, player in enumerate([band.bass, *band.harmony]):
        sound = midi.play(notes[seat], player.program, pan=player.pan, reverb=45 if seat else 0)
        stems.append((sound, player.level))
    for part, program in enumerate(band.leads):
        if notes["lead", part]:
            stems.append((midi.play(notes["lead", part], program, reverb=70), part - 1))
    seconds = len(bars) * 240 / song.tempo
    return np.sum(
        [folded(levelled(sound, MIX_LOUDNESS + level), seconds) for sound, level in stems], axis=0
    )
