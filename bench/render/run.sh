#!/usr/bin/env bash
# Builds the render benchmark in Release into build-bench/ (or $VOXEN_BENCH_BUILD) and prints its table (about a minute
# and a half). Options go to the benchmark: --rounds N, --lines N, --deep N.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${VOXEN_BENCH_BUILD:-build-bench}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S bench -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target vxbench-render
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} exec "$build/bin/vxbench-render" "$@"
