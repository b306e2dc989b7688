#!/usr/bin/env bash
# Takes a PNG of a whole X display, for the README's pictures: scripts/screenshot.sh :57 out.png
# (start the programs on a private Xvfb first, e.g. Xvfb :57 -screen 0 1024x768x24 &).
set -euo pipefail
display=${1:?display, e.g. :57}
out=${2:?output PNG}
need=()
command -v xwd >/dev/null || need+=(x11-apps)
command -v pnmtopng >/dev/null || need+=(netpbm)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
fi
DISPLAY=$display xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out"
