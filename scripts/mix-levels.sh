#!/usr/bin/env bash
# mix-levels.sh [BUILD_DIR] [COPY.wav]   plays the home menu, the garage and a whole race with the
#                                        play-tester, captures the sound output and prints each
#                                        phase's level; keeps a copy of the capture if asked
#
# The levels are RMS and peak in decibels of full scale, over both channels, and loudness in LUFS
# (K-weighted and gated, as broadcast meters measure it). The play-tester names the phases and
# says when each was heard; a quarter of a second is left off each end. "race" runs from the rope
# to the end of the phase after the finish.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT

cat >"$work/alsoft.conf" <<CONF
[general]
drivers=wave
channels=stereo
sample-type=int16
frequency=48000
[wave]
file=$work/mix.wav
CONF

ALSOFT_CONF="$work/alsoft.conf" "$build/bin/kelvara-playtest" --sound mix | tail -n 1 >"$work/report.json"
if [[ -n ${2:-} ]]; then
  cp "$work/mix.wav" "$2"
  cp "$work/report.json" "${2%.wav}.json"
fi

python3 - "$work/mix.wav" "$work/report.json" <<'PY'
import array, json, math, struct, sys

wav_path, report_path = sys.argv[1], sys.argv[2]
report = json.load(open(report_path))
if not report.get("ok"):
    sys.exit(f"The play-tester failed: {report.get('errors')}")

with open(wav_path, "rb") as f:
    data = f.read()
# RIFF chunks: find the format and the samples. The writer may leave the sizes unset.
pos, rate, channels, samples = 12, 0, 0, None
while pos + 8 <= len(data):
    tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
    if tag == b"fmt ":
        channels, rate = struct.unpack("<HI", data[pos + 10:pos + 16])
    if tag == b"data":
        samples = array.array("h", data[pos + 8:len(data) - (len(data) - pos - 8) % 2])
        break
    pos += 8 + size + size % 2
if samples is None or rate == 0:
    sys.exit("The capture has no samples.")

full_scale = 32768.0
margin = 0.25
def level(start_s, end_s):
    first = int((start_s + margin) * rate) * channels
    last = int((end_s - margin) * rate) * channels
    part = samples[max(first, 0):min(last, len(samples))]
    if not part:
        return None
    rms = math.sqrt(sum(v * v for v in part) / len(part))
    peak = max(abs(v) for v in part)
    db = lambda v: 20 * math.log10(max(v, 1) / full_scale)
    return db(rms), db(peak)

print(f"captured {len(samples) / channels / rate:.1f} s at {rate} Hz")
print(f"{'phase':<16}{'seconds':>9}{'RMS dB':>9}{'peak dB':>9}")
levels = {}
for phase in report["phases"]:
    measured = level(phase["from_s"], phase["to_s"])
    if measured is None:
        print(f"{phase['name']:<16} outside the capture")
        continue
    levels[phase["name"]] = measured
    print(f"{phase['name']:<16}{phase['to_s'] - phase['from_s']:>9.1f}"
          f"{measured[0]:>9.1f}{measured[1]:>9.1f}")

# Loudness: each channel through the K-weighting (a high shelf, then a high-pass; coefficients for
# 48 kHz), its energy summed over 100 ms steps, and 400 ms blocks of four steps gated absolutely at
# -70 LUFS and then at 10 LU under the mean of what passed.
if rate != 48000:
    sys.exit("The loudness meter needs a capture at 48000 Hz.")
SHELF = ((1.53512485958697, -2.69169618940638, 1.19839281085285), (-1.69065929318241, 0.73248077421585))
HIGH_PASS = ((1.0, -2.0, 1.0), (-1.99004745483398, 0.99007225036621))
step = rate // 10
steps = len(samples) // channels // step
energy = [0.0] * steps
for channel in range(channels):
    x1 = x2 = y1 = y2 = u1 = u2 = z1 = z2 = 0.0
    (b0, b1, b2), (a1, a2) = SHELF
    (c0, c1, c2), (d1, d2) = HIGH_PASS
    values = samples[channel::channels]
    for s in range(steps):
        total = 0.0
        for v in values[s * step:(s + 1) * step]:
            x = v / full_scale
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            z = c0 * y + c1 * u1 + c2 * u2 - d1 * z1 - d2 * z2
            u2, u1, z2, z1 = u1, y, z1, z
            total += z * z
        energy[s] += total / step

def lufs(mean_square):
    return -0.691 + 10 * math.log10(mean_square) if mean_square > 0 else -math.inf

def integrated(start_s, end_s):
    first, last = int(start_s * 10), min(int(end_s * 10), steps)
    blocks = [sum(energy[s:s + 4]) / 4 for s in range(first, last - 3)]
    blocks = [b for b in blocks if lufs(b) > -70]
    if not blocks:
        return -math.inf
    gate = lufs(sum(blocks) / len(blocks)) - 10
    kept = [b for b in blocks if lufs(b) > gate]
    return lufs(sum(kept) / len(kept))

print()
print(f"{'phase':<16}{'LUFS':>9}")
phases = {p["name"]: p for p in report["phases"]}
for phase in report["phases"]:
    print(f"{phase['name']:<16}{integrated(phase['from_s'] + margin, phase['to_s'] - margin):>9.1f}")
if "idle_at_rope" in phases and "after_finish" in phases:
    race = integrated(phases["idle_at_rope"]["from_s"], phases["after_finish"]["to_s"])
    print(f"{'race':<16}{race:>9.1f}")
print()

def difference(label, a, b, which):
    if a in levels and b in levels:
        print(f"{label:<44}{levels[a][which] - levels[b][which]:>+6.1f} dB")
print()
difference("full throttle over idle at the rope (RMS)", "full_throttle", "idle_at_rope", 0)
difference("button taps over the home music (peak)", "button_taps", "home_music", 1)
difference("button taps over the home music (RMS)", "button_taps", "home_music", 0)
difference("full throttle over the garage music (RMS)", "full_throttle", "garage_music", 0)
difference("home music over the garage music (RMS)", "home_music", "garage_music", 0)
difference("idle at the rope over the garage music (RMS)", "idle_at_rope", "garage_music", 0)
PY
