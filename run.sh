#!/usr/bin/env bash
# Installs what is missing, builds Kelvara and starts it. Options go to the game (see --help);
# --build-only stops after the build.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

build_only=false
options=()
for option in "$@"; do
  if [ "$option" = --build-only ]; then
    build_only=true
  else
    options+=("$option")
  fi
done

"$root/scripts/install-packages.sh"
(
  cd "$root"
  [ -f build/build.ninja ] || cmake --preset release
  cmake --build build --target kelvara
)
if $build_only; then
  exit 0
fi

exec "$root/build/bin/kelvara" "${options[@]}"
