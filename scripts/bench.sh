#!/usr/bin/env bash
# Runs every benchmark and whole-process measurement of Marble Cove and writes the figures to
# build/bench-results/figures.txt, one "name value" a line (the Google Benchmark tables go next
# to it).
# Window figures are taken in a private Xvfb display, next to the bare SDL loop of the same size.
#
# Usage: scripts/bench.sh [--quick] [--check]
#   --quick   shorter runs (a rough look, not figures for docs/PERFORMANCE.md)
#   --check   then run scripts/check-budgets.sh on the figures
# Environment: MC_BUILD_DIR (default build), MC_BENCH_OUT (default MC_BUILD_DIR/bench-results).
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
check=0
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    --check) check=1 ;;
    *) echo "usage: scripts/bench.sh [--quick] [--check]" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh test bench
build=${MC_BUILD_DIR:-build}
out=${MC_BENCH_OUT:-$build/bench-results}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMC_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 4
mkdir -p "$out"
figures="$out/figures.txt"
: >"$figures"
scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

game="$build/app/marble-cove"
probe="$build/bench/process_probe"
session=bench/session/every-screen.txt
if ((quick)); then
  frames=600 min_time=0.05 seconds=6 repeats=1
else
  frames=1800 min_time=0.5 seconds=12 repeats=5
fi
cpu_from=3
cpu_to=$((seconds - 1))

# The median wall time over several runs of one program (start-up times vary from run to run);
# each run starts with no settings file.
median_of() {
  local name=$1
  shift
  for ((i = 0; i < repeats; i++)); do
    rm -rf "$scratch/data"
    "$probe" "$name" -- "$@" | grep "^$name.wall_ms" | cut -d' ' -f2
  done | sort -n | awk -v name="$name" '{v[NR]=$1} END {print name ".wall_ms", v[int((NR+1)/2)]}'
}

echo "== machine" | tee -a "$figures"
{
  echo "machine.cpu $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs | tr ' ' '_')"
  echo "machine.cores $(nproc)"
  echo "machine.sdl $(pkg-config --modversion sdl2)"
} | tee -a "$figures"

echo "== Google Benchmark suites"
for suite in board_bench engine_bench screens_bench bot_bench; do
  "$build/bench/$suite" --benchmark_min_time="$min_time" \
    --benchmark_out="$out/$suite.json" --benchmark_out_format=json >"$out/$suite.txt"
  grep -E '^(BM_|Benchmark|-{10})' "$out/$suite.txt"
done

echo "== busy frame, headless"
"$build/bench/frame_bench" "$frames" | grep '^frame\.' | tee -a "$figures"

echo "== headless process"
median_of start_headless "$game" --headless --frames 1 --data "$scratch/data" | tee -a "$figures"
rm -rf "$scratch/data"
"$probe" session_headless -- "$game" --headless --frames 1200 --input "$session" \
  --data "$scratch/data" | tee -a "$figures"

echo "== window under Xvfb"
display=":$((100 + $$ % 400))"
# A 1280 x 1024 screen gives the game's first window 519 x 921 (90 % of the height).
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# A desktop session's runtime folder, where the game keeps what it found out about the display's
# OpenGL: the first start probes it, the later ones read the answer.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 50); do [[ -S "/tmp/.X11-unix/X${display#:}" ]] && break; sleep 0.1; done
window_width=519
window_height=921
"$probe" bare_window --cpu "$cpu_from" "$cpu_to" -- \
  "$build/bench/bare_sdl_loop" "$seconds" "$window_width" "$window_height" | tee -a "$figures"
"$probe" bare_window_software --cpu "$cpu_from" "$cpu_to" -- \
  "$build/bench/bare_sdl_loop" "$seconds" "$window_width" "$window_height" --software |
  tee -a "$figures"
# The floor of software drawing: the same bare loop presenting the window's own pixels.
SDL_FRAMEBUFFER_ACCELERATION=0 "$probe" bare_window_framebuffer --cpu "$cpu_from" "$cpu_to" -- \
  "$build/bench/bare_sdl_loop" "$seconds" "$window_width" "$window_height" --software |
  tee -a "$figures"
median_of start_bare_window "$build/bench/bare_sdl_loop" 0 "$window_width" "$window_height" |
  tee -a "$figures"
median_of start_window "$game" --frames 1 --data "$scratch/data" | tee -a "$figures"
rm -rf "$scratch/data"
"$probe" session_window -- "$game" --frames 1200 --input "$session" --data "$scratch/data" |
  tee -a "$figures"
rm -rf "$scratch/data"
"$probe" menu_window --cpu "$cpu_from" "$cpu_to" -- \
  "$game" --frames $((seconds * 60)) --data "$scratch/data" | tee -a "$figures"
"$probe" play_window --cpu "$cpu_from" "$cpu_to" -- "$build/bench/window_play" "$seconds" |
  tee -a "$figures"
"$build/bench/window_play" 3 | tee -a "$figures"
# What the busy board asks of a player's GPU: SDL_RenderGeometry calls and texture changes per
# drawn frame through SDL's OpenGL renderer (here llvmpipe; the counts are the same on a GPU).
SDL_RENDER_DRIVER=opengl "$build/bench/window_play" "$seconds" |
  grep -E '^window_play\.(renderer|draw_calls|texture_changes)' |
  sed 's/^window_play\./opengl_frame./' | tee -a "$figures"

echo "figures written to $figures"
if ((check)); then
  scripts/check-budgets.sh "$figures"
fi
