#!/usr/bin/env bash
# Installs what is missing, builds, and starts a Voxen program: server (default), serverd or
# client; `package` builds the Debian packages instead (scripts/package.sh).
# Without a display the server runs headless (Vxsd).
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-server}
./scripts/install-deps.sh
if [ "$program" = package ]; then
  exec ./scripts/package.sh
fi
./scripts/build.sh
case "$program" in
  server)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting the headless server Vxsd."
      exec build/bin/Vxsd
    fi
    exec build/bin/Vxs ;;
  serverd) exec build/bin/Vxsd ;;
  client)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the client Vxc needs one." >&2
      exit 2
    fi
    exec build/bin/Vxc ;;
  *) echo "usage: $0 [server|serverd|client|package]" >&2; exit 2 ;;
esac
