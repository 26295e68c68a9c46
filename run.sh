#!/usr/bin/env bash
# Installs what is missing, builds, and starts a Voxen program: server (default) or serverd.
# Without a display the server runs headless (Vxsd).
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-server}
./scripts/install-deps.sh
./scripts/build.sh
case "$program" in
  server)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting the headless server Vxsd."
      exec build/bin/Vxsd
    fi
    exec build/bin/Vxs ;;
  serverd) exec build/bin/Vxsd ;;
  *) echo "usage: $0 [server|serverd]" >&2; exit 2 ;;
esac
