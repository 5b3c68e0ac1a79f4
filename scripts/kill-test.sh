#!/usr/bin/env bash
# kill-test.sh PLAYTEST [KILLS] [SEED]
#
# Plays errands that save (races, purchases, sales, storing and retrieving, repairs, levels,
# parts, tuning) in a second game process on one save folder, and kills it with SIGKILL, two times
# in three just after it writes and otherwise at random. After each kill the game is started
# again on the folder, and what it finds must be the saved state from just before the errand or
# from just after it: boats by file, currencies, stars and parts. The last line counts the kills,
# those that landed within 50 ms of a write, and those that left a mixed save, which fail it.
set -euo pipefail

playtest=$1
kills=${2:-300}
seed=${3:-1}

exec "$playtest" --seed "$seed" kill-test "$kills"
