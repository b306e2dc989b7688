#!/usr/bin/env bash
# Builds vez and starts both programs from their program directory (build/bin): the desktop calendar, which
# stays on the desktop, and the organizer in front. Arguments go to the organizer.
#   ./run.sh               both programs
#   ./run.sh --desktop     the desktop calendar alone
#   ./run.sh --organizer   the organizer alone
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
case "${1:-}" in
--desktop)
    exec build/bin/Dallowen
    ;;
--organizer)
    shift
    exec build/bin/varnolet "$@"
    ;;
esac
# The desktop calendar lives on after the organizer ends, in a session of its own; a desktop calendar already
# running is only brought forward.
setsid -f build/bin/Dallowen </dev/null >/dev/null 2>&1
exec build/bin/varnolet "$@"
