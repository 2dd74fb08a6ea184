#!/usr/bin/env bash
# Idle cost of a program that sits in a GUI-step loop: its voluntary context switches (wake-ups)
# and processor time over 10 seconds, counted from 3 seconds after launch, under a private Xvfb.
#
#   tools/idle_cost.sh <program> [arguments...]
#   e.g. tools/idle_cost.sh build/release/bin/velmora_gallery skin1
#        tools/idle_cost.sh build/release/bin/velmora_gallery skin1 --blocking
#
# Run it from the folder the program needs (the gallery finds the game folder beside its bin/).
# Prints one line: wake-ups (voluntary context switches of the program's threads) and CPU ms.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  sed -n '2,10p' "$0" >&2
  exit 2
fi
settle=${SETTLE_SECONDS:-3}
window=${MEASURE_SECONDS:-10}

# shellcheck source=tools/xvfb_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_helpers.sh"
program=""
kill_at_exit=(program)
start_xvfb 91 130 1280x1024x24

SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
program=$!
sleep "$settle"

[[ -d /proc/$program ]] || { echo "the program ended before the measurement" >&2; exit 1; }
echo "$(idle_cost "$program" "$window") in ${window} s"
