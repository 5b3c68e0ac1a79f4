#!/usr/bin/env bash
# Installs what is missing, builds Kelvara and starts it. Options go to the game (see --help);
# --build-only stops after the build. With no --server, a private one runs for as long as the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

build_only=false
needs_server=true
options=()
for option in "$@"; do
  case $option in
    --build-only) build_only=true && continue ;;
    --server | --server=* | --help | -h | --version) needs_server=false ;;
  esac
  options+=("$option")
done

"$root/scripts/install-packages.sh"
(
  cd "$root"
  [ -f build/build.ninja ] || cmake --preset release
  cmake --build build --target programs
)
if $build_only; then
  exit 0
fi

if $needs_server; then
  address=127.0.0.1:7742
  data=${XDG_DATA_HOME:-$HOME/.local/share}/kelvara-server
  mkdir -p "$data"
  # If the port is taken by the server of another game on this machine, both games share that one.
  "$root/build/bin/kelvara-server" --data "$data" --listen $address >>"$data/server.log" 2>&1 &
  trap "kill $! 2>/dev/null || true" EXIT
  options+=(--server "$address")
fi

"$root/build/bin/kelvara" "${options[@]}"
