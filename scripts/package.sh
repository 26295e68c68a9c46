#!/usr/bin/env bash
# Builds the Debian packages voxen-server_<version>_<arch>.deb (Vxsd and its unit) and
# voxen_<version>_<arch>.deb (Vxs and Vxc) in their own Release build directory (build-package/
# unless one is given) and prints their paths, one a line, voxen-server first. Incremental on
# reruns.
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
# cpack leaves earlier packages beside the new ones; only the new ones are wanted.
packages=(voxen-server voxen)
for package in "${packages[@]}"; do
  rm -f "$dir/${package}"_*.deb
done
(cd "$dir" && cpack -G DEB >/dev/null)
for package in "${packages[@]}"; do
  ls "$dir/${package}"_*.deb
done
