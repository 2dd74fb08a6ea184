#!/usr/bin/env bash
# Takes every picture the README shows again, into docs/, whenever the screens change:
#  - the game's screens (board, win, Hall of Fame, Settings, both skins): the end-to-end tests;
#  - the framed windows of both skins: the shaped-window test;
#  - the widget gallery in both skins: gallery_render;
#  - the contact sheet of the game's pictures: make_game_data --preview;
#  - the game at 2x on a 3840 x 2160 screen and in full screen there (halved to 1920 x 1080);
#  - the board with the bold tiles, and the board in Greek;
#  - the platform demonstration.
#
#   tools/readme_pictures.sh [test build folder]     default: build/test, as ./test.sh makes it
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(realpath "${1:-$root/build/test}")
docs=$root/docs
for tool in Xvfb xdotool import convert ctest; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (./scripts/install-deps.sh)" >&2; exit 1; }
done
[[ -x $build/bin/velmora && -e $build/game/ancient ]] || { echo "no test build at $build (./test.sh)" >&2; exit 1; }

source "$here/xvfb_helpers.sh"
scratch=$(mktemp -d /tmp/velmora-pictures-XXXXXX)

# The tests write their pictures where they are asked to.
echo "game screens and framed windows (the tests)"
VELMORA_README_SHOTS=$scratch ctest --test-dir "$build" -R '^Game\.' >/dev/null
for name in board-skin1 board-skin2 win halloffame; do cp "$scratch/$name.png" "$docs/game-$name.png"; done
for name in settings-skin1 settings-skin2; do cp "$scratch/$name.png" "$docs/$name.png"; done
VELMORA_README_SHOTS=$scratch ctest --test-dir "$build" -R '^RecordOnScreen\.' >/dev/null
for name in statistics-skin1 statistics-skin2; do cp "$scratch/$name.png" "$docs/$name.png"; done
VELMORA_SCREENSHOT_DIR=$docs ctest --test-dir "$build" -R 'ShapedWindow' >/dev/null

echo "widget gallery and contact sheet"
for skin in skin1 skin2; do
  (cd "$build/game" && "$build/bin/gallery_render" "$skin" "$scratch/gallery.ppm")
  convert "$scratch/gallery.ppm" "$docs/gallery_$skin.png"
done
"$build/tools/make_game_data" --preview "$docs/preview.jpg"

# A copy of the game folder of links, so that the game's own files stay out of the build's.
game=$scratch/game
mkdir "$game"
for entry in "$build"/game/*; do ln -s "$entry" "$game/"; done
rm -f "$game/highscores.ini" "$game/settings.nfo" "$game/enviroment.nfo"
cp "$build/game/highscores.ini" "$game/"  # a copy of its own: the game writes it at the end

# shot FILE WxH: the window's area at the screen's top-left corner; the whole screen without a size.
shot() {
  if [[ -n ${2:-} ]]; then
    import -window root -crop "$2+0+0" +repage "$1"
  else
    import -window root "$1"
  fi
}

echo "the game at 2x and in full screen"
start_xvfb 140 180 3840x2160x24
(cd "$game" && exec "$build/bin/velmora" --scale 2 >/dev/null 2>&1) &
program=$!
kill_at_exit+=(program)
sleep 6  # the splash's 2.7 s, and the board after it
shot "$docs/screenshot-2x.png" 2000x1520
xdotool key F11
sleep 2
shot "$scratch/full.png"
convert "$scratch/full.png" -scale 50% "$docs/screenshot-fullscreen.png"
kill -9 "$program" 2>/dev/null || true  # a plain kill did not end the test build here
wait "$program" 2>/dev/null || true
program=""

echo "the board with the bold tiles in both skins"
for skin in skin1 skin2; do
  printf 'tiles(bold)\n' >"$game/settings.nfo"
  printf 'skin(%s)\n' "$skin" >"$game/enviroment.nfo"
  (cd "$game" && exec "$build/bin/velmora" --scale 1 --deal 7 >/dev/null 2>&1) &
  program=$!
  kill_at_exit+=(program)
  sleep 6  # the splash's 2.7 s, and the board after it
  shot "$docs/game-board-bold-$skin.png" 1000x760
  kill -9 "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
done
rm -f "$game/settings.nfo" "$game/enviroment.nfo"

echo "the board in Greek"
printf 'language(el)\n' >"$game/settings.nfo"
(cd "$game" && exec "$build/bin/velmora" --scale 1 --deal 7 >/dev/null 2>&1) &
program=$!
kill_at_exit+=(program)
sleep 6
shot "$docs/game-board-greek.png" 1000x760
kill -9 "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""
rm -f "$game/settings.nfo"

echo "the platform demonstration"
(exec "$build/bin/velmora_platform_demo" "$game" >/dev/null 2>&1) &
demo=$!
kill_at_exit+=(demo)
sleep 3
shot "$docs/platform-demo.png" 1000x760
echo "pictures written to $docs"
