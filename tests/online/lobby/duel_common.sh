# Shared by the two-player scripts: source it after setting `work`, the scratch folder.

# A free TCP and UDP port on loopback: any, or one of KELVARA_TEST_PORTS ("LOW-HIGH") when a
# shared machine gives the tests a range of their own.
free_port() {
  python3 - "${KELVARA_TEST_PORTS:-}" <<'PY'
import random, socket, sys
def free(port):
    try:
        for kind in (socket.SOCK_STREAM, socket.SOCK_DGRAM):
            with socket.socket(socket.AF_INET, kind) as s:
                s.bind(("127.0.0.1", port))
                port = s.getsockname()[1]
        return port
    except OSError:
        return None
if not sys.argv[1]:
    print(free(0) or free(0))
    sys.exit()
low, high = map(int, sys.argv[1].split("-"))
ports = list(range(low, high + 1))
random.shuffle(ports)
print(next(port for port in ports if free(port)))
PY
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
