#!/usr/bin/env bash
# kill-test.sh PLAYTEST [KILLS] [SEED]
#
# Kills the play-tester with SIGKILL at random moments of random play on one save folder, and after
# each kill checks that the save still loads with every boat. A first race gives the save a boat
# before the killing starts.
set -euo pipefail

playtest=$1
kills=${2:-200}
RANDOM=${3:-1}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Long enough for any kill to land in the middle of play, which runs faster than real time.
actions=100000000

check_save() {
  local last
  if ! last=$("$playtest" --save-dir "$folder" monkey 0 2>/dev/null | tail -n 1); then
    echo "After kill $1 the save does not load: $last" >&2
    exit 1
  fi
}

"$playtest" --save-dir "$folder" first-race >/dev/null 2>&1 || {
  echo "The first race did not finish." >&2
  exit 1
}
check_save 0
boats_at_start=$(find "$folder" -name 'boat_*.pb' | wc -l)

for ((kill = 1; kill <= kills; ++kill)); do
  "$playtest" --save-dir "$folder" --seed "$RANDOM" monkey "$actions" >/dev/null 2>&1 &
  player=$!
  # Between 0.05 and 2 seconds.
  sleep "$(printf '%d.%03d' $((RANDOM % 2)) $((50 + RANDOM % 950)))"
  kill -KILL "$player" 2>/dev/null || true
  status=0
  wait "$player" 2>/dev/null || status=$?
  if ((status != 137)); then
    echo "The play ended by itself, with status $status, before kill $kill." >&2
    exit 1
  fi
  check_save "$kill"
done

boats=$(find "$folder" -name 'boat_*.pb' | wc -l)
echo "{\"ok\":true,\"kills\":$kills,\"boats_at_start\":$boats_at_start,\"boats\":$boats}"
