"""Signal building blocks. A signal is a numpy array at RATE: mono, or (frames, 2) for stereo."""

import numpy as np
from scipy import signal

RATE = 44100


def frames(seconds):
    return round(seconds * RATE)


def clock(seconds):
    return np.arange(frames(seconds)) / RATE


def midi_note(name):
    """The MIDI number of a note such as "C4", "F#3" or "Bb5"."""
    step = "C D EF G A B".index(name[0]) + name.count("#") - name[1:].count("b")
    return step + 12 * (int(name[-1]) + 1)


def hertz(name):
    return 440 * 2 ** ((midi_note(name) - 69) / 12)


def curve(seconds, *values):
    """A line through evenly spaced values."""
    return np.interp(np.linspace(0, len(values) - 1, frames(seconds)), range(len(values)), values)


def decay(seconds, attack=0.002):
    """A struck envelope that dies away within `seconds`."""
    time = clock(seconds)
    return np.minimum(1, time / attack) * np.exp(-6 * time / seconds) * (1 - time / seconds) ** 0.3


def gate(seconds, attack=0.01, release=0.04):
    """A held envelope."""
    time = clock(seconds)
    return np.clip(np.minimum(time / attack, (seconds - time) / release), 0, 1)


def tone(seconds, pitch, harmonics=(1,)):
    """A tone with the given harmonic strengths. `pitch` is in hertz, steady or a curve."""
    phase = 2 * np.pi * np.cumsum(np.broadcast_to(pitch, frames(seconds))) / RATE
    audible = [(n, level) for n, level in enumerate(harmonics, 1) if n * np.max(pitch) < RATE / 2]
    return sum(level * np.sin(n * phase) for n, level in audible)


def unit(sound):
    """Scaled to a root mean square of 1."""
    return sound / np.sqrt(np.mean(sound**2))


def shaped(sound, response):
    """Filters by `response(hertz)`. The filter wraps round, so a loop stays a loop."""
    bins = np.maximum(np.fft.rfftfreq(len(sound), 1 / RATE), 1e-3)
    return np.fft.irfft(np.fft.rfft(sound) * response(bins), len(sound))


def band(low, high):
    """The response of a gentle band-pass filter."""
    return lambda f: 1 / np.sqrt((1 + (low / f) ** 4) * (1 + (f / high) ** 4))


def resonances(*peaks):
    """The response of resonators given as (hertz, sharpness, gain)."""
    return lambda f: sum(gain / (1 + 1j * q * (f / at - at / f)) for at, q, gain in peaks)


def noise(seconds, low, high, seed=0):
    """Seamless noise between two frequencies."""
    white = np.random.default_rng([seed, low, high]).standard_normal(frames(seconds))
    return unit(shaped(white, band(low, high)))


def wander(seconds, speed, seed=0):
    """A seamless random drift of about `speed` hertz, within -1 and 1."""
    white = np.random.default_rng(seed).standard_normal(frames(seconds))
    drift = shaped(white, lambda f: (f > 0.01) * np.exp(-((f / speed) ** 2)))
    return drift / np.abs(drift).max()


def swept_noise(seconds, *centres, width=0.6):
    """Noise whose band, `width` octaves wide, glides through the centre frequencies."""
    white = np.random.default_rng(centres).standard_normal(frames(seconds))
    bins, times, spectrum = signal.stft(white, RATE, nperseg=512)
    centre = np.interp(times, np.linspace(0, seconds, len(centres)), np.log2(centres))
    octaves = np.log2(np.maximum(bins, 1))[:, None] - centre
    gains = np.exp(-((octaves / width) ** 2)) / np.sqrt(2**centre)
    return unit(signal.istft(spectrum * gains, RATE)[1][: len(white)])


def struck(seconds, pitch, modes):
    """A struck object that rings in modes given as (pitch ratio, level, share of the time)."""
    return layer(
        *(
            level * tone(seconds * life, pitch * ratio) * decay(seconds * life, 0.001)
            for ratio, level, life in modes
        )
    )


def layer(*parts):
    """Sums mono sounds; a part is a sound, or (start in seconds, sound)."""
    placed = [
        (frames(part[0]), part[1]) if isinstance(part, tuple) else (0, part) for part in parts
    ]
    total = np.zeros(max(start + len(sound) for start, sound in placed))
    for start, sound in placed:
        total[start : start + len(sound)] += sound
    return total


def series(step, sounds):
    """Sounds that start `step` seconds apart."""
    return layer(*((i * step, sound) for i, sound in enumerate(sounds)))


def folded(sound, seconds):
    """A loop of that length, with whatever rings on past its end laid over its start."""
    length = frames(seconds)
    loop = np.zeros((length, *sound.shape[1:]))
    for start in range(0, len(sound), length):
        piece = sound[start : start + length]
        loop[: len(piece)] += piece
    return loop


def reverb(sound, seconds=0.6, wet=0.2):
    room = noise(seconds, 200, 5000) * decay(seconds, 0.012)
    return layer(sound, wet * signal.fftconvolve(sound, room / np.linalg.norm(room)))
