#!/usr/bin/env bash
# Two play-testers race each other through a server on loopback, and must agree on the result.
#
# Usage: duel_test.sh SERVER_PROGRAM PLAYTEST_PROGRAM VARIANT
#   private   a private room: the host prints its code, the joiner types it
#   public    public matchmaking, both sides ranked; then both sides unranked, own licence only
#   lossy     private, each side through its own line of 150 ms (+-10 ms) and 5 % loss; the two
#             greens must fall within 30 ms of each other
#   noisy     private, each side through its own line that adds a datagram of random bytes after
#             one in five, both ways
#   clash     a second host draws the same code (the same seed) while the first waits: its room
#             cannot be made, and it must be told so on a working page, then race offline; the
#             first host's room is then joined as usual
#   built     private, a stock boat (the host) against the same model fully built: a clear
#             winner, on whose times both sides agree
#   built_lossy  the same, each side through its own line of 150 ms and 5 % loss
#   forged_both, forged_second
#             private, both sides through one cheat's line that forges the published runs (both,
#             or only the one published second) into a 4.000 s quarter at 300 mph, hands each game
#             the true runs, and posts the forged time for each forged player: both games finish,
#             and nobody's time reaches the table of fastest times
#   lie_fast, lie_zero, lie_falling, lie_quicker
#             private, the stock host against a fully built joiner that publishes a forged run (a
#             0.9 s quarter at 999 mph, a run of no time, times that fall with the distance, a
#             run 1.5 s quicker than its boat): the host voids the round and says so, and nobody's
#             time reaches the table of fastest times
# After each match both sides race offline once more, and the server's table of fastest times
# must hold both quarter-mile times of every finished match.
set -euo pipefail

server_program=$1
playtest=$2
variant=${3:-private}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=duel_common.sh
source "$here/duel_common.sh"

port=$(free_port)
"$server_program" --data "$work/server" --listen "127.0.0.1:$port" >"$work/server.log" 2>&1 &
server_pid=$!
pids+=($server_pid)
await_server "$port" $server_pid || { echo "The server did not start"; show server.log; exit 1; }

# The address each side uses: the server itself, or a bad line of its own in front of it.
host_address="127.0.0.1:$port"
join_address="127.0.0.1:$port"
host_options=()
join_options=()
case "$variant" in
  built | built_lossy) join_options=(--boat full) ;;
  lie_*) join_options=(--boat full --forge "${variant#lie_}") ;;
esac
if [ "$variant" = lossy ] || [ "$variant" = noisy ] || [ "$variant" = built_lossy ]; then
  line="150 10 0.05"
  [ "$variant" = noisy ] && line="0 0 0"
  noise=$([ "$variant" = noisy ] && echo 0.2 || echo 0)
  for side in host join; do
    relay_port=$(free_port)
    seed=$([ "$side" = host ] && echo 1 || echo 2)
    # shellcheck disable=SC2086
    python3 "$here/lossy_relay.py" "$relay_port" "$port" $line "$seed" "$noise" \
      >"$work/relay_$side.log" 2>&1 &
    pids+=($!)
    await_line "$work/relay_$side.log" ready $! || { echo "The relay did not start"; exit 1; }
    printf -v "${side}_address" '%s' "127.0.0.1:$relay_port"
  done
fi
if [ "${variant%_*}" = forged ]; then
  relay_port=$(free_port)
  python3 "$here/lossy_relay.py" "$relay_port" "$port" 0 0 0 3 0 "${variant#forged_}" \
    >"$work/relay_cheat.log" 2>&1 &
  cheat_pid=$!
  pids+=($cheat_pid)
  await_line "$work/relay_cheat.log" ready $cheat_pid || { echo "The relay did not start"; exit 1; }
  host_address="127.0.0.1:$relay_port"
  join_address="127.0.0.1:$relay_port"
fi

# One match between a first and a second side, each given as "SIDE ARGUMENT". The first must be
# in its room before the second starts; a private host prints the code that the joiner needs.
match() {
  local name=$1 first=$2 second=$3
  "$playtest" --server "$host_address" --seed 2 "${host_options[@]}" duel $first \
    >"$work/$name.1.out" 2>"$work/$name.1.err" &
  local first_pid=$!
  pids+=($first_pid)
  local ready='"phase":"lobby"'
  [ "$second" = "join -" ] && ready='"code"'
  await_line "$work/$name.1.out" "$ready" $first_pid ||
    { echo "The first side of $name never reached its room"; show "$name.1.out" "$name.1.err"; exit 1; }
  if [ "$variant" = clash ]; then
    clash_first
  fi
  if [ "$second" = "join -" ]; then
    local code
    code=$(grep -o '"code":"[0-9]*"' "$work/$name.1.out" | grep -o '[0-9]\{4\}')
    second="join $code"
  fi
  # Behind the cheat's line each side's post is refused, which it counts as an error: the check
  # below reads what went wrong.
  local tolerated=false
  [ "${variant%_*}" = forged ] && tolerated=true
  "$playtest" --server "$join_address" --seed 12 "${join_options[@]}" duel $second \
    >"$work/$name.2.out" 2>"$work/$name.2.err" || $tolerated ||
    { echo "The second side of $name failed"; show "$name.2.out" "$name.2.err" "$name.1.out"; exit 1; }
  wait $first_pid || $tolerated ||
    { echo "The first side of $name failed"; show "$name.1.out" "$name.1.err"; exit 1; }
  python3 - "$work/$name.1.out" "$work/$name.2.out" "$variant" <<'PY'
import json, sys
first, second = (json.loads(open(path).read().strip().splitlines()[-1]) for path in sys.argv[1:3])
pair = {"first": first, "second": second}
variant = sys.argv[3]
if variant.startswith("lie_"):
    # The honest host refuses the forged run: no result, a word on why, and a working game.
    assert first["ok"] and not first["finished"], pair
    assert any("The round is void" in text for text in first["message"]), pair
    assert "result" in first["offline"] and "result" in second["offline"], pair
    # The cheat's game is left without its opponent, and has no result either.
    assert not second["finished"], pair
    print(json.dumps({"host_told": [t for t in first["message"] if "void" in t]}))
    sys.exit(0)
if variant.startswith("forged_"):
    # Each game was handed the other's true run, and took it: only the server can tell, and it
    # refuses both players' posts, which each game logs.
    refused = "Only a time run in a two-player race on this server can be posted."
    for side in (first, second):
        assert side["finished"] and "result" in side["offline"], pair
        assert side["errors"] and all(refused in e for e in side["errors"]), pair
    print(json.dumps({"times_s": [first["own_s"], second["own_s"]]}))
    sys.exit(0)
for side in (first, second):
    assert side["ok"] and side["finished"], pair
    assert "result" in side["offline"], pair
assert abs(first["own_s"] - second["rival_s"]) < 1e-3, pair
assert abs(first["rival_s"] - second["own_s"]) < 1e-3, pair
assert abs(first["own_reaction_s"] - second["rival_reaction_s"]) < 1e-3, pair
assert first["won"] != second["won"], pair
# 2.5 s into the run, each side draws the other's boat in the other lane and near its own: the
# boats are alike and launched together, so a rival left behind was never moved by the stream.
built = variant.startswith("built")
for side in (first, second):
    view = side["run_view"]
    assert view["rival_visible"] and view["own"][0] * view["rival"][0] < 0, pair
    assert built or abs(view["rival"][2] - view["own"][2]) < 15, pair
    # Each side took the other's run only after holding it against the boat it saw; honest runs
    # stay far inside the half second that the check allows.
    assert side["rival_seen_s"] > 0 and side["rival_seen_gap_s"] < 0.25, pair
if built:
    # The built boat wins, clearly, in both games.
    assert second["won"] and not first["won"], pair
    assert first["own_s"] - second["own_s"] > 5, pair
green_ms = abs(first["green_ms"] - second["green_ms"])
green_local_ms = abs(first["green_local_ms"] - second["green_local_ms"])
if variant in ("lossy", "built_lossy"):
    assert green_ms < 30 and green_local_ms < 30, pair
print(json.dumps({"times_s": [first["own_s"], second["own_s"]], "first_won": first["won"],
                  "green_apart_ms": round(green_ms, 1),
                  "green_apart_local_ms": round(green_local_ms, 1),
                  "seen_gap_s": [s["rival_seen_gap_s"] for s in (first, second)],
                  "rival_behind_m": [round(s["run_view"]["own"][2] - s["run_view"]["rival"][2], 1)
                                     for s in (first, second)]}))
PY
}

clash_first() {
  "$playtest" --server "$host_address" --seed 2 duel host - >"$work/clash.out" 2>"$work/clash.err" ||
    true
  python3 - "$work/clash.out" <<'PY' || { echo "The second host failed"; show clash.out clash.err; exit 1; }
import json, sys
last = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
# The game logs the refused room as an error, as it should; nothing else may go wrong.
assert last["errors"] == ["Photon: [ERROR] Create room failed."], last
assert not last["finished"] and "result" in last["offline"], last
assert "Unable to connect to server.. try again later." in last["message"], last
assert not any('"code"' in line for line in open(sys.argv[1]).read().splitlines()[:-1]), last
PY
}

case "$variant" in
  private | lossy | noisy | clash | built | built_lossy | lie_* | forged_*)
    match private "host -" "join -"
    ;;
  public)
    match ranked "public ranked" "public ranked"
    match licence "public licence" "public licence"
    ;;
  *) echo "No variant $variant"; exit 2 ;;
esac

for relay_log in "$work"/relay_*.log; do
  [ -e "$relay_log" ] && echo "$(basename "$relay_log" .log): $(tail -n1 "$relay_log")"
done
# The cheat's line did forge: both runs, or the second one.
case "$variant" in
  forged_both) forged=2 ;;
  forged_second) forged=1 ;;
  *) forged="" ;;
esac
if [ -n "$forged" ]; then
  await_line "$work/relay_cheat.log" "forged $forged\$" "$cheat_pid" ||
    { echo "The line forged no run"; show relay_cheat.log server.log; exit 1; }
fi

# Both players' clean runs are on the server's table of fastest times, as the server keeps them:
# a million less the milliseconds.
python3 - "127.0.0.1:$port" "$work" "$variant" <<'PY'
import glob, json, sys, urllib.request
server, work = sys.argv[1:3]
def call(name, body, ticket=None):
    request = urllib.request.Request(f"http://{server}/api/{name}", json.dumps(body).encode(),
                                     {"Content-Type": "application/json"})
    if ticket:
        request.add_header("X-Authorization", ticket)
    return json.load(urllib.request.urlopen(request))
info = {"GetUserInventory": False, "GetUserAccountInfo": False, "GetPlayerProfile": False,
        "GetPlayerStatistics": False, "GetTitleData": False}
login = call("LoginWithAndroidDeviceID", {"AndroidDevice": "test", "AndroidDeviceId": "onlooker",
             "DeviceSecret": "onlooker-secret-0123456789", "CreateAccount": True,
             "InfoRequestParameters": info})
board = call("GetLeaderboard", {"StatisticName": "test_00", "StartPosition": 0,
             "MaxResultsCount": 10}, login["SessionTicket"])
values = sorted(row["StatValue"] for row in board["Leaderboard"])
times = set()
finished = 0
for path in glob.glob(f"{work}/*.out"):
    last = json.loads(open(path).read().strip().splitlines()[-1])
    if last.get("finished"):
        finished += 1
        times.add(1000000 - round(last["own_s"] * 1000))
if sys.argv[3].startswith("lie_"):
    # A void round posts nothing, for either player.
    assert not times and not any(values), (values, times)
elif sys.argv[3].startswith("forged_"):
    # Both games finished, but the server refused the forged run: the race is void for both, so
    # neither the forged time nor the honest one is on the table (and no prize can come of it).
    assert finished == 2 and not any(values), (values, times)
else:
    assert times and all(value in values for value in times), (values, times)
print(f"leaderboard {values}")
print("1 passed, 0 failed")
PY
