#!/usr/bin/env bash
# leaderboard-compare.sh [ROUNDS] BUILD_DIR OTHER_SERVER [BENCH OPTIONS...]
#     the leaderboard bench against this build's server and another one, in turns, side by side
#
# Runs BUILD_DIR's kelvara-leaderboard-bench ROUNDS times (3 by default) against BUILD_DIR's own
# kelvara-server and as often against OTHER_SERVER (an older build's, say), one after the other,
# so that whatever else the machine is doing falls on both alike. The bench options (by default
# --clients 256 --targets sqlite --seconds 10 --cores-per-server 4) go to every run. With
# FIRST_PORT set, the servers of each run listen on ports of their own from there on (two a run),
# since a server that cannot reuse a port that the last run's connections still hold would not
# start. Prints one line a run, then each server's slowest answer and its failed pages over all
# its rounds. Exits non-zero when this build's server failed a page.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=3
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  rounds=$1
  shift
fi
[[ $# -ge 2 ]] || { sed -n '2,3s/^# //p' "$0" >&2; exit 2; }
build=$1
other=$2
shift 2
bench="$build/bin/kelvara-leaderboard-bench"
own="$build/bin/kelvara-server"
options=("$@")
if [[ ${#options[@]} -eq 0 ]]; then
  options=(--clients 256 --targets sqlite --seconds 10 --cores-per-server 4)
fi
for program in "$bench" "$own" "$other"; do
  [[ -x $program ]] || { echo "no program at $program" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
echo "bench: ${options[*]}; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
run=0
for ((round = 1; round <= rounds; ++round)); do
  for side in this other; do
    program=$own
    [[ $side == other ]] && program=$other
    ports=()
    if [[ -n ${FIRST_PORT:-} ]]; then
      ports=(--first-port $((FIRST_PORT + 2 * run)))
    fi
    run=$((run + 1))
    # The bench prints one line a target; a failed page makes it exit non-zero, which is measured.
    "$bench" --server "$program" "${options[@]}" "${ports[@]}" >"$work/out" 2>"$work/err" || true
    if ! grep -q 'pages a second' "$work/out"; then
      echo "$side round $round: no figures; $(grep -v 'a page failed' "$work/err" | tail -n 3 | tr '\n' ' ')"
      continue
    fi
    grep 'pages a second' "$work/out" | sed "s/^/$side round $round: /" | tee -a "$work/$side"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# The slowest answer and the failed pages of each side over all of its rounds.
summary() {
  local side=$1
  [[ -s $work/$side ]] || { echo "$side: no figures"; return; }
  awk -v side="$side" '
    { for (i = 1; i <= NF; ++i) {
        if ($i == "failed);") failed += $(i - 1)
        if ($i == "max") { v = $(i + 1); if (v + 0 > worst) worst = v + 0 }
        if ($i == "a" && $(i + 1) == "second") rate = rate " " $(i - 2)
      } }
    END { printf "%-6s pages a second:%s; failed %d; slowest answer %.2f ms\n", side, rate, failed, worst }
  ' "$work/$side"
}
summary this
summary other
[[ -s $work/this ]] && ! grep -qv ' 0 failed)' "$work/this"
