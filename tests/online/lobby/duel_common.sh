# Shared by the two-player scripts: source it after setting `work`, the scratch folder.

# A free TCP port on loopback.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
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
