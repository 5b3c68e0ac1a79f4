#!/usr/bin/env bash
# test-postgres.sh start FOLDER ADDRESS_FILE   starts the tests' PostgreSQL cluster in FOLDER and
#                                              writes its address to ADDRESS_FILE, or "missing"
#                                              when the machine has no PostgreSQL
# test-postgres.sh stop FOLDER ADDRESS_FILE    stops it and removes both
set -euo pipefail
cluster="$(cd "$(dirname "$0")/../.." && pwd)/scripts/postgres-cluster.sh"
[ $# -eq 3 ] || {
  sed -n '2,6p' "$0" >&2
  exit 2
}
folder=$2
address_file=$3

case $1 in
  start)
    rm -f "$address_file"
    status=0
    address=$("$cluster" start "$folder") || status=$?
    if [ "$status" -eq 3 ]; then
      echo missing >"$address_file"
      echo "PostgreSQL is not installed: the tests of the PostgreSQL store will be skipped"
      exit 0
    fi
    [ "$status" -eq 0 ] || exit "$status"
    echo "$address" >"$address_file"
    echo "PostgreSQL for the tests at $address"
    ;;
  stop)
    "$cluster" stop "$folder"
    rm -rf "$folder" "$address_file"
    ;;
  *) exit 2 ;;
esac
