#!/usr/bin/env bash
# banner-kill.sh PLAYTEST ASSETS
#
# Wins the first race of a new save by the keys alone, kills the game with SIGKILL on the result
# banner, starts it again on the same save and checks that the prize was kept.
set -euo pipefail

playtest=$1
assets=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# The first race is the tutorial, against the free tier's quick-race prize.
cat >"$folder/win.txt" <<'SCRIPT'
tap play
tap ok
tap dealership
tap river_racer
tap buy_cash
tap to_garage
screen
tap race
tap YES
wait 3
tap skip_intro
wait 2
tap ok
wait 1
key w
keydown space
wait 6
keyup space
until Pay attention
tap ok
# The timer turns to 9 with nine seconds to the green: go with under three left, a little late.
until 9
wait 6.3
keydown space
wait 15
keyup space
until TIMESLIP
screen
# Sits on the banner until it is killed.
wait 1000000
SCRIPT
printf 'tap play\nwait 2\nscreen\n' >"$folder/look.txt"

"$playtest" --save-dir "$folder/save" --seed 1 script "$folder/win.txt" >"$folder/win.out" 2>&1 &
player=$!
for ((tick = 0; tick < 600; ++tick)); do
  grep -q 'YOU WON!' "$folder/win.out" && break
  kill -0 "$player" 2>/dev/null || break
  sleep 0.2
done
kill -KILL "$player" 2>/dev/null || true
status=0
wait "$player" 2>/dev/null || status=$?
if ((status != 137)) || ! grep -q 'YOU WON!' "$folder/win.out"; then
  echo "The race was not won on the banner before the kill (status $status):" >&2
  tail -n 3 "$folder/win.out" >&2
  exit 1
fi

"$playtest" --save-dir "$folder/save" script "$folder/look.txt" >"$folder/look.out" 2>/dev/null

python3 - "$folder/win.out" "$folder/look.out" "$assets/data/career/sponsors.json" <<'CHECK'
import json, sys

def wallets(path):
    found = []
    for line in open(path):
        if line.startswith('{"states"'):
            for control in json.loads(line)["controls"]:
                if control.startswith("wallet_cash ("):
                    found.append(int(control[len("wallet_cash ("):-1].replace(",", "")))
    return found

before = wallets(sys.argv[1])[0]
after = wallets(sys.argv[2])[-1]
prize = json.load(open(sys.argv[3]))[0]["quick"]["cash"]
if after != before + prize:
    sys.exit(f"Cash was {before} before the race and {after} after the kill, not {before + prize}")
print(json.dumps({"ok": True, "cash_before": before, "cash_after_kill": after}))
CHECK
