#!/usr/bin/env bash
# The HexChat comparison's smoke run in the test suite: one round of few lines, which must measure
# and print every figure and both targets; whether a target is met is the benchmark's business.
# Skipped (77) where HexChat or a tool of the private desktop is missing.
#
# usage: bench/client/hexchat_smoke.sh VXC
set -uo pipefail
[ $# -eq 1 ] || { sed -n '6s/^# //p' "$0" >&2; exit 2; }
missing=()
for tool in hexchat Xvfb openbox xdotool xprop dbus-daemon taskset; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: the HexChat comparison needs ${missing[*]} (scripts/install-deps.sh)"
  exit 77
fi

out=$(timeout 90 /usr/bin/python3 "$(dirname "$0")/hexchat.py" "$1" --rounds 1 --arrivals 200 \
  --burst 2000 --lines 4000 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -gt 1 ]; then
  echo "no measurement (exit $status)" >&2
  exit 1
fi
failed=0
# Every row: its title, both programs' figures and the three ratios, all of them numbers.
number='[0-9]+(\.[0-9]+)?'
for row in 'first window mapped' 'resident memory 2 s after start' \
  'CPU per line, one per arrival' 'CPU per line, burst of 2,000' \
  'resident memory after 2,000 lines' 'resident memory after 4,000 lines'; do
  if ! grep -F -- "  $row" <<<"$out" | grep -qE -- "\) +($number +){4}$number$"; then
    echo "not measured: $row" >&2
    failed=1
  fi
done
for target in 'CPU per line, one per arrival / HexChat' \
  'resident memory after 4,000 lines / HexChat'; do
  if ! grep -F -- "  $target" <<<"$out" | grep -qE -- "$number +target <= $number +(PASS|FAIL)$"; then
    echo "no verdict: $target" >&2
    failed=1
  fi
done
exit "$failed"
