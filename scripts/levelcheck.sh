#!/usr/bin/env bash
# The full level check: the bot plays every classical and puzzle level with 5 seeds and 5
# arcade runs, on all cores, then writes the committed report under assets/levels/report/
# (levelcheck.csv, levelcheck.png, figures.md). Run it again whenever the levels change.
# Usage: scripts/levelcheck.sh [BUILD_DIR]   (JOBS=n to use fewer cores, SEEDS=n for more seeds)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
jobs="${JOBS:-$(nproc)}"
seeds="${SEEDS:-5}"
[[ -d "$build" ]] || scripts/build.sh
cmake --build "$build" --target levelcheck -j "$jobs"
bot="$build/tools/levelcheck/levelcheck"
out=assets/levels/report
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One job per 20 levels, so that the slow late levels spread over the cores; one per run.
{
  for mode in classical puzzle; do
    for first in $(seq 1 20 400); do
      echo "$mode-$first play $mode $first-$((first + 19)) --seeds $seeds"
    done
  done
  for seed in $(seq 1 "$seeds"); do
    echo "arcade-$seed play arcade --seeds 1 --first-seed $seed"
  done
} | xargs -P "$jobs" -L 1 bash -c 'name="$1"; shift; "$0" "$@" > "'"$work"'/$name.csv"' "$bot"

mkdir -p "$out"
{
  head -n 1 "$work/classical-1.csv"
  for mode in classical puzzle arcade; do
    ls "$work"/$mode-*.csv | sort -t- -k2 -n | xargs -I{} tail -n +2 {}
  done
} > "$out/levelcheck.csv"
"$bot" report "$out/levelcheck.csv" --chart "$out/levelcheck.png" --table "$out/figures.md"
cat "$out/figures.md"
