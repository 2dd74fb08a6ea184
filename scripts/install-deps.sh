#!/usr/bin/env bash
# Installs the Debian packages Velmora builds and tests with, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  # clang-format: test.sh refuses unformatted files before building.
  clang-format
  libsdl2-dev libx11-dev libxext-dev libxfixes-dev
  libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  libturbojpeg0-dev
  # zlib1g-dev: the game data generator packs the program's icon as PNG.
  zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # xfonts-base: the core X fonts SDL's message boxes are drawn with; a bare Xvfb has none.
  xvfb xdotool x11-utils imagemagick xfonts-base
  # x11-xkb-utils: setxkbmap, for the window test that switches to a Greek keyboard layout.
  x11-xkb-utils
  # openbox: a small window manager, so a box test also runs where players meet boxes.
  openbox
  # The install tests: desktop-file-validate for the menu entry, appstreamcli for the software
  # centres' entry, dpkg-shlibdeps for the .deb.
  desktop-file-utils appstream dpkg-dev
  # gettext: xgettext, msgfmt and msgmerge make and check the translations' catalogues.
  gettext
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
