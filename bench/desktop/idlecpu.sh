#!/usr/bin/env bash
# The desktop calendar's CPU time while it sits idle on a private Xvfb: user + system time from
# /proc/<pid>/stat over SECONDS (default 60) after it has settled, as a share of one core.
#
# usage: bench/desktop/idlecpu.sh [PROGRAM_DIR [SECONDS]]     PROGRAM_DIR defaults to build/bin
set -euo pipefail

bin=$(realpath "${1:-build/bin}")
seconds=${2:-60}
command -v Xvfb >/dev/null || { echo "needs Xvfb" >&2; exit 2; }

work=$(mktemp -d)
xvfb="" pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")

mkdir "$work/dir"
for file in Dallowen Resources.rcc libGilvane.so pic.gif gong.wav; do
    [ -e "$bin/$file" ] && cp "$bin/$file" "$work/dir/"
done
"$bin/vezdata" sample --years 10 --contacts 2000 "$work/dir/PersonalData.dat"

QT_QPA_PLATFORM=xcb VEZ_MESSAGEBOX=ok "$work/dir/Dallowen" 2>"$work/log" &
pid=$!
sleep 5  # start-up, and the notice of today's events two seconds after it

# Fields 14 and 15 of /proc/<pid>/stat: user and system time in clock ticks (the name in field 2 has no blanks).
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN {printf "idle CPU over %d s: %.2f %% of one core (%d ticks of 1/%d s)\n", s, 100 * t / hz / s, t, hz}'
