# shellcheck shell=bash
# Shared by bench/run.sh and bench/profile.sh: the build, and starting and stopping the three
# servers on loopback. Source it from the repository root.

BENCH_BUILD=${BENCH_BUILD:-$PWD/build-bench}
BENCH_LOADGEN=$BENCH_BUILD/voxen/bin/vxbench-loadgen
BENCH_FLOOR=$BENCH_BUILD/voxen/bin/vxbench-floor
BENCH_VXSD=$BENCH_BUILD/voxen/bin/Vxsd
BENCH_NGIRCD_CONF=$PWD/bench/ngircd/ngircd.conf.in
BENCH_CLIENTS=20
SERVER_PID=
SERVER_PORT=
SERVER_DIR=

bench_check_clients() {
  if ! [[ $BENCH_CLIENTS =~ ^[0-9]+$ ]] || [ "$BENCH_CLIENTS" -lt 2 ] || [ "$BENCH_CLIENTS" -gt 20 ]; then
    echo "--clients: 2..20, as Vxsd accepts at most 20" >&2
    exit 2
  fi
}

bench_log() {
  printf '[bench %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2
}

bench_install() {
  local missing=()
  command -v ngircd >/dev/null 2>&1 || [ -x /usr/sbin/ngircd ] || missing+=(ngircd)
  command -v valgrind >/dev/null 2>&1 || missing+=(valgrind)
  command -v strace >/dev/null 2>&1 || missing+=(strace)
  [ ${#missing[@]} -eq 0 ] && return 0
  bench_log "installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # The package starts a system-wide ngIRCd on every interface; the benchmark runs its own.
  if [[ " ${missing[*]} " == *" ngircd "* ]] && [ -d /run/systemd/system ]; then
    "${sudo[@]}" systemctl disable --now ngircd.service >/dev/null 2>&1 || true
  fi
}

bench_build() {
  ./scripts/install-deps.sh
  bench_install
  mkdir -p "$BENCH_BUILD"
  local log=$BENCH_BUILD/build.log
  if { [ -f "$BENCH_BUILD/build.ninja" ] ||
    cmake -S bench -B "$BENCH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release; } >"$log" 2>&1 &&
    cmake --build "$BENCH_BUILD" >>"$log" 2>&1; then
    return 0
  fi
  tail -n 40 "$log" >&2
  bench_log "the build failed; all of it is in ${log#"$PWD"/}"
  return 1
}

bench_ngircd() {
  if command -v ngircd >/dev/null 2>&1; then command -v ngircd; else echo /usr/sbin/ngircd; fi
}

# bench_wait_line FILE REGEX SECONDS: prints the first line of FILE matching REGEX.
bench_wait_line() {
  local file=$1 regex=$2 seconds=$3 i line
  for ((i = 0; i < seconds * 10; i++)); do
    line=$(grep -m1 -E "$regex" "$file" 2>/dev/null || true)
    if [ -n "$line" ]; then
      printf '%s\n' "$line"
      return 0
    fi
    kill -0 "$SERVER_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# bench_start NAME DIR [WRAPPER...]: starts vxsd, floor or ngircd under an optional wrapper
# such as valgrind; sets SERVER_PID, SERVER_PORT and SERVER_DIR.
bench_start() {
  local name=$1 dir=$2
  shift 2
  local bound=20 line
  [ $# -eq 0 ] || bound=180
  rm -rf "$dir"
  mkdir -p "$dir"
  SERVER_DIR=$dir
  case $name in
    vxsd)
      printf '[Settings]\r\nPort=0\r\nClientMax=%d\r\nstrMax=150\r\nConnection=9000\r\n' \
        "$BENCH_CLIENTS" >"$dir/Vxs.ini"
      VOXEN_HOME=$dir "$@" "$BENCH_VXSD" >"$dir/server.log" 2>"$dir/server.err" </dev/null &
      SERVER_PID=$!
      line=$(bench_wait_line "$dir/server.log" '^Voxen - Server .*:[0-9]+$' "$bound") || {
        bench_log "Vxsd did not start; see $dir"
        return 1
      }
      SERVER_PORT=${line##*:}
      ;;
    floor)
      "$@" "$BENCH_FLOOR" >"$dir/server.log" 2>"$dir/server.err" </dev/null &
      SERVER_PID=$!
      line=$(bench_wait_line "$dir/server.log" '^vxbench-floor 127\.0\.0\.1:[0-9]+$' "$bound") || {
        bench_log "the floor relay did not start; see $dir"
        return 1
      }
      SERVER_PORT=${line##*:}
      ;;
    ngircd)
      # ngIRCd refuses to run as root; as root, start it as "nobody" right away so that
      # whatever wraps it (callgrind and its output file) is that user's too.
      local as=() uid gid
      uid=$(id -u)
      gid=$(id -g)
      if [ "$uid" -eq 0 ]; then
        uid=$(id -u nobody)
        gid=$(id -g nobody)
        as=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
        chmod 0777 "$dir"
      fi
      SERVER_PORT=$("$BENCH_LOADGEN" --free-port)
      mkdir -p "$dir/conf.d"
      sed -e "s|@PORT@|$SERVER_PORT|" -e "s|@DIR@|$dir|" -e "s|@UID@|$uid|" -e "s|@GID@|$gid|" \
        "$BENCH_NGIRCD_CONF" >"$dir/ngircd.conf"
      "${as[@]}" "$@" "$(bench_ngircd)" -n -f "$dir/ngircd.conf" >"$dir/server.log" 2>&1 </dev/null &
      SERVER_PID=$!
      bench_wait_line "$dir/server.log" 'Server ".*" .* ready' "$bound" >/dev/null || {
        bench_log "ngIRCd did not start; see $dir"
        return 1
      }
      ;;
    *)
      bench_log "unknown server $name"
      return 1
      ;;
  esac
}

# Stops the running server: SIGTERM, then SIGKILL after a bound.
bench_stop() {
  [ -n "$SERVER_PID" ] || return 0
  local i
  kill -TERM "$SERVER_PID" 2>/dev/null || true
  for ((i = 0; i < 600; i++)); do
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$SERVER_PID" 2>/dev/null; then
    bench_log "server $SERVER_PID ignored SIGTERM; killing it"
    kill -KILL "$SERVER_PID" 2>/dev/null || true
  fi
  wait "$SERVER_PID" 2>/dev/null || true
  SERVER_PID=
}

# bench_load NAME LABEL MODE ARGS...: runs the load generator against the running server and
# prints its RESULT line; a run that produced none prints a failed one.
bench_load() {
  local name=$1 label=$2 mode=$3
  shift 3
  local protocol=(--protocol voxen)
  [ "$name" != ngircd ] || protocol=(--protocol irc --irc-oper bench:bench)
  local out
  out=$(timeout --kill-after=5 "${BENCH_LOAD_BOUND:-300}" "$BENCH_LOADGEN" --port "$SERVER_PORT" --pid "$SERVER_PID" \
    --clients "$BENCH_CLIENTS" --mode "$mode" --label "$label" "${protocol[@]}" "$@" \
    2>>"$SERVER_DIR/loadgen.err") || bench_log "$label $mode: not clean; see $SERVER_DIR/loadgen.err"
  out=$(printf '%s\n' "$out" | grep '^RESULT ' || true)
  [ -n "$out" ] || out="RESULT label=$label mode=$mode ok=0"
  printf '%s\n' "$out"
}

# Total instructions (Ir) in a callgrind output file, as the server wrote it at exit.
bench_callgrind_ir() {
  awk '/^summary:/ { print $2; exit }' "$1" 2>/dev/null || true
}

# bench_strace_calls NAME LABEL DIR LOADGEN-ARGS...: counts the running server's system calls
# with strace across the measured phase of a throughput run and prints a SYSCALLS line: every
# call and the messages relayed meanwhile. strace attaches to every thread, detaches on SIGINT.
bench_strace_calls() {
  local name=$1 label=$2 dir=$3
  shift 3
  local before after line calls messages ok=1
  before="strace -f -c -o $dir/strace.txt -p $SERVER_PID 2>$dir/strace.err &
    echo \$! > $dir/strace.pid; sleep 1"
  after="kill -INT \$(cat $dir/strace.pid); for i in \$(seq 100); do
    kill -0 \$(cat $dir/strace.pid) 2>/dev/null || break; sleep 0.1; done"
  line=$(bench_load "$name" "$label" throughput "$@" --before "$before" --after "$after")
  [[ $line == *" ok=1 "* ]] || ok=0
  messages=$(sed -n 's/.* messages=\([0-9]*\) .*/\1/p' <<<"$line")
  calls=$(awk '$NF == "total" { print $4 }' "$dir/strace.txt" 2>/dev/null || true)
  [ -n "$calls" ] || ok=0
  echo "SYSCALLS label=$label ok=$ok calls=${calls:-0} messages=${messages:-0}"
}
