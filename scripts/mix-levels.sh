#!/usr/bin/env bash
# mix-levels.sh [BUILD_DIR]   plays the home menu, the garage and a whole race with the
#                             play-tester, captures the sound output and prints each phase's level
#
# The levels are RMS and peak in decibels of full scale, over both channels. The play-tester
# names the phases and says when each was heard; a quarter of a second is left off each end.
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

def difference(label, a, b, which):
    if a in levels and b in levels:
        print(f"{label:<44}{levels[a][which] - levels[b][which]:>+6.1f} dB")
print()
difference("full throttle over idle at the rope (RMS)", "full_throttle", "idle_at_rope", 0)
difference("button taps over the home music (peak)", "button_taps", "home_music", 1)
difference("button taps over the home music (RMS)", "button_taps", "home_music", 0)
difference("full throttle over the garage music (RMS)", "full_throttle", "garage_music", 0)
PY
