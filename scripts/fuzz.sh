#!/usr/bin/env bash
# Builds the libFuzzer targets with ASan and UBSan into build-fuzz/ (or FUZZ_BUILD_DIR) and runs
# every target built, side by side: first its checked-in corpus and regression inputs, then
# fuzzing from them. Exits non-zero when any of them finds a fault.
#
# usage: scripts/fuzz.sh [seconds]  fuzz each target for the seconds (60), from FUZZ_SEED when
#                                   set, else from a random seed
#        scripts/fuzz.sh --fixed    fuzz each target for its declared number of runs
#                                   (RUNS in fuzz/CMakeLists.txt) from FUZZ_SEED (1), so the
#                                   verdict is the same on every run: the test suite's way
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

usage() {
  sed -n '6,10s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

fixed=0
seconds=60
case ${1:-} in
  --fixed) fixed=1 ;;
  '') ;;
  *)
    [[ $1 =~ ^[0-9]+$ ]] || usage
    seconds=$1
    ;;
esac

build=${FUZZ_BUILD_DIR:-build-fuzz}
./scripts/install-deps.sh
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DVOXEN_FUZZ=ON
fi
cmake --build "$build" --target fuzzers

# Leak checks stay on (Qt and ICU need no suppression); a smaller quarantine keeps hour-long runs
# below libFuzzer's 2 GB limit, since the allocator never hands freed memory back. No allocation
# stacks while fuzzing: Qt is built without frame pointers, so the fast unwinder reads stale stack
# slots past Qt's frames and nearly every allocation brings a stack never seen before, which the
# sanitizer keeps for good (1.6 million of them, 89 MB, from one input run 150000 times). A finding
# is run again with full stacks (replay_finding).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64:malloc_context_size=0}
full_stacks=detect_leaks=1:malloc_context_size=30:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
mkdir -p "$build/logs" "$build/findings"

# replay_finding NAME: each input it left in findings/ run alone, with the allocation and free
# stacks that fuzzing does without; the report goes beside the input.
replay_finding() {
  local input
  for input in "$build/findings/$1"-*; do
    [[ $input == *.report ]] && continue
    ASAN_OPTIONS=$full_stacks "$build/bin/$1" "$input" >"$input.report" 2>&1 || true
    echo "$1: $input replayed with full stacks: $input.report"
  done
}

# fuzz_one NAME: the checked-in inputs, then fuzzing; its verdict is the exit status.
fuzz_one() {
  local fuzzer=$1 binary=$build/bin/$1 log=$build/logs/$1.log
  local inputs=(fuzz/corpus/"$fuzzer"/* fuzz/corpus/regression/"$fuzzer"/*)
  if [ ${#inputs[@]} -ne 0 ] &&
    ! ASAN_OPTIONS=$full_stacks "$binary" "${inputs[@]}" >"$log.replay" 2>&1; then
    echo "$fuzzer: a checked-in input fails; see $log.replay"
    tail -n 30 "$log.replay"
    return 1
  fi

  # A fresh output corpus each run: what earlier runs found must not change this run's course.
  local work=$build/corpus/$fuzzer
  rm -rf "$work"
  mkdir -p "$work"
  local budget label
  if [ "$fixed" -eq 1 ]; then
    local runs
    runs=$(cat "$binary.runs" 2>/dev/null) || { echo "$fuzzer: no RUNS declared"; return 1; }
    budget=(-runs="$runs" -seed="${FUZZ_SEED:-1}")
    label="$runs runs from seed ${FUZZ_SEED:-1}"
  else
    budget=(-max_total_time="$seconds")
    [ -z "${FUZZ_SEED:-}" ] || budget+=(-seed="$FUZZ_SEED")
    label="$seconds s"
  fi
  local options=("${budget[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$build/findings/$fuzzer-")
  [ -f "fuzz/$fuzzer.dict" ] && options+=(-dict="fuzz/$fuzzer.dict")
  local status=0 started=$SECONDS executed
  "$binary" "${options[@]}" "$work" "fuzz/corpus/$fuzzer" >"$log" 2>&1 || status=$?
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$fuzzer: ${#inputs[@]} checked-in input(s), then ${executed:-?} executions ($label)" \
    "in $((SECONDS - started)) s"
  if [ "$status" -ne 0 ]; then
    echo "$fuzzer: finding (exit $status); input in $build/findings/, log in $log"
    grep -E 'invariant broken|ERROR|SUMMARY' "$log" | head -n 10
    replay_finding "$fuzzer"
    return 1
  fi
}

fuzzers=()
for binary in "$build"/bin/fuzz_*; do
  [ -x "$binary" ] && fuzzers+=("$(basename "$binary")")
done
[ ${#fuzzers[@]} -ne 0 ] || { echo "no fuzz targets in $build/bin/" >&2; exit 1; }

# Each target in a job of its own; the report of each comes whole once it is done.
pids=()
for fuzzer in "${fuzzers[@]}"; do
  fuzz_one "$fuzzer" >"$build/logs/$fuzzer.summary" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!fuzzers[@]}"; do
  wait "${pids[$i]}" || failed+=("${fuzzers[$i]}")
  cat "$build/logs/${fuzzers[$i]}.summary"
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzers with findings: ${failed[*]}"
  exit 1
fi
echo "fuzzers: no findings"
