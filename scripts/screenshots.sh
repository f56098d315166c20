#!/usr/bin/env bash
# Makes the README's pictures with the launcher in headless mode, each run in a fresh data
# folder: docs/screenshots/menu.png (the main menu) and docs/screenshots/game.png (a classical
# level after a few shots, reached through the menu, the season and the level select).
# Usage: scripts/screenshots.sh   (MC_BUILD_DIR picks a build other than build/)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${MC_BUILD_DIR:-build}"
program="$build/app/marble-cove"
[[ -x "$program" ]] || scripts/build.sh
out=docs/screenshots
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Design points (640 x 1136, y up): the classical item, season 1, level 1, then shots aimed
# high on the board and a finger still aiming when the picture is taken.
cat >"$work/game.txt" <<'SCRIPT'
60 tap 320 410
150 tap 320 568
240 tap 100 800
400 down 320 700
402 move 220 820
404 up 220 820
480 down 320 700
482 move 400 850
484 up 400 850
560 down 320 700
562 move 300 900
564 up 300 900
640 down 320 700
642 move 150 780
650 move 180 800
SCRIPT

shoot() {  # name, frames, extra launcher arguments...
  local name="$1" frames="$2"
  shift 2
  "$program" --headless --verbose --data "$work/$name" --seed 7 --frames "$frames" \
    --screenshot "$out/$name.png" "$@" >"$work/$name.log" 2>&1
}

shoot menu 120
grep -qx "debug: MenuScene: transition did finish" "$work/menu.log"
shoot game 700 --input "$work/game.txt"
if ! grep -qx "debug: ClassicalScene: transition did finish" "$work/game.log"; then
  echo "screenshots.sh: the script did not reach a classical level" >&2
  exit 1
fi
echo "wrote $out/menu.png and $out/game.png"
