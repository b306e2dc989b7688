#!/usr/bin/env bash
# Builds the Debian package vez_<version>_amd64.deb: a Release build of the programs alone (no tests, no
# benchmarks) in build-package/, packed by CPack, then its contents checked against the installed tree's list.
#
#   scripts/package.sh [OUTDIR]     (default: the repository's root)
#
# Install it with `sudo apt install ./vez_<version>_amd64.deb`, which also installs the libraries and the font.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-.}")
build=build-package
scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVEZ_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out/_cpack" >/dev/null)
deb=$(find "$out/_cpack" -maxdepth 1 -name 'vez_*_amd64.deb' | head -1)
[ -n "$deb" ] || { echo "package.sh: cpack made no vez_*_amd64.deb" >&2; exit 1; }
mv "$deb" "$out/"
rm -rf "$out/_cpack"
deb=$out/$(basename "$deb")

# The package holds exactly the files of an install under /usr (directories aside).
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort)
if ! diff -u packaging/tests/installedfiles.txt <(echo "$listed"); then
    echo "package.sh: $deb does not hold the expected files" >&2
    exit 1
fi
dpkg-deb -f "$deb" Package Version Architecture Depends
echo "$deb"
