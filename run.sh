#!/usr/bin/env bash
# Installs what is missing, builds, and starts a Voxen program: server (default) or client.
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-server}
./scripts/install-deps.sh
./scripts/build.sh
case "$program" in
  server) exec build/bin/Vxs ;;
  *) echo "usage: $0 [server]" >&2; exit 2 ;;
esac
