#!/usr/bin/env bash
# Whole-program start-up of the desktop calendar, from process start to the first painted panel, with a
# ten-year, 2000-contact sample data file beside it (`vezdata sample --years 10 --contacts 2000`), on a private
# Xvfb of 1024 x 768.
#
# The moment of the first paint comes from Qt's own widget painting log: the first "Flushing" of the panel's
# backing store to the X server, stamped with the wall clock (UTC, milliseconds) and compared with the moment
# just before the program was started. Nothing in the program is there for the measurement.
#
# usage: bench/desktop/startup.sh [PROGRAM_DIR [RUNS]]     PROGRAM_DIR defaults to build/bin
set -euo pipefail

# One start in the program directory $1 on $DISPLAY: prints the seconds from start to the first flush.
once() {
    local dir=$1 log start
    log=$(mktemp)
    start=$(date +%s.%N)
    TZ=UTC QT_QPA_PLATFORM=xcb VEZ_MESSAGEBOX=ok QT_LOGGING_RULES="qt.widgets.painting=true" \
        QT_MESSAGE_PATTERN='%{time yyyy-MM-dd HH:mm:ss.zzz}|%{message}' "$dir/Dallowen" 2>"$log" &
    local pid=$! waited=0
    until grep -q 'Flushing QRegion.* of vez::DeskWindow' "$log"; do
        sleep 0.002
        waited=$((waited + 1))
        if [ $waited -gt 10000 ] || ! kill -0 $pid 2>/dev/null; then
            echo "no panel painted; the program said:" >&2
            cat "$log" >&2
            kill $pid 2>/dev/null || true
            rm -f "$log"
            return 1
        fi
    done
    kill $pid
    wait $pid 2>/dev/null || true
    local painted
    painted=$(date -u -d "$(grep -m1 'Flushing QRegion.* of vez::DeskWindow' "$log" | cut -d'|' -f1)" +%s.%N)
    awk -v a="$start" -v b="$painted" 'BEGIN {printf "%.3f\n", b - a}'
    rm -f "$log"
}

bin=$(realpath "${1:-build/bin}")
runs=${2:-10}
command -v Xvfb >/dev/null || { echo "needs Xvfb" >&2; exit 2; }

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A runtime directory of its own: a desktop calendar running on this machine is not the one brought forward.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")

mkdir "$work/sample"
for file in Dallowen Resources.rcc libGilvane.so pic.gif gong.wav; do
    [ -e "$bin/$file" ] && cp "$bin/$file" "$work/sample/"
done
"$bin/vezdata" sample --years 10 --contacts 2000 "$work/sample/PersonalData.dat"
once "$work/sample" >/dev/null  # warms the file system cache and the font cache

times=$(for _ in $(seq "$runs"); do once "$work/sample"; done | sort -n)
echo "first painted panel, seconds from start (Qt's painting log), $runs runs with a" \
    "$(stat -c %s "$work/sample/PersonalData.dat")-byte data file:"
echo "  median $(echo "$times" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')," \
    "min $(echo "$times" | head -1), max $(echo "$times" | tail -1)"
