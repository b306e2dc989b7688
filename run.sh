#!/usr/bin/env bash
# Builds vez and starts the organizer from its program directory (build/bin).
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
exec build/bin/varnolet "$@"
