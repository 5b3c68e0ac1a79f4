#!/usr/bin/env bash
# with-server.sh SERVER PLAYTEST [PLAYTEST OPTIONS AND MODE...]
#
# Starts a server of its own on loopback, on a scratch data folder, and runs the play-tester
# against it with --server. The server's clock starts on a Thursday noon, so that the boat show
# is open for votes and its button leads straight into the showroom. With KELVARA_TEST_PORTS
# ("LOW-HIGH") the port is taken from that range. The play-tester's exit status is the script's.
set -euo pipefail

server_program=$1
playtest=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
# shellcheck disable=SC2317  # run by the trap below
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../online/lobby/duel_common.sh
source "$here/../online/lobby/duel_common.sh"

port=$(free_port)
"$server_program" --data "$work/data" --listen "127.0.0.1:$port" \
  --clock-start "${KELVARA_SERVER_CLOCK:-2024-05-09 12:00:00}" >"$work/server.log" 2>&1 &
server=$!
python3 - "127.0.0.1:$port" <<'PY'
import sys, time, urllib.error, urllib.request
# Any answer will do, a refusal to a caller who has not signed in too.
for _ in range(200):
    try:
        request = urllib.request.Request(f"http://{sys.argv[1]}/api/GetTime", b"{}", method="POST")
        request.add_header("Content-Type", "application/json")
        urllib.request.urlopen(request, timeout=2).read()
        sys.exit(0)
    except urllib.error.HTTPError:
        sys.exit(0)
    except OSError:
        time.sleep(0.05)
sys.exit("The server never answered.")
PY

status=0
"$playtest" --server "127.0.0.1:$port" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "== server.log"
  tail -n 40 "$work/server.log"
fi
exit "$status"
