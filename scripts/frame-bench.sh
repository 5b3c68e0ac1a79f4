#!/usr/bin/env bash
# frame-bench.sh [SECONDS] [--rounds N] BUILD_DIR [OTHER_BUILD_DIR ...]
#     what a still home menu, the garage and a race cost, for one build or several in turns
#
# For each build: the game itself on a new save's home menu at 1280x720 (its processor time over
# SECONDS, read from /proc once it has settled), then the play-tester's frames mode (SECONDS in
# the garage and on the home menu, and a practice race). Both run under their own virtual X
# server with the sound written to nowhere, so that the sound's mixing counts as it would.
#
# With --rounds N the builds run in turns N times, the order turned round each time, so that a
# machine whose load drifts weighs on each alike; the last table gives each build's medians. The
# processor time for each drawn frame is the figure that other work on the machine sways least.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20
rounds=1
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
if [[ ${1:-} == --rounds ]]; then
  [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--rounds takes a number of rounds" >&2; exit 2; }
  rounds=$2
  shift 2
fi
[[ $# -ge 1 ]] || { sed -n '2,3s/^# //p' "$0" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
printf '[general]\ndrivers=wave\n[wave]\nfile=/dev/null\n' >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"

# The game's share of one core on its home menu.
home_cores() {
  local game=$1 save
  save=$(mktemp -d -p "$work")
  # The inner script is the child shell's own, so its variables expand there.
  # shellcheck disable=SC2016
  xvfb-run --auto-servernum bash -c '
    "$1" --save-dir "$2" --size 1280x720 >/dev/null 2>&1 & pid=$!
    sleep 10
    ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
    a=$(ticks); t0=$(date +%s.%N); sleep "$3"; b=$(ticks); t1=$(date +%s.%N)
    kill $pid; wait $pid 2>/dev/null || true
    awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
      "BEGIN { print (b - a) / hz / (t1 - t0) }"' _ "$game" "$save" "$seconds"
}

cat >"$work/table.py" <<'PY'
import json, sys

report = json.load(sys.stdin)
if not report["ok"]:
    sys.exit(f"frames failed: {report['errors']}")
with open(sys.argv[1], "a") as kept:
    kept.write(json.dumps({"build": sys.argv[2], "home_cores": float(sys.argv[3]),
                           "load": float(sys.argv[4]), **report}) + "\n")
print(f"{'play-tester':<12}{'cores':>8}{'cpu s':>8}{'seconds':>9}{'frames/s':>10}"
      f"{'drawn/s':>9}{'p99 ms':>8}{'cpu ms/drawn':>14}")
for name in ("home", "garage", "race"):
    p = report[name]
    print(f"{name:<12}{p['cores']:>8.3f}{p['cpu_s']:>8.1f}{p['seconds']:>9.1f}"
          f"{p['frames_per_s']:>10.1f}{p['drawn_per_s']:>9.1f}{p['frame_p99_ms']:>8.1f}"
          f"{p['cpu_ms_per_drawn_frame']:>14.1f}")
PY

cat >"$work/medians.py" <<'PY'
import json, statistics, sys

runs = [json.loads(line) for line in open(sys.argv[1])]
print(f"medians of {sys.argv[2]} rounds")
print(f"{'build':<40}{'home cores':>11}{'race fps':>9}{'p99 ms':>8}{'cpu ms':>8}"
      f"{'garage fps':>11}{'cpu ms':>8}{'load':>6}")
for build in dict.fromkeys(run["build"] for run in runs):
    mine = [run for run in runs if run["build"] == build]
    median = lambda pick: statistics.median(pick(run) for run in mine)
    print(f"{build[-40:]:<40}{median(lambda r: r['home_cores']):>11.3f}"
          f"{median(lambda r: r['race']['frames_per_s']):>9.1f}"
          f"{median(lambda r: r['race']['frame_p99_ms']):>8.1f}"
          f"{median(lambda r: r['race']['cpu_ms_per_drawn_frame']):>8.1f}"
          f"{median(lambda r: r['garage']['frames_per_s']):>11.1f}"
          f"{median(lambda r: r['garage']['cpu_ms_per_drawn_frame']):>8.1f}"
          f"{median(lambda r: r['load']):>6.1f}")
PY

builds=("$@")
for ((round = 1; round <= rounds; ++round)); do
  for build in "${builds[@]}"; do
    load=$(cut -d' ' -f1 /proc/loadavg)
    echo "== $build (round $round, load $(cut -d' ' -f1-3 /proc/loadavg))"
    cores=$(home_cores "$build/bin/kelvara")
    printf 'the game on its still home menu: %.3f cores\n' "$cores"
    # A run that fails (a virtual X server that could not start, say) is left out, not fatal.
    report=$(xvfb-run --auto-servernum "$build/bin/kelvara-playtest" --render frames "$seconds" \
      2>"$work/errors" | tail -n 1) || true
    python3 "$work/table.py" "$work/runs.json" "$build" "$cores" "$load" <<<"$report" ||
      { echo "this run failed and is left out:"; tail -n 3 "$work/errors"; }
  done
  # Each build takes each place in turn.
  builds=("${builds[@]:1}" "${builds[0]}")
done
if ((rounds > 1)); then
  python3 "$work/medians.py" "$work/runs.json" "$rounds"
fi
