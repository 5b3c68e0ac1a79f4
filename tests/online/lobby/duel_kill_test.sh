#!/usr/bin/env bash
# A private duel in which one player or the server is killed at a chosen phase. The player that is
# left must end the match with a message, on a screen that works, race offline afterwards, and
# keep a save that loads.
#
# Usage: duel_kill_test.sh SERVER_PROGRAM PLAYTEST_PROGRAM VICTIM PHASE
#   VICTIM  peer (the joiner; the host is left), host (the joiner is left), or server (the host
#           is left)
#   PHASE   lobby, staging, countdown or run, as the killed player (or, for the server, the
#           joiner) reports it
set -euo pipefail

server_program=$1
playtest=$2
victim=$3
phase=$4
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=duel_common.sh
source "$(dirname "$0")/duel_common.sh"

port=$(free_port)
address="127.0.0.1:$port"
"$server_program" --data "$work/server" --listen "$address" >"$work/server.log" 2>&1 &
server_pid=$!
pids+=($server_pid)
await_server "$port" $server_pid || { echo "The server did not start"; show server.log; exit 1; }

"$playtest" --server "$address" --seed 2 --save-dir "$work/host_save" duel host - \
  >"$work/host.out" 2>"$work/host.err" &
host_pid=$!
pids+=($host_pid)
await_line "$work/host.out" '"code"' $host_pid || { echo "The host showed no code"; show host.out host.err; exit 1; }
code=$(grep -o '"code":"[0-9]*"' "$work/host.out" | grep -o '[0-9]\{4\}')

survivor=host
survivor_pid=$host_pid
if [ "$victim" = server ] && [ "$phase" = lobby ]; then
  # The host waits alone in its room.
  kill -9 $server_pid
else
  "$playtest" --server "$address" --seed 12 --save-dir "$work/join_save" duel join "$code" \
    >"$work/join.out" 2>"$work/join.err" &
  join_pid=$!
  pids+=($join_pid)
  watched=join watched_pid=$join_pid
  [ "$victim" = host ] && watched=host watched_pid=$host_pid
  await_line "$work/$watched.out" "\"phase\":\"$phase\"" $watched_pid ||
    { echo "The $watched never reached $phase"; show join.out join.err host.out; exit 1; }
  case "$victim" in
    peer) kill -9 $join_pid ;;
    host) kill -9 $host_pid; survivor=join; survivor_pid=$join_pid ;;
    server) kill -9 $server_pid ;;
  esac
fi

wait $survivor_pid || true
python3 - "$work/$survivor.out" "$victim" "$phase" <<'PY' || { show "$survivor.out" "$survivor.err"; exit 1; }
import json, sys
host = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
victim, phase = sys.argv[2:4]
# With the server gone, the backend's calls fail and say so; nothing else may go wrong.
errors = [e for e in host["errors"] if not (victim == "server" and "ConnectionError" in e)]
assert not errors, host
assert "result" in host["offline"], host
# Killed before the runs were exchanged, the match cannot have a result; the player is told.
if not host["finished"]:
    assert any("match" in text.lower() or "opponent" in text.lower() for text in host["message"]), host
print(json.dumps({"victim": victim, "phase": phase, "finished": host["finished"],
                  "told": host.get("message")}))
PY

"$playtest" --save-dir "$work/${survivor}_save" monkey 0 >"$work/check.out" 2>&1 ||
  { echo "The $survivor's save does not load"; show check.out; exit 1; }
echo "1 passed, 0 failed"
