#!/usr/bin/env bash
# The full level check: both player models (casual, expert) play every classical and puzzle
# level with 20 seeds and 50 arcade runs each, on all cores, then the committed report under
# assets/levels/report/ is written (levelcheck.csv, levelcheck.png, figures.md) and checked
# against the figures the curve is tuned to. Run it again whenever the levels or the game's
# play change. About ten minutes on 8 cores.
# Usage: scripts/levelcheck.sh [BUILD_DIR]   (JOBS=n cores, SEEDS=n seeds a level, RUNS=n runs)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
jobs="${JOBS:-$(nproc)}"
seeds="${SEEDS:-20}"
runs="${RUNS:-50}"
[[ -d "$build" ]] || scripts/build.sh
cmake --build "$build" --target levelcheck -j "$jobs"
bot="$build/tools/levelcheck/levelcheck"
out=assets/levels/report
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
started=$(date +%s)

# One job per ten levels, so that the slow late levels spread over the cores; one per run.
{
  for model in casual expert; do
    for mode in classical puzzle; do
      for first in $(seq 1 10 400); do
        echo "$model-$mode-$first play $mode $first-$((first + 9)) --seeds $seeds --model $model"
      done
    done
    for seed in $(seq 1 "$runs"); do
      echo "$model-arcade-$seed play arcade --seeds 1 --first-seed $seed --model $model"
    done
  done
} | xargs -P "$jobs" -L 1 bash -c 'name="$1"; shift; "$0" "$@" > "'"$work"'/$name.csv"' "$bot"

mkdir -p "$out"
"$bot" summarise "$work"/*.csv > "$out/levelcheck.csv"
"$bot" report "$out/levelcheck.csv" --chart "$out/levelcheck.png" --table "$out/figures.md"
echo "levelcheck: played in $(( $(date +%s) - started )) s on $jobs cores"
"$bot" check "$out/levelcheck.csv"
