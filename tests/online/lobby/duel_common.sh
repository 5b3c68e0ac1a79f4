# Shared by the two-player scripts: source it after setting `work`, the scratch folder.

# A port on loopback that is free for both TCP and UDP (the server listens on both with one
# number): any, or one of KELVARA_TEST_PORTS ("LOW-HIGH") when a shared machine gives the tests a
# range of their own. The one helper every two-player script uses.
free_port() {
  python3 - "${KELVARA_TEST_PORTS:-}" <<'PY'
import random, socket, sys
def free(port):
    """The port, if both a TCP and a UDP socket can bind it; with 0, one that both can."""
    sockets = []
    try:
        for kind in (socket.SOCK_STREAM, socket.SOCK_DGRAM):
            s = socket.socket(socket.AF_INET, kind)
            sockets.append(s)
            s.bind(("127.0.0.1", port))
            port = s.getsockname()[1]
        return port
    except OSError:
        return None
    finally:
        for s in sockets:
            s.close()
if not sys.argv[1]:
    print(next(port for port in iter(lambda: free(0), -1) if port))
    sys.exit()
low, high = map(int, sys.argv[1].split("-"))
ports = list(range(low, high + 1))
random.shuffle(ports)
print(next(port for port in ports if free(port)))
PY
}

# Waits up to 60 s until the server at 127.0.0.1:PORT answers HTTP, while PID lives. The room host
# listens before HTTP does, so an answer means both are up.
await_server() {
  local port=$1 pid=$2
  for _ in $(seq 1 600); do
    python3 - "$port" <<'PY' && return 0
import sys, urllib.error, urllib.request
try:
    urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/api/GetTime", b"{}", timeout=1)
except urllib.error.HTTPError:
    pass  # an answer, if not a welcome one
except OSError:
    sys.exit(1)
PY
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Prints each named file of the scratch folder, for a failure's report.
show() {
  for file in "$@"; do echo "== $file"; cat "$work/$file" 2>/dev/null || true; done
}

# Waits up to 180 s until FILE holds a line matching PATTERN, while PID lives.
await_line() {
  local file=$1 pattern=$2 pid=$3
  for _ in $(seq 1 1800); do
    grep -q "$pattern" "$file" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
