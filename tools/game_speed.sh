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
# of its own so that no first-start message stops it. The map is stamped by an X event listener
# (xev) and the board by a trace of the program's waits (strace); without those tools both are
# polled (xwininfo, one pixel of the button row), upper bounds within the poll's own cost.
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
pixel() { import -window root -crop 1x1+60+722 -depth 8 txt:- 2>/dev/null | tail -1 | awk '{print $3}'; }
t=$(now_ms); pixel >/dev/null; pixel_poll=$(($(now_ms) - t))
cd "$scratch"

# First start: the map, stamped as it happens by a listener on the root window (xev, when there
# is one; otherwise the window is polled with xwininfo), and the resident memory on the board.
events="$scratch/.events"
listener=""
if command -v xev >/dev/null && command -v stdbuf >/dev/null; then
  (stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
    [[ $line == MapNotify* ]] && now_ms
  done >"$events") &
  listener=$!
  sleep 0.5
fi
start=$(now_ms)
SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
pid=$!
if [[ -n $listener ]]; then
  until [[ -s $events ]]; do
    [[ -d /proc/$pid ]] || { echo "the game ended during start-up" >&2; exit 1; }
    (($(now_ms) - start < 20000)) || { echo "the window was not mapped" >&2; exit 1; }
    sleep 0.01
  done
  window_ms=$(($(head -1 "$events") - start))
  map_how="stamped by xev"
  pkill -P "$listener" 2>/dev/null || true
  kill "$listener" 2>/dev/null || true
else
  until xwininfo -name "$title" 2>/dev/null | grep -q 'IsViewable'; do
    [[ -d /proc/$pid ]] || { echo "the game ended during start-up" >&2; exit 1; }
  done
  window_ms=$(($(now_ms) - start))
  map_how="polled"
fi
# During the splash the button row's place shows the window's face; the board brings the buttons.
sleep 1.5
splash_pixel=$(pixel)
until [[ $(pixel) != "$splash_pixel" ]]; do
  (($(now_ms) - start < 20000)) || { echo "the board did not appear" >&2; exit 1; }
done
board_ms=$(($(now_ms) - start - splash_ms))
board_how="polled, poll ${pixel_poll} ms"
sleep 1
rss_kb=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""

# Second start, with strace when there is one: the board is up when the main thread first waits
# for input (a poll of the X connection for input alone, with a time limit) after the splash pause.
if command -v strace >/dev/null; then
  start=$(now_ms)
  SDL_AUDIODRIVER=dummy strace -ttt -e trace=clock_nanosleep,nanosleep,poll -o "$scratch/.trace" \
    "$program" >/dev/null 2>&1 &
  pid=$!
  sleep $((splash_ms / 1000 + 3))
  kill -9 "$pid" 2>/dev/null || true
  pkill -9 -f "^$program" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  traced=$(awk -v start="$start" '
    /nanosleep/ && /tv_sec=2, tv_nsec=700000000/ { splash = 1 }
    splash && /poll\(\[\{fd=[0-9]+, events=POLLIN(\|POLLPRI)?\}\], 1, [1-9][0-9]*/ { printf "%.0f", $1 * 1000 - start; exit }' \
    "$scratch/.trace")
  [[ -n $traced ]] && { board_ms=$((traced - splash_ms)); board_how="from a trace of its waits, slowed by the trace"; }
fi

echo "exec to window mapped:        ${window_ms} ms ($map_how)"
echo "exec to board drawn - splash: ${board_ms} ms ($board_how)"
echo "resident memory on the board: $((rss_kb / 1024)).$(((rss_kb % 1024) * 10 / 1024)) MB"
echo -n "idle on the board:            "
SETTLE_SECONDS=5 "$here/idle_cost.sh" "$program"
