#!/usr/bin/env bash
# Builds the Debian package voxen_<version>_<arch>.deb in its own Release build directory
# (build-package/ unless one is given) and prints its path. Incremental on reruns.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(realpath -m "${1:-build-package}")

# Debian's own compiler and linker flags (hardening), without debug information: the package
# ships stripped programs and no debug symbols.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$dir"
# cpack leaves earlier packages beside the new one; only the new one is wanted.
rm -f "$dir"/voxen_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/voxen_*.deb)
echo "$deb"
