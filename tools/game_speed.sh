#!/usr/bin/env bash
# Start-up and idle figures of the real game under a private Xvfb:
#   - exec to the window mapped,
#   - exec to the board drawn, less the 2.7 s splash pause,
#   - resident memory once the board is up,
#   - wake-ups and processor time over 10 s idle on the board (tools/idle_cost.sh).
#
#   tools/game_speed.sh [program] [game folder]
#   defaults: build/release/bin/velmora and build/release/game
#
# The game runs in a scratch folder of links to the game folder's data, with a Hall of Fame file
# of its own so that no first-start message stops it. Times come from polling the X server
# (xwininfo for the map, one pixel of the button row for the board), so they are upper bounds
# within the poll's own cost, which is printed too.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/release/bin/velmora}")
game=$(realpath "${2:-$here/../build/release/game}")
title="Velmora 0.96"
splash_ms=2700
for tool in Xvfb xwininfo import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[[ -x $program && -e $game/ancient ]] || { echo "no program at $program or no game folder at $game" >&2; exit 1; }

scratch=$(mktemp -d /tmp/velmora-speed-XXXXXX)
for entry in "$game"/*; do ln -s "$entry" "$scratch/"; done
printf 'Player\r\nFast and calm\r\n' >"$scratch/highscores.ini"

display=""
for n in $(seq 131 170); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n $display ]] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
xvfb=$!
pid=""
cleanup() {
  [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.05; done
export DISPLAY=$display

now_ms() { echo $(($(date +%s%N) / 1000000)); }
mapped() { xwininfo -name "$title" 2>/dev/null | grep -q 'IsViewable'; }
pixel() { import -window root -crop 1x1+60+722 -depth 8 txt:- 2>/dev/null | tail -1 | awk '{print $3}'; }

# The poll's own cost, so that the figures can be read with it in mind.
t=$(now_ms); xwininfo -root >/dev/null; map_poll=$(($(now_ms) - t))
t=$(now_ms); pixel >/dev/null; pixel_poll=$(($(now_ms) - t))

cd "$scratch"
start=$(now_ms)
SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
pid=$!
until mapped; do
  [[ -d /proc/$pid ]] || { echo "the game ended during start-up" >&2; exit 1; }
done
window_ms=$(($(now_ms) - start))

# During the splash the button row's place shows the window's face; the board brings the buttons.
sleep 1.5
splash_pixel=$(pixel)
until [[ $(pixel) != "$splash_pixel" ]]; do
  (($(now_ms) - start < 20000)) || { echo "the board did not appear" >&2; exit 1; }
done
board_ms=$(($(now_ms) - start - splash_ms))
sleep 1
rss_kb=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""

echo "exec to window mapped:        ${window_ms} ms (poll ${map_poll} ms)"
echo "exec to board drawn - splash: ${board_ms} ms (poll ${pixel_poll} ms)"
echo "resident memory on the board: $((rss_kb / 1024)).$(((rss_kb % 1024) * 10 / 1024)) MB"
echo -n "idle on the board:            "
SETTLE_SECONDS=5 "$here/idle_cost.sh" "$program"
