#!/usr/bin/env bash
# install-check.sh BUILD_DIR PLAYTEST
#
# Installs the build into a scratch prefix and plays the installed tree from the root folder, far
# from the sources: the play-tester, put beside the installed game, finds the assets the same way
# and visits every screen; the installed game answers; the installed server serves and stops.
set -euo pipefail

build=$1
playtest=$2
prefix=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$prefix"
}
trap cleanup EXIT
unset KELVARA_ASSETS

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
bin=$prefix/usr/bin
cp "$playtest" "$bin/"
cd /

fail() {
  echo "$1" >&2
  exit 1
}

"$bin/kelvara" --version >/dev/null || fail "The installed game does not start."
last=$("$bin/kelvara-playtest" --save-dir "$prefix/save" tour "$prefix/tour" 2>/dev/null |
  tail -n 1) || fail "The tour of the installed tree failed: ${last:0:600}"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$bin/kelvara-server" --data "$prefix/server" --listen "127.0.0.1:$port" 2>"$prefix/server.log" &
server=$!
for _ in $(seq 1 100); do
  grep -q serving "$prefix/server.log" && break
  kill -0 "$server" 2>/dev/null || fail "The installed server stopped: $(cat "$prefix/server.log")"
  sleep 0.1
done
grep -q serving "$prefix/server.log" || fail "The installed server did not start serving."
kill -TERM "$server"
status=0
wait "$server" || status=$?
server=
((status == 0)) || fail "The installed server ended with status $status: $(cat "$prefix/server.log")"
echo '{"ok":true}'
