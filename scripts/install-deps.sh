#!/usr/bin/env bash
# Installs the Debian packages Voxen needs to build, run and test; a no-op when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6svg6 libgl-dev
  libicu-dev libgtest-dev libgmock-dev
  fonts-ipafont-gothic
  clang libclang-rt-14-dev
  qt6-translations-l10n
  xvfb xauth openbox xdotool xclip x11-utils imagemagick dbus at-spi2-core
  python3 python3-pyatspi python3-dbus python3-gi
  hexchat
  dpkg-dev file lintian desktop-file-utils dex systemd systemd-container debootstrap iproute2
  avahi-daemon avahi-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
