#!/usr/bin/env bash
# Builds the libFuzzer targets with ASan and UBSan into build-fuzz/ and runs each for the given
# seconds (default 60) after its regression inputs; exits non-zero when any of them finds a fault.
# FUZZ_SEED fixes libFuzzer's seed, so that a test run's verdict does not depend on chance; unset,
# every run explores from a new one.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi

./scripts/install-deps.sh
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DVOXEN_FUZZ=ON
fi
cmake --build build-fuzz --target fuzzers

# Leak checks stay on (Qt and ICU need no suppression); a smaller quarantine keeps hour-long runs
# below libFuzzer's 2 GB limit, since the allocator never hands freed memory back.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
mkdir -p build-fuzz/logs build-fuzz/findings

failed=()
for fuzzer in fuzz_server_inbound fuzz_shift_jis fuzz_profile_file; do
  binary=build-fuzz/bin/$fuzzer
  log=build-fuzz/logs/$fuzzer.log
  regressions=(fuzz/corpus/regression/$fuzzer/*)
  if [ ${#regressions[@]} -ne 0 ]; then
    if ! "$binary" "${regressions[@]}" >"$log.regression" 2>&1; then
      echo "$fuzzer: a regression input fails again; see $log.regression"
      tail -n 30 "$log.regression"
      failed+=("$fuzzer")
      continue
    fi
  fi

  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="build-fuzz/findings/$fuzzer-")
  [ -n "${FUZZ_SEED:-}" ] && options+=(-seed="$FUZZ_SEED")
  [ -f "fuzz/$fuzzer.dict" ] && options+=(-dict="fuzz/$fuzzer.dict")
  mkdir -p "build-fuzz/corpus/$fuzzer"
  status=0
  "$binary" "${options[@]}" "build-fuzz/corpus/$fuzzer" "fuzz/corpus/$fuzzer" >"$log" 2>&1 ||
    status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$fuzzer: ${runs:-?} executions in ${seconds} s, ${#regressions[@]} regression input(s)"
  if [ "$status" -ne 0 ]; then
    echo "$fuzzer: finding (exit $status); input in build-fuzz/findings/, log in $log"
    grep -E 'invariant broken|ERROR|SUMMARY' "$log" | head -n 10
    failed+=("$fuzzer")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzers with findings: ${failed[*]}"
  exit 1
fi
echo "fuzzers: no findings"
