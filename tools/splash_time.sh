#!/usr/bin/env bash
# How soon the splash follows the window's map, in each sound set-up the game meets: SDL's dummy
# driver, no sound server at all, and a private PulseAudio server when there is one. The start's
# gong is asked for before the splash is drawn; opening a sound device can take a tenth of a
# second, which must not keep the window empty.
#
#   tools/splash_time.sh [program] [game folder]   (defaults: build/release/bin/velmora, build/release/game)
#   ROUNDS=5 (medians)
#
# Each start is timed by one process (splash_time.py). The window opens at the screen's corner
# without a window manager; the splash's pixel lies above its middle, off the line of text the
# window shows before it. Not a test: nothing here fails on a time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/release/bin/velmora}")
game=$(realpath "${2:-$here/../build/release/game}")
rounds=${ROUNDS:-5}
for tool in Xvfb xev python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

scratch=$(mktemp -d /tmp/velmora-splash-XXXXXX)
for entry in "$game"/*; do ln -s "$entry" "$scratch/"; done
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# shellcheck source=tools/xvfb_helpers.sh
source "$here/xvfb_helpers.sh"
pulse=""
kill_at_exit=(pulse)
start_xvfb 171 210 1280x1024x24
cd "$scratch"

median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{v[NR] = $1} END {print NR ? v[int((NR + 1) / 2)] : "-"}'; }

measure() {
  local label=$1 maps="" splashes="" gaps="" line
  shift
  for ((r = 0; r < rounds; ++r)); do
    line=$(python3 "$here/splash_time.py" 500 200 "$@")
    sleep 0.3
    [[ $line == "- -" ]] && continue
    maps+=" ${line% *}"
    splashes+=" ${line#* }"
    gaps+=" $((${line#* } - ${line% *}))"
  done
  printf '%-26s %14s %18s %18s\n' "$label" "$(median <<<"$maps")" "$(median <<<"$splashes")" "$(median <<<"$gaps")"
}

echo "medians of $rounds starts, ms"
printf '%-26s %14s %18s %18s\n' "" "exec to map" "exec to splash" "map to splash"
measure "SDL_AUDIODRIVER=dummy" env SDL_AUDIODRIVER=dummy "$program"
measure "no sound server" env -u PULSE_SERVER "$program"
if command -v pulseaudio >/dev/null; then
  pulseaudio --daemonize=no -n --exit-idle-time=-1 --load="module-null-sink sink_name=splash" \
    --load="module-native-protocol-unix" >/dev/null 2>&1 &
  pulse=$!
  for _ in $(seq 50); do [[ -S $XDG_RUNTIME_DIR/pulse/native ]] && break; sleep 0.1; done
  measure "PulseAudio" "$program"
fi
