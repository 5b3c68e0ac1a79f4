#!/usr/bin/env bash
# kill-test.sh PLAYTEST [KILLS] [SEED] [SERVER]
#
# Plays errands that save (races, purchases, sales, storing and retrieving, repairs, levels,
# parts, tuning), each given the cash and boats it needs, in a second game process on one save
# folder, and kills it with SIGKILL: mostly just before a rename, deletion or sync of its own
# changes, between two writes of one change, and otherwise at a random moment. After each kill the
# game is started again on the folder, and each part of what it finds must be the saved state from
# just before the change or from just after it: the core data and boats with all they hold, their
# wear, the journal and the achievements. The last line counts the kills, those between two writes
# of one change, and those that left a mixed save, which fail it, for each errand that really ran.
#
# Given the server program, it starts one on loopback (a port of KELVARA_TEST_PORTS, "LOW-HIGH",
# when that is set) and the errands also take down a cloud save that a second folder backed up.
set -euo pipefail

playtest=$1
kills=${2:-300}
seed=${3:-1}
server=${4:-}

if [ -n "$server" ]; then
  exec "$(dirname "$0")/../tests/playtest/with-server.sh" "$server" "$playtest" --seed "$seed" \
    kill-test "$kills"
fi
exec "$playtest" --seed "$seed" kill-test "$kills"
