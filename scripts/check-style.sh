#!/usr/bin/env bash
# Checks the tree against docs/CONVENTIONS.md: the shape with clang-format (.clang-format) and the names with
# clang-tidy's naming check (.clang-tidy). Prints every finding and exits non-zero when there is one.
#
#   scripts/check-style.sh [--format] [--names]     (both when neither is given)
#
# The naming check needs a compile database: build-style/ is configured with CMAKE_EXPORT_COMPILE_COMMANDS and
# nothing is built (no source includes a moc or other generated header; the moc units themselves live in the
# build directory and are not checked). STYLE_BUILD_DIR chooses another directory; STYLE_JOBS the parallel
# jobs (2 by default: the machine's cores are shared).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${STYLE_BUILD_DIR:-$root/build-style}
jobs=${STYLE_JOBS:-2}
layers='platform|calendar|datalib|interchange|skin|widgets|resources|organizer|desktop|companions|tools|bench|testsupport'

do_format=0
do_names=0
for arg in "$@"; do
  case $arg in
    --format) do_format=1 ;;
    --names) do_names=1 ;;
    *) echo "usage: $0 [--format] [--names]" >&2; exit 2 ;;
  esac
done
[ $do_format -eq 0 ] && [ $do_names -eq 0 ] && do_format=1 && do_names=1

failed=0

if [ $do_format -eq 1 ]; then
  echo "== clang-format"
  mapfile -t sources < <(git ls-files -- '*.h' '*.cpp')
  log=$(mktemp)
  if ! clang-format --dry-run -Werror "${sources[@]}" 2>"$log"; then
    # One line per file: how many places in it clang-format would change.
    grep -E '^[^ ].*: error:' "$log" | awk -F: '{print $1}' | uniq -c | sort -rn
    echo "clang-format: $(grep -c ': error:' "$log") places in $(grep -E '^[^ ].*: error:' "$log" |
         awk -F: '{print $1}' | sort -u | wc -l) files to reformat (clang-format -i <file> fixes them)"
    failed=1
  else
    echo "clang-format: clean"
  fi
  rm -f "$log"
fi

if [ $do_names -eq 1 ]; then
  echo "== clang-tidy readability-identifier-naming"
  # Configured every time, so that a new source is in the database.
  cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null || exit 2
  # Each header is seen from every source that includes it: keep one line per finding.
  run-clang-tidy -p "$build" -j "$jobs" -quiet -header-filter "^$root/($layers)/" "^$root/($layers)/" \
    >"$build/naming-tidy.log" 2>&1
  sed 's/\x1b\[[0-9;]*m//g' "$build/naming-tidy.log" |
    grep -E '^/.*: warning: .*\[readability-identifier-naming\]' | sed "s|^$root/||" |
    sort -u > "$build/naming-findings.txt"
  count=$(wc -l < "$build/naming-findings.txt")
  if [ "$count" -gt 0 ]; then
    cat "$build/naming-findings.txt"
    echo "clang-tidy: $count naming findings (list in $build/naming-findings.txt)"
    failed=1
  else
    echo "clang-tidy: clean"
  fi
fi

exit $failed
