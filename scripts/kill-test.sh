#!/usr/bin/env bash
# kill-test.sh PLAYTEST [KILLS] [SEED] [SERVER]
#
# Plays errands that save (races, purchases, sales, storing and retrieving, repairs, levels,
# parts, tuning) in a second game process on one save folder, and kills it with SIGKILL, two times
# in three just after it writes and otherwise at random. After each kill the game is started
# again on the folder, and what it finds must be the saved state from just before the errand or
# from just after it: boats by file, currencies, stars and parts. The last line counts the kills,
# those that landed within 50 ms of a write, and those that left a mixed save, which fail it.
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
