#!/usr/bin/env bash
# championship-kill.sh PLAYTEST
#
# Enters a championship on a new save, wins its first qualifying round by the keys alone and kills
# the game with SIGKILL on the result banner. Started again on the same save, the game must open on
# the event's board at the second qualifier, with the same field and no second entry fee, and race
# it.
set -euo pipefail

playtest=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

cat >"$folder/enter.txt" <<'SCRIPT'
tap play
tap ok
tap dealership
tap river_racer
tap buy_cash
tap to_garage
tap race
tap NO
tap ok
tap race
tap back
wait 2
tap pin_championship
tap mode_heads_up
tap sponsor_oem
until Qualifiers Round 1 of 2
screen
tap event_go
tap skip_intro
wait 2
# Up to the rope, then wait out the lights before the throttle goes down again.
keydown space
wait 4
keyup space
wait 16
keydown space
wait 35
keyup space
until YOU WON
screen
# Sits on the banner until it is killed.
wait 1000000
SCRIPT

cat >"$folder/again.txt" <<'SCRIPT'
tap play
until Qualifiers Round 2 of 2
expect game_state race_prep
screen
tap event_go
tap skip_intro
wait 2
keydown space
wait 4
keyup space
wait 16
keydown space
wait 35
keyup space
tap results_show
wait 3
screen
# Two wins are a level, and its chest is announced.
until You've earned a chest
tap ok
tap results_continue
until Preliminaries
screen
SCRIPT

"$playtest" --save-dir "$folder/save" --seed 1 script "$folder/enter.txt" >"$folder/enter.out" 2>&1 &
player=$!
for ((tick = 0; tick < 900; ++tick)); do
  grep -q 'YOU WON!' "$folder/enter.out" && break
  kill -0 "$player" 2>/dev/null || break
  sleep 0.2
done
kill -KILL "$player" 2>/dev/null || true
status=0
wait "$player" 2>/dev/null || status=$?
if ((status != 137)) || ! grep -q 'YOU WON!' "$folder/enter.out"; then
  echo "The first qualifier was not won on the banner before the kill (status $status):" >&2
  tail -n 3 "$folder/enter.out" >&2
  exit 1
fi

if ! "$playtest" --save-dir "$folder/save" --seed 2 script "$folder/again.txt" \
  >"$folder/again.out" 2>&1; then
  echo "The started game did not go on with the championship:" >&2
  tail -n 3 "$folder/again.out" >&2
  exit 1
fi

python3 - "$folder/enter.out" "$folder/again.out" <<'CHECK'
import json, sys

def screens(path):
    return [json.loads(line) for line in open(path) if line.startswith('{"states"')]

def counter(screen, name):
    for control in screen["controls"]:
        if control.startswith(name + " ("):
            return int(control[len(name) + 2:-1].replace(",", ""))
    sys.exit(f"No {name} on the screen")

def racers(screen):
    # The qualifiers' table: a place, a name and a time for each of 20. A new draw would bring
    # other names.
    texts = screen["texts"]
    start = texts.index("QUALIFYING: THE TOP 16 GO THROUGH") + 1
    return sorted(texts[i + 1] for i in range(start, start + 60, 3))

board_before = screens(sys.argv[1])[0]
board_after, second_slip = screens(sys.argv[2])[:2]
field_before, field_after = racers(board_before), racers(board_after)
if field_before != field_after:
    sys.exit(f"The field changed: before {field_before}, after {field_after}")
for wallet in ("wallet_gems", "wallet_chips"):
    if counter(board_before, wallet) != counter(board_after, wallet):
        sys.exit(f"{wallet} went from {counter(board_before, wallet)} on the board to "
                 f"{counter(board_after, wallet)} after the restart: an entry fee was taken again")
# Every qualifier of the event pays the same: the second's slip shows what the first paid.
prize = next(int(t[2:].replace(",", "")) for t in second_slip["texts"] if t.startswith("+$"))
if counter(board_after, "wallet_cash") != counter(board_before, "wallet_cash") + prize:
    sys.exit("The first round's prize was not kept over the restart")
print(json.dumps({"ok": True, "field": len(field_after), "prize_kept": prize}))
CHECK
