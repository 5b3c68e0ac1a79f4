#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Options go to CTest.
# With --all it also runs the linters (format, include order, clang-tidy, shellcheck) and repeats
# the display-free tests under sanitizers.
set -euo pipefail
cd "$(dirname "$0")"

everything=false
if [ "${1:-}" = --all ]; then
  everything=true
  shift
fi

scripts/install-packages.sh

if $everything; then
  scripts/lint.sh format
  scripts/lint.sh includes
  scripts/lint.sh shell
  cmake --preset strict
elif [ ! -f build/build.ninja ]; then
  cmake --preset release
fi
cmake --build build
if $everything; then
  scripts/lint.sh tidy build
fi
if [ $# -eq 0 ]; then
  # The frame-timing checks run after the rest, alone, so that the suite's own load cannot push
  # them past their limits.
  failed=0
  ctest --preset release --parallel "$(nproc)" --label-exclude timing || failed=$?
  ctest --preset release --label-regex timing || failed=$?
  ((failed == 0)) || exit "$failed"
else
  ctest --preset release --parallel "$(nproc)" "$@"
fi

if $everything; then
  cmake --preset sanitize
  cmake --build build-sanitize
  ctest --preset sanitize --parallel "$(nproc)" "$@"
fi
