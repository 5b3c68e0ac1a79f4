#!/usr/bin/env bash
# Installs what is missing, builds Kelvara and starts it. Options go to the game (see --help);
# --build-only stops after the build. Without --server, a server is started on loopback for the
# online screens and two-player races, and stopped when the game ends.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

build_only=false
has_server=false
options=()
for option in "$@"; do
  case "$option" in
    --build-only) build_only=true ;;
    --server | --server=*) has_server=true; options+=("$option") ;;
    *) options+=("$option") ;;
  esac
done

"$root/scripts/install-packages.sh"
(
  cd "$root"
  [ -f build/build.ninja ] || cmake --preset release
  cmake --build build --target kelvara kelvara-server
)
if $build_only; then
  exit 0
fi

if ! $has_server; then
  data=${XDG_DATA_HOME:-$HOME/.local/share}/kelvara-server
  port=${KELVARA_PORT:-47800}
  mkdir -p "$data"
  "$root/build/bin/kelvara-server" --data "$data" --listen "127.0.0.1:$port" &
  server=$!
  trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
  options+=(--server "127.0.0.1:$port")
fi

"$root/build/bin/kelvara" "${options[@]}"
