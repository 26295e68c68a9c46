#!/usr/bin/env bash
# The relay benchmark: builds in Release into build-bench/, puts Vxsd, the floor relay and
# ngIRCd in turn under the same loopback load, and prints one table of figures and ratios
# (with the servers' system calls per message, counted by strace).
#
# usage: bench/run.sh [--rounds N] [--clients N] [--no-callgrind]
#   --rounds N      rounds of latency and throughput runs; figures are medians  (3)
#   --clients N     clients of every run, 2..20, as Vxsd accepts at most 20   (20)
#   --no-callgrind  skip the instruction counts under callgrind
# The table and every log go to build-bench/results/<date-time>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh

rounds=3
callgrind=1
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --clients) BENCH_CLIENTS=$2; shift 2 ;;
    --no-callgrind) callgrind=0; shift ;;
    -h | --help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) sed -n '2,10s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "--rounds: a positive number" >&2; exit 2; }
bench_check_clients

trap bench_stop EXIT
bench_log "building in Release into build-bench/"
bench_build

out=$BENCH_BUILD/results/$(date +%Y%m%d-%H%M%S)
mkdir -p "$out"
results=$out/results.txt
: >"$results"

servers=(vxsd floor ngircd)
for ((round = 1; round <= rounds; round++)); do
  for mode in latency throughput; do
    # A different server goes first in each round, so none always runs on a cold machine.
    for ((i = 0; i < ${#servers[@]}; i++)); do
      name=${servers[(i + round - 1) % ${#servers[@]}]}
      bench_log "round $round/$rounds: $name, $mode"
      if bench_start "$name" "$out/$name-$mode-$round"; then
        bench_load "$name" "$name" "$mode" | sed "s/^RESULT /RESULT round=$round /" >>"$results"
      else
        echo "RESULT round=$round label=$name mode=$mode ok=0" >>"$results"
      fi
      bench_stop
    done
  done
done

# System calls per relayed message: strace counts them across a throughput run. It slows the
# server down many times over, so these runs give no other figure.
for name in "${servers[@]}"; do
  bench_log "system calls: $name, throughput under strace"
  dir=$out/$name-syscalls
  if bench_start "$name" "$dir"; then
    bench_strace_calls "$name" "$name" "$dir" --seconds 5 >>"$results"
  else
    echo "SYSCALLS label=$name ok=0 calls=0 messages=0" >>"$results"
  fi
  bench_stop
done

# Instructions per message: a run with 1,000 messages less one with none, both under
# callgrind, so start-up, registration and warm-up cancel out.
if [ "$callgrind" -eq 1 ]; then
  for name in "${servers[@]}"; do
    ir=()
    messages=0
    ok=1
    for count in 0 1000; do
      bench_log "callgrind: $name, $count messages one at a time"
      dir=$out/$name-callgrind-$count
      if bench_start "$name" "$dir" valgrind --tool=callgrind --vgdb=no --dump-instr=no \
        --callgrind-out-file="$dir/callgrind.out"; then
        line=$(BENCH_LOAD_BOUND=900 bench_load "$name" "$name" latency --messages "$count" \
          --rate 0 --timeout-ms 60000 --quiet-ms 5000)
        [[ $line == *" ok=1 "* ]] || ok=0
        [ "$count" -eq 0 ] || messages=$(sed -n 's/.* messages=\([0-9]*\) .*/\1/p' <<<"$line")
      else
        ok=0
      fi
      bench_stop
      ir+=("$(bench_callgrind_ir "$dir/callgrind.out")")
    done
    echo "CALLGRIND label=$name ok=$ok ir_none=${ir[0]:-0} ir=${ir[1]:-0} messages=${messages:-0}" \
      >>"$results"
  done
fi

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
awk -v rounds="$rounds" -v clients="$BENCH_CLIENTS" -v date="$(date '+%Y-%m-%d %H:%M %Z')" \
  -v machine="$(nproc) x ${cpu:-unknown CPU}, $(uname -r)" \
  -f bench/report.awk "$results" | tee "$out/table.txt"
echo "Logs and raw results: ${out#"$PWD"/}/"
