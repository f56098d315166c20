#!/usr/bin/env bash
# Makes the README's pictures with the launcher in headless mode, each run in a fresh data
# folder: docs/screenshots/menu.png (the main menu), docs/screenshots/game.png (a classical
# level after a few shots, reached through the menu, the season and the level select),
# docs/screenshots/cleared.png (the first classical level cleared with three stars),
# docs/screenshots/arcade.png (an arcade run after a few shots) and
# docs/screenshots/aim_guide.png (the aim guide, switched on from the arcade pause overlay,
# banking a shot off the left wall).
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

# The first classical level, whose queue with seed 7 is known: blue straight up clears the blue
# rows, a swap brings yellow into the gun, then yellow and green straight up clear the board.
cat >"$work/cleared.txt" <<'SCRIPT'
60 tap 320 410
150 tap 320 568
240 tap 100 800
400 down 320 700
401 move 320 900
402 up 320 900
500 tap 320 80
520 down 320 700
521 move 320 900
522 up 320 900
620 down 320 700
621 move 320 900
622 up 320 900
SCRIPT

# The arcade item, then three shots into the board.
cat >"$work/arcade.txt" <<'SCRIPT'
60 tap 320 300
200 down 320 700
201 move 250 900
202 up 250 900
280 down 320 700
281 move 420 880
282 up 420 880
360 down 320 700
361 move 320 900
362 up 320 900
SCRIPT

# The arcade item, the pause button, the guide's switch, play, and a finger aiming low at the
# left wall when the picture is taken.
cat >"$work/aim_guide.txt" <<'SCRIPT'
60 tap 320 300
200 tap 50 100
240 tap 320 336
270 tap 320 456
320 down 320 700
322 move 80 330
330 move 80 330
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
shoot cleared 1000 --input "$work/cleared.txt"
if ! grep -q 'key="max_classical_level_1" type="int">2<' "$work/cleared/settings.xml"; then
  echo "screenshots.sh: the script did not clear the first classical level" >&2
  exit 1
fi
shoot arcade 480 --input "$work/arcade.txt"
if ! grep -qx "debug: ArcadeScene: transition did finish" "$work/arcade.log"; then
  echo "screenshots.sh: the script did not reach the arcade game" >&2
  exit 1
fi
shoot aim_guide 360 --input "$work/aim_guide.txt"
if ! grep -q 'key="aim_guide" type="bool">true<' "$work/aim_guide/settings.xml"; then
  echo "screenshots.sh: the script did not switch the aim guide on" >&2
  exit 1
fi
echo "wrote $out/menu.png, game.png, cleared.png, arcade.png and aim_guide.png"
