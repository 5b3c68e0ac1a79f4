#!/usr/bin/env bash
# Installs those Debian packages in the given list (by default packages.txt) that are missing.
set -euo pipefail
list=${1:-"$(dirname "$0")/../packages.txt"}

if ! command -v dpkg-query >/dev/null; then
  echo "This is not Debian: see that the equivalents of $list are installed." >&2
  exit 0
fi

missing=()
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$list")
for package in "${wanted[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install --yes --no-install-recommends "${missing[@]}"
