#!/usr/bin/env bash
# Start-up to the window mapped at 1x against 2x, on a private 3840 x 2160 Xvfb: each scale is
# started `runs` times (alternating), the map stamped by an X event listener on the root window
# (xev); prints each scale's median and the difference.
#
#   tools/scaled_start.sh [program] [game folder] [runs]
#   defaults: build/release/bin/velmora, build/release/game, 7
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/release/bin/velmora}")
game=$(realpath "${2:-$here/../build/release/game}")
runs=${3:-7}
for tool in Xvfb xev stdbuf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[[ -x $program && -e $game/ancient ]] || { echo "no program at $program or no game folder at $game" >&2; exit 1; }

scratch=$(mktemp -d /tmp/velmora-scaled-XXXXXX)
for entry in "$game"/*; do ln -s "$entry" "$scratch/"; done
printf 'Player\r\nFast and calm\r\n' >"$scratch/highscores.ini"

# shellcheck source=tools/xvfb_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_helpers.sh"
pid=""
listener=""
kill_at_exit=(pid listener)
start_xvfb 171 200 3840x2160x24
cd "$scratch"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
events="$scratch/.events"
(stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
  [[ $line == MapNotify* ]] && now_ms
done >>"$events") &
listener=$!
sleep 0.5

# One start at the scale: ms from exec to the map.
map_ms() {
  local before start
  before=$(wc -l <"$events" 2>/dev/null || echo 0)
  start=$(now_ms)
  SDL_AUDIODRIVER=dummy "$program" --scale "$1" >/dev/null 2>&1 &
  pid=$!
  until (($(wc -l <"$events") > before)); do
    (($(now_ms) - start < 20000)) || { echo "the window was not mapped" >&2; exit 1; }
    sleep 0.005
  done
  echo $(($(sed -n "$((before + 1))p" "$events") - start))
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  sleep 0.3
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

one=()
two=()
for _ in $(seq "$runs"); do
  one+=("$(map_ms 1)")
  two+=("$(map_ms 2)")
done
m1=$(printf '%s\n' "${one[@]}" | median)
m2=$(printf '%s\n' "${two[@]}" | median)
echo "exec to window mapped, 1x: ${m1} ms (runs: ${one[*]})"
echo "exec to window mapped, 2x: ${m2} ms (runs: ${two[*]})"
echo "2x against 1x:             $(((m2 - m1) * 100 / (m1 > 0 ? m1 : 1))) % more"
