#!/usr/bin/env bash
# Start-up and idle figures of the real game under a private Xvfb, side by side with the peer
# games of this genre that Debian ships (kshisen, gnome-mahjongg) when they are installed, all
# inside one session bus (dbus-run-session) as on a desktop:
#   - exec to the window mapped,
#   - exec to the board drawn (the game less its 2.7 s splash pause),
#   - resident memory once the board is up,
#   - wake-ups and processor time over 10 s idle on the board: the game with SDL_AUDIODRIVER=dummy,
#     with no sound server at all, and with a private PulseAudio server when there is one (its
#     null sink holds a new stream back for about a second, so the start's gong may still be
#     playing a second after the board: then the next 10 s are given too),
#   - the game's first sound after an idle minute: from the click on New to the first sample of
#     its gong reaching the device (SDL's disk driver, which writes what it plays to a file).
#
#   tools/game_speed.sh [program] [game folder]
#   defaults: build/release/bin/velmora and build/release/game
#   ROUNDS=3 (start-up rounds, order rotated; medians), IDLE_SECONDS=60 (before the first sound),
#   BEFORE=<an older build of the program> measured beside it as "before",
#   PEERS="kshisen gnome-mahjongg" (the peers tried; PEERS= for the game alone)
#
# Measures from outside only: a listener on the root window stamps each map (xev), the game's
# board is seen by one pixel of its button row, a peer's board by the screen no longer changing,
# both read straight from the server about every millisecond (screen_watch.py; late by a few ms at
# most). Not a test: nothing here fails on a time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/release/bin/velmora}")
game=$(realpath "${2:-$here/../build/release/game}")
rounds=${ROUNDS:-3}
idle_seconds=${IDLE_SECONDS:-60}
splash_ms=2700
for tool in Xvfb xev xdotool stdbuf python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[[ -x $program && -e $game/ancient ]] || { echo "no program at $program or no game folder at $game" >&2; exit 1; }
if [[ -z ${VELMORA_SPEED_BUS:-} ]] && command -v dbus-run-session >/dev/null; then
  VELMORA_SPEED_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

scratch=$(mktemp -d /tmp/velmora-speed-XXXXXX)
for entry in "$game"/*; do ln -s "$entry" "$scratch/"; done
printf 'Player\r\nFast and calm\r\n' >"$scratch/highscores.ini"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# shellcheck source=tools/xvfb_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_helpers.sh"
pid=""
listener=""
pulse=""
kill_at_exit=(pid listener pulse)
start_xvfb 131 170 1280x1024x24
cd "$scratch"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{v[NR] = $1} END {print NR ? v[int((NR + 1) / 2)] : "-"}'; }

# Every map on the screen, stamped as it happens.
events="$scratch/.events"
: >"$events"
(stdbuf -oL xev -root -event substructure | while IFS= read -r line; do
  [[ $line == MapNotify* ]] && now_ms
done >>"$events") &
listener=$!
sleep 2  # xev has selected the root window's events by then, even on a busy machine

stop() {
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  sleep 0.3
}

# One start of a program: sets map_ms, board_ms, rss (MB) and leaves it running in $pid.
# $1 is "velmora" or a peer; the rest is the command.
start_one() {
  local kind=$1 before start
  shift
  before=$(wc -l <"$events")
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until (($(wc -l <"$events") > before)); do
    [[ -d /proc/$pid ]] || { echo "$kind ended during start-up" >&2; exit 1; }
    (($(now_ms) - start < 30000)) || { echo "$kind was not mapped" >&2; exit 1; }
    sleep 0.005
  done
  map_ms=$(($(sed -n "$((before + 1))p" "$events") - start))
  local seen
  if [[ $kind == velmora ]]; then
    # During the splash the button row's place shows the window's face; the board brings the buttons.
    seen=$(python3 "$here/screen_watch.py" change 60 722 $((start + 1500)) $((start + 20000))) ||
      { echo "the board did not appear" >&2; exit 1; }
    board_ms=$((seen - start - splash_ms))
  else
    # The board is drawn when the screen stops changing for a second.
    seen=$(python3 "$here/screen_watch.py" still "$start" $((start + 30000))) ||
      { echo "$kind did not settle" >&2; exit 1; }
    board_ms=$((seen - start))
  fi
  sleep 1
  rss=$(awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' /proc/$pid/status)
}

declare -A commands=([velmora]="$program")
names=(velmora)
games=(velmora)
if [[ -n ${BEFORE:-} ]]; then
  commands[before]=$(realpath "$BEFORE")
  names+=(before)
  games+=(before)
fi
for peer in ${PEERS-kshisen gnome-mahjongg}; do
  path=$(command -v "$peer" || command -v "/usr/games/$peer" || true)
  [[ -n $path ]] && { commands[$peer]=$path; names+=("$peer"); }
done

declare -A maps boards rsses
for ((r = 0; r < rounds; ++r)); do
  count=${#names[@]}
  for ((k = 0; k < count; ++k)); do
    name=${names[$(((k + r) % count))]}
    if [[ $name == velmora || $name == before ]]; then
      start_one velmora env SDL_AUDIODRIVER=dummy "${commands[$name]}"
    else
      start_one "$name" "${commands[$name]}"
    fi
    maps[$name]+=" $map_ms"
    boards[$name]+=" $board_ms"
    rsses[$name]+=" $rss"
    stop
  done
done

echo "medians of $rounds rounds (order rotated); board: the game less its ${splash_ms} ms splash"
printf '%-16s %18s %18s %14s\n' "" "exec to map (ms)" "exec to board (ms)" "resident (MB)"
for name in "${names[@]}"; do
  printf '%-16s %18s %18s %14s\n' "$name" "$(median <<<"${maps[$name]}")" "$(median <<<"${boards[$name]}")" \
    "$(median <<<"${rsses[$name]}")"
done

# game_idle LABEL: the game's idle cost over 10 s from a second after the board. When the start's
# sound was still playing then, or an audio thread was alive for another reason, the next 10 s
# are measured as well.
game_idle() {
  local threads figure
  threads=$(thread_count "$pid")
  figure=$(idle_cost "$pid" 10)
  ((threads > 1)) && figure="$figure (an audio thread was alive); the next 10 s: $(idle_cost "$pid" 10)"
  printf '  %-32s %s\n' "$1" "$figure"
}

echo "idle on the board, 10 s:"
for name in "${games[@]}"; do
  start_one velmora env SDL_AUDIODRIVER=dummy "${commands[$name]}"
  game_idle "$name, SDL_AUDIODRIVER=dummy:"
  stop
  start_one velmora env -u PULSE_SERVER "${commands[$name]}"
  game_idle "$name, no sound server:"
  stop
done
if command -v pulseaudio >/dev/null; then
  pulseaudio --daemonize=no -n --exit-idle-time=-1 --load="module-null-sink sink_name=speed" \
    --load="module-native-protocol-unix" >/dev/null 2>&1 &
  pulse=$!
  for _ in $(seq 50); do [[ -S $XDG_RUNTIME_DIR/pulse/native ]] && break; sleep 0.1; done
  for name in "${games[@]}"; do
    start_one velmora "${commands[$name]}"
    game_idle "$name, PulseAudio:"
    stop
  done
fi
for name in "${names[@]}"; do
  [[ $name == velmora || $name == before ]] && continue
  start_one "$name" "${commands[$name]}"
  printf '  %-32s %s\n' "$name:" "$(idle_cost "$pid" 10)"
  stop
done
[[ -n $pulse ]] && { kill "$pulse" 2>/dev/null || true; wait "$pulse" 2>/dev/null || true; pulse=""; }

# The first sound after an idle wait: the disk driver writes each buffer as the device plays it,
# so the first sample that is not silence marks the gong reaching the device. The driver writes
# through a buffered C stream, which would hold back up to 4 KB (93 ms of a 22050 Hz mono
# device); a small preloaded library makes that one stream unbuffered.
raw="$scratch/.audio.raw"
unbuffered=""
if command -v cc >/dev/null; then
  cat >"$scratch/.unbuffered.c" <<'CSRC'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
static FILE* unbuffered(FILE* f, const char* path) {
  const char* raw = getenv("SDL_DISKAUDIOFILE");
  if (f != NULL && raw != NULL && strcmp(path, raw) == 0) setvbuf(f, NULL, _IONBF, 0);
  return f;
}
FILE* fopen(const char* path, const char* mode) {
  FILE* (*real)(const char*, const char*) = (FILE* (*)(const char*, const char*))dlsym(RTLD_NEXT, "fopen");
  return unbuffered(real(path, mode), path);
}
FILE* fopen64(const char* path, const char* mode) {
  FILE* (*real)(const char*, const char*) = (FILE* (*)(const char*, const char*))dlsym(RTLD_NEXT, "fopen64");
  return unbuffered(real(path, mode), path);
}
CSRC
  cc -shared -fPIC -O1 -o "$scratch/.unbuffered.so" "$scratch/.unbuffered.c" -ldl && unbuffered=$scratch/.unbuffered.so
fi
[[ -n $unbuffered ]] || echo "(no C compiler: the first sound's figure includes the disk driver's stream buffer)"
first_sound() {
  python3 - "$raw" <<'EOF'
import os, subprocess, sys, time
raw = sys.argv[1]
# The file is made afresh (or cut to nothing) when the device opens again; while it stays open
# it only grows.
def where():
    try:
        info = os.stat(raw)
        return info.st_ino, info.st_size
    except FileNotFoundError:
        return None, 0
# The pointer comes to rest on the button first, as a hand brings it there before pressing.
subprocess.run(["xdotool", "mousemove", "80", "722"], check=True)
time.sleep(0.3)
inode, seen = where()
# From before the click is sent: an upper bound by xdotool's own start (a few ms). xdotool lingers
# for about 100 ms after its click, so the file is watched while it runs.
clicked = time.monotonic()
clicker = subprocess.Popen(["xdotool", "click", "1"])
while time.monotonic() - clicked < 5:
    now, size = where()
    if now is not None:
        if now != inode or size < seen:
            inode, seen = now, 0
        with open(raw, "rb") as f:
            f.seek(seen)
            if any(f.read()):
                print(round((time.monotonic() - clicked) * 1000))
                clicker.wait()
                sys.exit()
    time.sleep(0.001)
clicker.wait()
print("none in 5 s")
EOF
}
for name in "${games[@]}"; do
  rm -f "$raw"
  start_one velmora env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" ${unbuffered:+LD_PRELOAD="$unbuffered"} \
    "${commands[$name]}"
  sleep "$idle_seconds"
  threads=$(thread_count "$pid")
  delay=$(first_sound)
  stop
  echo "$name: first sound after ${idle_seconds} s idle: ${delay} ms from the click (threads while idle: ${threads})"
done
