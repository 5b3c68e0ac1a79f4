#!/usr/bin/env bash
# postgres-cluster.sh start DIR [PORT]   makes (once) and starts a throw-away PostgreSQL cluster in
#                                        DIR, on 127.0.0.1 at PORT or the first free port from
#                                        55400, and prints its postgresql:// address (also kept in
#                                        DIR/address)
# postgres-cluster.sh stop DIR           stops it; `rm -rf DIR` then forgets it
#
# For trying several servers on one database, and for the tests. The cluster trusts every local
# connection: never point it at a network. PostgreSQL refuses to run as root, so as root the
# cluster belongs to the user KELVARA_POSTGRES_USER (nobody by default), who must be able to reach
# DIR: a folder under /tmp suits.
set -euo pipefail

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

[ $# -ge 2 ] || usage
command=$1
folder=$2
first_port=${3:-55400}
# Ports tried from the first one when it is taken.
port_tries=20
user=${KELVARA_POSTGRES_USER:-nobody}

bin=$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/pg_ctl" ]; then
  echo "postgres-cluster.sh: PostgreSQL's server is not installed (Debian's postgresql)" >&2
  exit 3
fi

# Runs a command as the cluster's owner.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups -- "$@"
  else
    "$@"
  fi
}

start() {
  mkdir -p "$folder"
  folder=$(cd "$folder" && pwd)
  if [ "$(id -u)" -eq 0 ]; then
    chown "$user:$(id -gn "$user")" "$folder"
  fi
  chmod 700 "$folder"
  if [ ! -f "$folder/data/PG_VERSION" ]; then
    as_owner "$bin/initdb" --pgdata="$folder/data" --username=kelvara --auth=trust \
      --encoding=UTF8 --locale=C >"$folder/initdb.log" 2>&1 || {
      cat "$folder/initdb.log" >&2
      exit 1
    }
  fi
  if as_owner "$bin/pg_ctl" --pgdata="$folder/data" status >/dev/null 2>&1; then
    cat "$folder/address"
    return
  fi
  local port
  for ((port = first_port; port < first_port + port_tries; port++)); do
    # Each server keeps a connection per request it serves at once.
    if as_owner "$bin/pg_ctl" --pgdata="$folder/data" --log="$folder/server.log" --wait \
      --options="-c listen_addresses=127.0.0.1 -p $port -k $folder -c max_connections=600" \
      start >/dev/null 2>&1; then
      as_owner "$bin/psql" --host=127.0.0.1 --port="$port" --username=kelvara --dbname=postgres \
        --quiet --no-psqlrc --set=ON_ERROR_STOP=1 \
        --command="SELECT 1 FROM pg_database WHERE datname = 'kelvara'" --tuples-only |
        grep -q 1 ||
        as_owner "$bin/createdb" --host=127.0.0.1 --port="$port" --username=kelvara kelvara
      echo "postgresql://kelvara@127.0.0.1:$port/kelvara" | as_owner tee "$folder/address"
      return
    fi
  done
  echo "postgres-cluster.sh: could not start on ports $first_port to $((port - 1)):" >&2
  tail -n 5 "$folder/server.log" >&2 || true
  exit 1
}

stop() {
  [ -d "$folder/data" ] || return 0
  as_owner "$bin/pg_ctl" --pgdata="$folder/data" --mode=fast --wait stop >/dev/null 2>&1 || true
}

case $command in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
