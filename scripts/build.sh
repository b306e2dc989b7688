#!/usr/bin/env bash
# Configures and builds the whole tree into build/; the program directory is build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
