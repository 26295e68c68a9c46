#!/usr/bin/env bash
# The client's benchmarks: builds in Release into build-bench/ (or $VOXEN_BENCH_BUILD), then
# prints the inbound path against the render floor and the conversation's memory (offscreen),
# Vxc's start-up, memory and idle wake-ups against a Qt hello world (on a private Xvfb), and Vxc
# next to HexChat on the same lines (on a private Xvfb with openbox). About eleven minutes.
#
# usage: bench/client/run.sh [--quick]
#   --quick   one round of 20,000 lines, 1,000 lines a memory case, a full view of 2,000 lines,
#             a week of 100,000 lines, 3 start-up rounds, 2 s of idle and one short HexChat
#             round: a quick look
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${VOXEN_BENCH_BUILD:-build-bench}
inbound=(--rounds 3 --lines 100000)
memory=(--lines 5000)
startup=(--rounds 7 --idle 10)
hexchat=(--rounds 5)
case ${1:-} in
  --quick)
    inbound=(--rounds 1 --lines 20000); memory=(--lines 1000 --max-lines 2000 --week 100000)
    startup=(--rounds 3 --idle 2); hexchat=(--quick) ;;
  "") ;;
  *) sed -n '2,10s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
esac
./scripts/install-deps.sh  # HexChat among them
if [ ! -f "$build/build.ninja" ]; then
  cmake -S bench -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target vxbench-inbound vxbench-memory vxbench-hello Vxc
status=0
QT_QPA_PLATFORM=offscreen "$build/voxen/bin/vxbench-inbound" "${inbound[@]}" || status=1
QT_QPA_PLATFORM=offscreen "$build/voxen/bin/vxbench-memory" "${memory[@]}" || status=1
/usr/bin/python3 bench/client/startup.py "$build/voxen/bin/Vxc" "$build/voxen/bin/vxbench-hello" \
  "${startup[@]}" || status=1
/usr/bin/python3 bench/client/hexchat.py "$build/voxen/bin/Vxc" "${hexchat[@]}" || status=1
exit "$status"
