#!/usr/bin/env bash
# Two play-testers race each other through a server on loopback, and must agree on the result.
# Usage: duel_test.sh SERVER_PROGRAM PLAYTEST_PROGRAM
set -euo pipefail

server_program=$1
playtest=$2
work=$(mktemp -d)
server_pid=""
host_pid=""
cleanup() {
  for pid in $host_pid $server_pid; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# A free port: the kernel picks one for a socket that is closed at once.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
address="127.0.0.1:$port"
"$server_program" --data "$work/server" --listen "$address" >"$work/server.log" 2>&1 &
server_pid=$!
sleep 1

"$playtest" --server "$address" --seed 11 duel host - >"$work/host.out" 2>"$work/host.err" &
host_pid=$!

code=""
for _ in $(seq 1 600); do
  code=$(grep -o '"code":"[0-9]*"' "$work/host.out" | head -n1 | grep -o '[0-9]\{4\}' || true)
  [ -n "$code" ] && break
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$code" ]; then
  echo "The host showed no code"; cat "$work/host.out" "$work/host.err"; exit 1
fi

"$playtest" --server "$address" --seed 12 duel join "$code" >"$work/join.out" 2>"$work/join.err" || {
  echo "The joiner failed"; cat "$work/join.out" "$work/join.err"; exit 1
}
wait "$host_pid" || { echo "The host failed"; cat "$work/host.out" "$work/host.err"; exit 1; }
host_pid=""

python3 - "$work/host.out" "$work/join.out" <<'PY'
import json, sys
host, join = (json.loads(open(path).read().strip().splitlines()[-1]) for path in sys.argv[1:3])
assert host["ok"] and join["ok"], (host, join)
assert abs(host["own_s"] - join["rival_s"]) < 1e-3, (host, join)
assert abs(host["rival_s"] - join["own_s"]) < 1e-3, (host, join)
assert host["won"] != join["won"], (host, join)
print("1 passed, 0 failed")
PY
