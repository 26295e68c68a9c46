#!/usr/bin/env bash
# Where Vxsd's time goes under the throughput load: system calls per message of the three
# servers (perf's syscall tracepoints, where this kernel offers them), then Vxsd's user-space
# instructions by function under callgrind, grouped into Qt, our code, allocation and libc.
#
# usage: bench/profile.sh [--seconds S] [--clients N]
#   --seconds S   length of each throughput run (5; under callgrind the server is ~50x slower)
#   --clients N   2..20 (20)
# Everything goes to build-bench/profile/<date-time>/; the summary is also printed.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib.sh

seconds=5
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --clients) BENCH_CLIENTS=$2; shift 2 ;;
    -h | --help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) sed -n '2,10s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "--seconds: a whole number of seconds" >&2; exit 2; }
bench_check_clients

trap bench_stop EXIT
bench_log "building in Release into build-bench/"
bench_build
out=$BENCH_BUILD/profile/$(date +%Y%m%d-%H%M%S)
mkdir -p "$out"
summary=$out/summary.txt
: >"$summary"

# --- System calls per message, native speed -----------------------------------------------
syscalls=(read readv recvfrom recvmsg write writev sendto sendmsg epoll_wait epoll_pwait poll
  ppoll select pselect6 epoll_ctl ioctl futex getsockopt setsockopt fcntl clock_gettime
  eventfd2 timerfd_settime getpid)
events=(raw_syscalls:sys_enter)

# bench_syscalls TITLE MODE LOADGEN-ARGS...: one table of system calls per relayed message.
bench_syscalls() {
  local title=$1 mode=$2 name dir before after line messages count event key row shown value
  shift 2
  local -A per_message=()
  printf 'System calls of the server per relayed message, %s\n' "$title" >>"$summary"
  printf '  %-14s %10s %10s %10s\n' "" vxsd floor ngircd >>"$summary"
  for name in vxsd floor ngircd; do
    bench_log "system calls: $name, $title"
    dir=$out/$name-syscalls-$mode
    bench_start "$name" "$dir"
    # perf attaches in the background and detaches on SIGINT, bounded either way.
    before="perf stat -x, -o $dir/perf.csv -e $event_list -p $SERVER_PID >/dev/null 2>&1 &
      echo \$! > $dir/perf.pid; sleep 0.5"
    after="kill -INT \$(cat $dir/perf.pid); for i in \$(seq 50); do
      kill -0 \$(cat $dir/perf.pid) 2>/dev/null || break; sleep 0.1; done"
    line=$(bench_load "$name" "$name" "$mode" "$@" --before "$before" --after "$after")
    bench_stop
    messages=$(sed -n 's/.* messages=\([0-9]*\) .*/\1/p' <<<"$line")
    while IFS=, read -r count _ event _; do
      [[ $count =~ ^[0-9]+$ ]] || continue
      key=${event#*sys_enter_}
      [ "$event" != raw_syscalls:sys_enter ] || key=all
      per_message[$name,$key]=$(awk -v c="$count" -v m="${messages:-0}" \
        'BEGIN { if (m > 0) printf "%.2f", c / m; else print "n/a" }')
    done <"$dir/perf.csv"
  done
  for key in all "${syscalls[@]}"; do
    row=""
    shown=0
    for name in vxsd floor ngircd; do
      value=${per_message[$name,$key]:-}
      [ -z "$value" ] || [ "$value" = 0.00 ] || shown=1
      row+=$(printf ' %10s' "${value:--}")
    done
    [ "$shown" -eq 0 ] || printf '  %-14s%s\n' "$key" "$row" >>"$summary"
  done
  echo >>"$summary"
}

if perf stat -e raw_syscalls:sys_enter true >/dev/null 2>&1; then
  available=$(perf list tracepoint 2>/dev/null | awk '{ print $1 }')
  for s in "${syscalls[@]}"; do
    grep -qx "syscalls:sys_enter_$s" <<<"$available" && events+=("syscalls:sys_enter_$s")
  done
  event_list=$(IFS=,; echo "${events[*]}")
  bench_syscalls "throughput mode (${seconds} s)" throughput --seconds "$seconds"
  bench_syscalls "latency mode (1,000 messages at 200/s, one at a time)" latency
else
  echo "System calls: perf has no syscall tracepoints here; skipped." >>"$summary"
fi

# --- Vxsd's instructions by function ----------------------------------------------------------
# bench_profile TITLE DIR LOADGEN-ARGS...: Vxsd under callgrind with that load, summarised.
bench_profile() {
  local title=$1 dir=$2 line messages
  shift 2
  bench_log "callgrind: Vxsd, $title"
  bench_start vxsd "$dir" valgrind --tool=callgrind --vgdb=no --dump-instr=no \
    --callgrind-out-file="$dir/callgrind.out"
  line=$(BENCH_LOAD_BOUND=900 bench_load vxsd vxsd "$@" --timeout-ms 60000 --quiet-ms 5000)
  bench_stop
  messages=$(sed -n 's/.* messages=\([0-9]*\) .*/\1/p' <<<"$line")
  callgrind_annotate --inclusive=no --threshold=100 "$dir/callgrind.out" >"$dir/self.txt" 2>/dev/null
  callgrind_annotate --inclusive=yes --threshold=100 "$dir/callgrind.out" >"$dir/inclusive.txt" \
    2>/dev/null
  {
    awk -v messages="${messages:-0}" -v title="Vxsd under callgrind, $title" \
      -f bench/profile.awk "$dir/self.txt"
    echo
    awk -v messages="${messages:-0}" -v inclusive=1 -f bench/profile.awk "$dir/inclusive.txt"
    echo
    echo "  all functions: $dir/self.txt and inclusive.txt; raw: $dir/callgrind.out"
    echo
  } >>"$summary"
}

bench_profile "throughput mode for ${seconds} s" "$out/vxsd-callgrind-throughput" throughput \
  --seconds "$seconds" --warmup-seconds 0
bench_profile "5,000 messages one at a time" "$out/vxsd-callgrind-one-at-a-time" latency \
  --messages 5000 --rate 0

cat "$summary"
echo "Everything: ${out#"$PWD"/}/"
