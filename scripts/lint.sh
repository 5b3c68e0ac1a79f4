#!/usr/bin/env bash
# lint.sh format              fails on any source that clang-format would change
# lint.sh includes            fails on an include that crosses the folders' order
# lint.sh tidy [BUILD_DIR]    fails on any clang-tidy finding, with that build's flags
# lint.sh shell               fails on any shellcheck finding in the project's scripts
# lint.sh all [BUILD_DIR]     all four
set -euo pipefail
cd "$(dirname "$0")/.."

sources() {
  find "$@" \( -name '*.h' -o -name '*.cpp' \) -not -path '*/build*' -print0
}

format() {
  sources src tests tools | xargs -0 clang-format --dry-run --Werror
}

includes() {
  python3 scripts/include-rules.py src
}

tidy() {
  local build=${1:-build} flags
  # clang cannot read the headers that g++ precompiled.
  flags=$(mktemp -d)
  # shellcheck disable=SC2064  # the folder is known now, and the trap runs after it has gone out of scope
  trap "rm -r '$flags'" RETURN
  sed -E 's/ -include [^ ]*cmake_pch\.hxx//' "$build/compile_commands.json" \
    >"$flags/compile_commands.json"
  # Each file's findings are errors (see .clang-tidy), so one finding fails the whole run.
  find src tools -name '*.cpp' -print0 |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy --quiet -p "$flags" 2> >(grep -v 'warnings\? generated' >&2)
}

shell() {
  git ls-files -z '*.sh' | xargs -0 shellcheck --external-sources --source-path=SCRIPTDIR
}

case ${1:-} in
  format | includes | shell) "$1" ;;
  tidy) tidy "${2:-build}" ;;
  all)
    format
    includes
    shell
    tidy "${2:-build}"
    ;;
  *)
    sed -n '2,6s/^# //p' "$0" >&2
    exit 2
    ;;
esac
