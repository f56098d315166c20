#!/usr/bin/env bash
# The long runs, under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/):
#   1. soak: a patient player plays the three modes in turn for MINUTES of game time, with the
#      resident memory sampled every game minute (soak/memory.csv);
#   2. storm: GESTURES random taps, drags, back keys and two-finger touches on every screen;
#   3. launcher: marble-cove --headless plays a generated script of random taps and drags for
#      MINUTES of game time, its resident memory sampled every 5 s (soak/launcher-memory.csv).
# Usage: scripts/soak.sh [minutes] [gestures]      (defaults: 120 game minutes, 20000 gestures)
# MC_JOBS (default: every core) caps the compile jobs; MC_SOAK_BUILD names another sanitizer
# build folder. Any sanitizer report, leak, crash or stuck screen fails the run, and so does a
# growing memory curve of the soak (the launcher's curve is written for reading); the logs and
# curves are in <build>/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-120}
gestures=${2:-20000}
jobs=${MC_JOBS:-$(nproc)}
build=${MC_SOAK_BUILD:-build-asan}
out=$build/soak

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMC_SANITIZE=ON -DMC_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target soak_tests storm_tests marble-cove >/dev/null
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "soak: $minutes game minutes"
MC_SOAK_MINUTES=$minutes MC_SOAK_CSV=$out/memory.csv "$build/tests/soak_tests" \
  >"$out/soak.log" 2>&1 || { tail -40 "$out/soak.log"; exit 1; }
grep 'figures' "$out/soak.log"

echo "storm: $gestures gestures per seed"
MC_STORM_GESTURES=$gestures "$build/tests/storm_tests" >"$out/storm.log" 2>&1 ||
  { tail -40 "$out/storm.log"; exit 1; }
grep 'figures' "$out/storm.log"

# A script of random taps and drags by frame number in the launcher's --input format. No back
# key: on the menu it opens the exit dialog, and one process is to run the whole time.
frames=$((minutes * 3600))
awk -v frames="$frames" 'BEGIN {
  srand(20261223)
  for (f = 30; f < frames - 20; f += 8 + int(rand() * 40)) {
    x = int(rand() * 640); y = int(rand() * 1136); pick = rand()
    if (pick < 0.55) { print f, "tap", x, y }
    else {
      print f, "down", x, y
      print f + 2, "move", int(rand() * 640), int(rand() * 1136)
      print f + 4, "up", int(rand() * 640), int(rand() * 1136)
    }
  }
}' >"$out/launcher-input.txt"

echo "launcher: $frames frames of random input"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$build/app/marble-cove" --headless --data "$data" --frames "$frames" \
  --input "$out/launcher-input.txt" --seed 7 >"$out/launcher.log" 2>&1 &
pid=$!
echo "seconds,resident_kb" >"$out/launcher-memory.csv"
start=$SECONDS
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [[ -n "$rss" ]] && echo "$((SECONDS - start)),$rss" >>"$out/launcher-memory.csv"
  sleep 5
done
wait "$pid" || { tail -40 "$out/launcher.log"; exit 1; }
echo "launcher: $(($(wc -l <"$out/launcher-memory.csv") - 1)) memory samples, peak $(
  cut -d, -f2 "$out/launcher-memory.csv" | tail -n +2 | sort -n | tail -1) kB"
