#!/bin/sh
# The widget gallery built outside this project against the installed libraries, once with
# find_package(TavixGUI) and once with pkg-config, each run headless in a copy of the game folder;
# both draw the same screen as the gallery built here.
# usage: gallery_out_of_tree.sh CMAKE BUILD_FOLDER SOURCE_FOLDER CXX "LINK_FLAGS"
set -eu
cmake="$1" build="$2" source="$3" cxx="$4" flags="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0

"$cmake" --install "$build" --component development --prefix "$work/prefix" >"$work/install.log"
test -f "$work/prefix/include/tavixgui/gui/objects/objects.h"
test ! -e "$work/prefix/include/tavixgui/platform/internal.h"

mkdir "$work/game"
for entry in "$build"/game/*; do ln -s "$entry" "$work/game/"; done
render() { (cd "$work/game" && "$1" skin1 "$2"); }
render "$build/bin/gallery_render" "$work/here.ppm"

# With the CMake package.
"$cmake" -S "$source/examples/gallery" -B "$work/with-cmake" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log"
"$cmake" --build "$work/with-cmake" --target gallery_render >"$work/build.log"
render "$work/with-cmake/bin/gallery_render" "$work/with-cmake.ppm"
cmp "$work/here.ppm" "$work/with-cmake.ppm"

# With pkg-config.
export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
# shellcheck disable=SC2046,SC2086
"$cxx" -O1 $flags -I"$source/examples/gallery" "$source/examples/gallery/gallery_render.cpp" \
  "$source/examples/gallery/gallery_screen.cpp" -o "$work/with-pkg-config" \
  $(pkg-config --cflags --libs tavixgui tavixunit-headless)
render "$work/with-pkg-config" "$work/with-pkg-config.ppm"
cmp "$work/here.ppm" "$work/with-pkg-config.ppm"
echo "gallery built and drawn with find_package and with pkg-config"
