#!/usr/bin/env bash
# Whole-program start-up of the organizer, from process start to the first painted main window, over a data
# file with one empty document and over the samples of the four measured sizes (`vezdata sample --years N
# --contacts M`: 10 years with 2000 contacts, 50/2000, 100/2000 and 100 years with 20,000 contacts), side by
# side, on a private Xvfb. The runs of the cases are interleaved (one start of each case in turn), so that a
# noisy neighbour on the machine weighs on all cases alike.
#
# The moment of the first paint comes from Qt's own widget painting log: the first "Flushing" of the main
# window's backing store to the X server, stamped with the wall clock (UTC, milliseconds) and compared with
# the moment just before the program was started. Nothing in the program is there for the measurement.
# hyperfine, when installed, then runs the cases whole (start, wait for that line, end the program), which
# bounds the figure from outside.
#
# usage: bench/organizer/startup.sh [PROGRAM_DIR [RUNS]]     PROGRAM_DIR defaults to build/bin
#        bench/organizer/startup.sh --once DIR               one start in DIR (what hyperfine runs)
set -euo pipefail

# One start in the program directory $1 on $DISPLAY: prints the seconds from start to the first flush.
once() {
    local dir=$1 log start
    log=$(mktemp)
    start=$(date +%s.%N)
    TZ=UTC QT_QPA_PLATFORM=xcb VEZ_MESSAGEBOX=ok QT_LOGGING_RULES="qt.widgets.painting=true" \
        QT_MESSAGE_PATTERN='%{time yyyy-MM-dd HH:mm:ss.zzz}|%{message}' "$dir/varnolet" 0,0,750,550 2>"$log" &
    local pid=$! waited=0
    until grep -qE 'Flushing QRegion.* of (vez::)?MainWindow' "$log"; do
        sleep 0.002
        waited=$((waited + 1))
        if [ $waited -gt 10000 ] || ! kill -0 $pid 2>/dev/null; then
            echo "no main window painted; the program said:" >&2
            cat "$log" >&2
            kill $pid 2>/dev/null || true
            rm -f "$log"
            return 1
        fi
    done
    kill $pid
    wait $pid 2>/dev/null || true
    local painted
    painted=$(date -u -d "$(grep -m1 -E 'Flushing QRegion.* of (vez::)?MainWindow' "$log" | cut -d'|' -f1)" +%s.%N)
    awk -v a="$start" -v b="$painted" 'BEGIN {printf "%.3f\n", b - a}'
    rm -f "$log"
}

if [ "${1:-}" = "--once" ]; then
    once "$2" >/dev/null
    exit
fi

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

mkdir -m 700 "$work/runtime" "$work/home"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
unset XDG_DATA_HOME
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")

kinds="empty 10y2000 50y2000 100y2000 100y20000"
for kind in $kinds; do
    mkdir "$work/$kind"
    # A portable copy keeps its data beside the program: each case reads its own file, never the user's.
    cp "$bin/varnolet" "$bin/Resources.rcc" "$bin/libGilvane.so" "$bin/portable" "$work/$kind/"
    if [ "$kind" != empty ]; then
        years=${kind%%y*}
        "$bin/vezdata" sample --years "$years" --contacts "${kind#*y}" "$work/$kind/PersonalData.dat"
    fi
done
once "$work/empty" >/dev/null  # the first start creates the empty data file

for _ in $(seq "$runs"); do
    for kind in $kinds; do
        echo "$(once "$work/$kind")" >>"$work/$kind.times"
    done
done
echo "first painted main window, seconds from start (Qt's painting log):"
for kind in $kinds; do
    times=$(sort -n "$work/$kind.times")
    echo "  $kind ($(stat -c %s "$work/$kind/PersonalData.dat") bytes): median $(echo "$times" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')," \
        "min $(echo "$times" | head -1), max $(echo "$times" | tail -1)"
done

if command -v hyperfine >/dev/null; then
    echo
    echo "whole runs (start, first paint seen, end), side by side:"
    commands=()
    for kind in $kinds; do
        commands+=(-n "$kind" "$0 --once $work/$kind")
    done
    hyperfine --style basic --warmup 2 --runs "$runs" "${commands[@]}"
fi
