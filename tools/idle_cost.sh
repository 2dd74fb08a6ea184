#!/usr/bin/env bash
# Idle cost of a program that sits in a GUI-step loop: its voluntary context switches (wake-ups)
# and processor time over 10 seconds, counted from 3 seconds after launch, under a private Xvfb.
#
#   tools/idle_cost.sh <program> [arguments...]
#   e.g. tools/idle_cost.sh build/release/bin/velmora_gallery skin1
#        tools/idle_cost.sh build/release/bin/velmora_gallery skin1 --blocking
#
# Run it from the folder the program needs (the gallery finds the game folder beside its bin/).
# Prints one line: wakes (voluntary context switches of all the program's threads) and CPU ms.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  sed -n '2,10p' "$0" >&2
  exit 2
fi
settle=${SETTLE_SECONDS:-3}
window=${MEASURE_SECONDS:-10}

# shellcheck source=tools/xvfb_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_helpers.sh"
start_xvfb 91 130 1280x1024x24
program=""
cleanup() {
  [[ -n $program ]] && kill -9 "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.05; done

DISPLAY=$display SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
program=$!
sleep "$settle"

# Sums over every thread of the process: voluntary switches from each task's status, user and
# system clock ticks from each task's stat.
sample() {
  local switches=0 ticks=0 task line
  for task in /proc/"$program"/task/*; do
    line=$(grep '^voluntary_ctxt_switches' "$task/status" | awk '{print $2}')
    switches=$((switches + line))
    read -r -a stat < <(sed 's/^.*) //' "$task/stat")
    ticks=$((ticks + stat[11] + stat[12]))  # utime and stime, fields 14 and 15 of the stat line
  done
  echo "$switches $ticks"
}
[[ -d /proc/$program ]] || { echo "the program ended before the measurement" >&2; exit 1; }
read -r switches_0 ticks_0 < <(sample)
sleep "$window"
read -r switches_1 ticks_1 < <(sample)
hz=$(getconf CLK_TCK)
echo "wakes $((switches_1 - switches_0)) in ${window} s, cpu $(((ticks_1 - ticks_0) * 1000 / hz)) ms"
