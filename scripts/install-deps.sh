#!/usr/bin/env bash
# Installs the Debian packages Marble Cove needs, only those missing, for what is asked:
#   scripts/install-deps.sh [play] [test] [bench] [fuzz] [format] [web] [browser]
#                                               (no word: the first five)
#   play    build and play the game
#   test    the test suites and the checks of the desktop entry and the AppStream metadata
#   bench   the benchmarks (Google Benchmark, a private X display for the window figures)
#   fuzz    the libFuzzer targets (clang and its sanitizer runtime)
#   format  the layout check of the C++ files (clang-format)
#   web     the web page's build (emscripten, Debian's source packages, cwebp, node and npm)
#   browser the web page's tests and budgets in headless chromium
# Every kind but play needs play's packages as well, and gets them.
set -euo pipefail

PLAY=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libjsoncpp-dev libpugixml-dev
  libcairo2-dev libvorbis-dev fonts-dejavu-core
)
TEST=(libgtest-dev libgmock-dev xvfb xauth desktop-file-utils appstream)
BENCH=(libbenchmark-dev xvfb xauth)
FUZZ=(clang libclang-rt-14-dev)
FORMAT=(clang-format)
WEB=(emscripten dpkg-dev webp)
# node and npm may come from elsewhere than Debian; they are installed only when missing.
command -v node >/dev/null || WEB+=(nodejs)
command -v npm >/dev/null || WEB+=(npm)
BROWSER=("${WEB[@]}" chromium)

kinds=("$@")
[[ ${#kinds[@]} -eq 0 ]] && kinds=(play test bench fuzz format)
packages=("${PLAY[@]}")
for kind in "${kinds[@]}"; do
  case "$kind" in
    play) ;;
    test) packages+=("${TEST[@]}") ;;
    bench) packages+=("${BENCH[@]}") ;;
    fuzz) packages+=("${FUZZ[@]}") ;;
    format) packages+=("${FORMAT[@]}") ;;
    web) packages+=("${WEB[@]}") ;;
    browser) packages+=("${BROWSER[@]}") ;;
    *) echo "usage: scripts/install-deps.sh [play] [test] [bench] [fuzz] [format] [web] [browser]" >&2
       exit 2 ;;
  esac
done

missing=()
for pkg in $(printf '%s\n' "${packages[@]}" | sort -u); do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
