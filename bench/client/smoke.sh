#!/usr/bin/env bash
# The client benchmarks' smoke run in the test suite: a short inbound burst and a small memory run
# offscreen and, where Xvfb is installed, one start-up round of Vxc and the hello world. Each must
# measure and print its table; whether a target is met is the benchmark's business, not the test
# run's.
#
# usage: bench/client/smoke.sh INBOUND HELLO VXC MEMORY
set -uo pipefail
[ $# -eq 4 ] || { sed -n '7s/^# //p' "$0" >&2; exit 2; }
here=$(dirname "$0")
failed=0

# measured NAME STATUS OUTPUT ROW: the run measured (a met or missed target) and printed ROW.
measured() {
  printf '%s\n' "$3"
  if [ "$2" -gt 1 ] || ! grep -q -- "$4" <<<"$3" || ! grep -qE 'PASS|FAIL' <<<"$3"; then
    echo "$1: no measurement (exit $2)" >&2
    failed=1
  fi
}

out=$(QT_QPA_PLATFORM=offscreen timeout 60 "$1" --rounds 1 --lines 2000 2>&1)
measured inbound $? "$out" 'client, off a loopback socket'

out=$(QT_QPA_PLATFORM=offscreen timeout 60 "$4" --lines 200 --max-lines 200 --week 20000 2>&1)
measured memory $? "$out" 'addresses / plain lines, strMax 500'

if command -v Xvfb >/dev/null 2>&1; then
  out=$(timeout 60 /usr/bin/python3 "$here/startup.py" "$3" "$2" --rounds 1 --idle 1 2>&1)
  measured start-up $? "$out" 'first window mapped'
else
  echo "start-up: skipped, Xvfb is missing"
fi
exit "$failed"
