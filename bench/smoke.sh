#!/usr/bin/env bash
# The benchmark's smoke run in the test suite: 2 clients relay for 2 seconds through the floor
# relay and through Vxsd over loopback, every line must arrive intact, and the report must
# compose from what they measured. Needs neither ngIRCd nor valgrind; every step is bounded.
#
# usage: bench/smoke.sh LOADGEN FLOOR VXSD WORK-DIRECTORY
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh

[ $# -eq 4 ] || { sed -n '7s/^# //p' "$0" >&2; exit 2; }
BENCH_LOADGEN=$1
BENCH_FLOOR=$2
BENCH_VXSD=$3
work=$4
BENCH_CLIENTS=2
trap bench_stop EXIT
rm -rf "$work"
mkdir -p "$work"
results=$work/results.txt
: >"$results"

failed=0
for name in floor vxsd; do
  if ! bench_start "$name" "$work/$name"; then
    failed=1
    continue
  fi
  line=$(BENCH_LOAD_BOUND=30 bench_load "$name" "$name" throughput --seconds 2 \
    --warmup-seconds 0)
  bench_stop
  echo "$line"
  echo "$line" | sed 's/^RESULT /RESULT round=1 /' >>"$results"
  if [[ $line != *" ok=1 "* ]] || [[ $line == *" messages=0 "* ]]; then
    echo "$name: the smoke run failed; logs in $work/$name" >&2
    failed=1
  fi
done

table=$(awk -v rounds=1 -v clients="$BENCH_CLIENTS" -v date="$(date '+%Y-%m-%d %H:%M')" \
  -v machine=smoke -f bench/report.awk "$results")
if ! grep -q '^  messages per second ' <<<"$table"; then
  echo "the report did not compose:" >&2
  printf '%s\n' "$table" >&2
  failed=1
fi
exit "$failed"
