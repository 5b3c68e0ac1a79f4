#!/usr/bin/env bash
# damaged-assets.sh PLAYTEST ASSETS
#
# Damages, then removes, one shipped file of each kind that the game needs to start, and checks
# that the game stops with a message that names the file rather than crashing.
set -euo pipefail

playtest=$1
assets=$(realpath "$2")
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
# Links to every asset, so that one can be replaced without copying the rest.
cp -rs "$assets/." "$copy"

# The file, and the name by which the message knows it.
cases=(
  "data/race.json race.json"
  "data/dealership.json dealership.json"
  "models/boats/cabin_runnerbottom.glb boats/cabin_runnerbottom"
)

play() {
  KELVARA_ASSETS=$copy "$playtest" first-race 2>/dev/null | tail -n 1
}

for case in "${cases[@]}"; do
  read -r file name <<<"$case"
  for damage in damaged missing; do
    rm "$copy/$file"
    if [[ $damage == damaged ]]; then
      printf '{"half a file":' >"$copy/$file"
    fi
    status=0
    last=$(play) || status=$?
    if ((status != 1)) || [[ $last != *'"ok":false'* || $last != *"$name"* ]]; then
      echo "With $file $damage the game ended with status $status and said: $last" >&2
      exit 1
    fi
    rm -f "$copy/$file"
    ln -s "$assets/$file" "$copy/$file"
  done
done
echo '{"ok":true}'
