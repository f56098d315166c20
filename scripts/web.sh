#!/usr/bin/env bash
# The game as a web page (docs/WEB.md).
#   scripts/web.sh            builds the page into build-web/page/
#   scripts/web.sh --serve    builds it and serves it on http://127.0.0.1:${PORT:-8080}/
#   scripts/web.sh --test     builds it and plays the browser journey in headless chromium, shows
#                             the season select before the page's season pictures came, kills
#                             the browser and reloads the page in the middle of saves, then checks
#                             the game's files in the page and a start without them
#   scripts/web.sh --budgets  builds it and measures the page's budgets against a bare page
# Installs what it needs from Debian's packages and npm by name; the C libraries are built once
# per machine into ~/.cache/marble-cove-web (scripts/web-libs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-web"
page="$out/page"
jobs="${MC_WEB_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The asset generator runs on this machine; the page gets its sheets at twice the design size,
# as WEBP: at that size PNG alone would be more than the page may weigh.
generate_assets() {
  scripts/install-deps.sh play
  cmake -S . -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DMC_BUILD_TESTS=OFF \
    -DMC_BUILD_BENCH=OFF >/dev/null
  cmake --build "$out/host" --target assetgen -j "$jobs" >/dev/null
  local assetgen="$out/host/tools/assetgen/assetgen" assets="$out/assets"
  [[ -f "$assets/.assetgen.stamp" && "$assets/.assetgen.stamp" -nt "$assetgen" ]] && return
  rm -rf "$assets"
  "$assetgen" --scale 2 "$assets"
  local plist png
  for plist in "$assets"/images/*.plist; do
    png="${plist%.plist}.png"
    [[ -f "$png" ]] || continue
    # Alpha at 99 rather than 100: its levels quantised, libwebp decodes it a byte a pixel
    # instead of four, which halves the memory the game screen's sheet takes to decode.
    cwebp -quiet -q "${MC_WEB_QUALITY:-90}" -alpha_q 99 -m 6 -sharp_yuv "$png" \
      -o "${plist%.plist}.webp"
    rm "$png"
  done
  touch "$assets/.assetgen.stamp"
}

# The page's own scripts go inside index.html: fetched on their own they waited for one of the
# browser's six connections to the server, behind the program, its data and the sheets.
inline_scripts() {
  local script
  for script in "$@"; do
    awk -v tag="<script src=\"$script\"></script>" -v file="$page/$script" '
      $0 == tag { print "<script>"; while ((getline line < file) > 0) print line; print "</script>"; next }
      { print }' "$page/index.html" >"$page/index.html.new"
    mv "$page/index.html.new" "$page/index.html"
    rm "$page/$script"
  done
}

build_page() {
  local libraries
  libraries="$(scripts/web-libs.sh | tail -n 1)"
  generate_assets
  # CMake keeps the packages it found: libraries in other folders need a fresh configure.
  if [[ "$(cat "$out/wasm/.libraries" 2>/dev/null)" != "$libraries" ]]; then
    rm -rf "$out/wasm" && mkdir -p "$out/wasm" && echo "$libraries" >"$out/wasm/.libraries"
  fi
  local flags=(-DCMAKE_BUILD_TYPE=Release)
  [[ -n "${CI:-}" ]] && flags+=(-DMC_WERROR=ON)
  emcmake cmake -S . -B "$out/wasm" "${flags[@]}" -DCMAKE_FIND_ROOT_PATH="$libraries" >/dev/null
  cmake --build "$out/wasm" -j "$jobs" --target marble-cove bare-page
  rm -rf "$page" && mkdir -p "$page/bare" "$page/images"
  cp web/index.html web/page.js web/sheet-decoder.js web/manifest.webmanifest "$out/assets/images/icon.png" "$page/"
  cp "$out"/wasm/marble-cove.{js,wasm} "$page/"
  # The game's files, the sheets' textures and the bot's level report left out.
  node web/pack-data.mjs "$page/marble-cove.data" "$out/assets" "$root/assets/levels@levels"
  sed "s|@DATA_BYTES@|$(stat -c %s "$page/marble-cove.data")|" web/game-data.js >"$page/game-data.js"
  # The sheets are not in the program's data: the page fetches them beside it (web/sheets.js).
  cp "$out"/assets/images/*.webp "$page/images/"
  local sheets
  sheets="$(cd "$page" && printf "'%s', " images/*.webp)"
  sed "s|@SHEETS@|${sheets%, }|" web/sheets.js >"$page/sheets.js"
  inline_scripts game-data.js page.js sheets.js
  cp "$out"/wasm/bare-page.{js,wasm} "$page/bare/"
  cp web/bare/index.html "$page/bare/"
  # The offline copy is named after what it holds, so a new build replaces it.
  local build
  build="$(cat "$page"/*.js "$page"/*.wasm "$page"/*.data "$page"/*.html "$page"/images/* |
    sha256sum | cut -c1-16)"
  sed -e "s/@BUILD@/$build/" -e "s|@SHEETS@|${sheets%, }|" web/sw.js >"$page/sw.js"
  echo "The page is in ${page#"$root"/}/"
}

browser_tools() {
  scripts/install-deps.sh browser
  [[ -d tests/web/node_modules/playwright-core ]] || (cd tests/web && npm ci --no-audit --no-fund)
}

case "${1:-}" in
  "") scripts/install-deps.sh web && build_page ;;
  --serve) scripts/install-deps.sh web && build_page && exec node web/serve.mjs "$page" "${PORT:-8080}" ;;
  --test)
    browser_tools && build_page && node tests/web/journey.mjs "$page" &&
      node tests/web/later-sheets.mjs "$page" && node tests/web/killed-saves.mjs "$page" &&
      node tests/web/game-data.mjs "$page" ;;
  --budgets) browser_tools && build_page && node tests/web/budgets.mjs "$page" ;;
  *) echo "usage: scripts/web.sh [--serve | --test | --budgets]" >&2; exit 2 ;;
esac
