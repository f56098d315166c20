#!/usr/bin/env bash
# Builds every libFuzzer target (tests/fuzz, clang, ASan+UBSan) and runs each for a bounded time
# on a copy of its committed seeds. Usage: scripts/fuzz.sh [seconds-per-target] [target...]
#   CI:          scripts/fuzz.sh 5
#   longer run:  scripts/fuzz.sh 1800      (half an hour per target; see docs/RELIABILITY.md)
# A crash, a sanitizer report, a leak, a hang (>10 s on one input) or an input that needs more
# than 2 GB fails the run; the input is kept in build-fuzz/findings/ and printed.
# MC_JOBS (default: every core) caps the compile jobs and the targets that run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-5}
shift || true
jobs=${MC_JOBS:-$(nproc)}

scripts/install-deps.sh test fuzz
[[ -d build/assets/images ]] || scripts/build.sh
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=Debug \
  -DMC_ASSETS_DIR="$root/build/assets" >/dev/null
# The compiler's output is kept in build-fuzz/build.log and shown only when the build fails.
if ! cmake --build build-fuzz -j "$jobs" >build-fuzz/build.log 2>&1; then
  grep -E 'error|Error' build-fuzz/build.log | head -40
  exit 1
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf build-fuzz/logs
mkdir -p build-fuzz/findings build-fuzz/logs
for target in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n || true; done
  work=build-fuzz/corpus/$target
  mkdir -p "$work"
  (
    status=0
    "build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
      "$work" "tests/fuzz/corpus/$target" >"build-fuzz/logs/$target.log" 2>&1 || status=$?
    echo "$status" >"build-fuzz/logs/$target.status"
  ) &
done
wait

failed=0
printf '%-20s %12s %8s %s\n' target executions corpus result
for target in "${targets[@]}"; do
  log=build-fuzz/logs/$target.log
  result=ok
  [[ "$(cat "build-fuzz/logs/$target.status" 2>/dev/null)" == 0 ]] || { result=FAILED; failed=1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-20s %12s %8s %s\n' "$target" "${runs:-?}" "$(ls "build-fuzz/corpus/$target" | wc -l)" "$result"
  if [[ $result == FAILED ]]; then
    grep -E 'ERROR|SUMMARY|Test unit written|==[0-9]+==' "$log" | head -20 || true
  fi
done
exit "$failed"
