#!/usr/bin/env bash
# lint.sh format            fails on any source that clang-format would change
# lint.sh tidy [BUILD_DIR]  runs clang-tidy over the sources, with that build's flags
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-} in
  format)
    find src tests tools -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror
    ;;
  tidy)
    # clang cannot read the headers that g++ precompiled.
    flags=$(mktemp -d)
    trap 'rm -r "$flags"' EXIT
    sed -E 's/ -include [^ ]*cmake_pch\.hxx//' "${2:-build}/compile_commands.json" \
      >"$flags/compile_commands.json"
    find src tools -name '*.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy --quiet -p "$flags" 2>&1 |
      { grep -v 'warnings\? generated' || true; }
    ;;
  *)
    sed -n '2,3s/^# //p' "$0" >&2
    exit 2
    ;;
esac
