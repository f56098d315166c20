#!/usr/bin/env bash
# Builds the C libraries of the web page (SDL2, libwebp, SDL2_image, SDL2_mixer, jsoncpp,
# pugixml) for WebAssembly from Debian's source packages, each into its own folder of the cache
# named after the package, its version and its build options, and only when that folder is
# missing. libwebp is compiled for WebAssembly's SIMD, so the compiler may vectorise its
# decoding loops (its hand-written SSE paths stay off: their configure checks fail here). emscripten's
# own library downloads cannot be used here, and building once per machine keeps CI cheap.
# Usage: scripts/web-libs.sh   (prints the built libraries' folders at the end, ';' between)
# Cache: $MC_WEB_CACHE, default ~/.cache/marble-cove-web.
set -euo pipefail

cache="${MC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/marble-cove-web}"
mkdir -p "$cache"
jobs="${MC_WEB_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# A private apt with only deb-src lines: the system's own lists stay as they are.
aptdir="$cache/apt"
apt_options() {
  local options=(-o Dir::Etc::SourceList="$aptdir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$aptdir/lists" -o Dir::Cache="$aptdir/cache")
  [[ $(id -u) -eq 0 ]] && options+=(-o APT::Sandbox::User=root)
  printf '%s\n' "${options[@]}"
}
apt_private() {
  local options
  mapfile -t options < <(apt_options)
  "$1" -q "${options[@]}" "${@:2}"
}
prepare_apt() {
  [[ -f "$aptdir/lists/.updated" ]] && return
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  local suite
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  cat >"$aptdir/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
  apt_private apt-get update >/dev/null
  touch "$aptdir/lists/.updated"
}

# The newest source version of a package the private lists know.
source_version() {
  apt_private apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}

# Unpacks the source of package $1 at version $2 into $3 (fresh every time).
unpack_source() {
  local work="$3.src"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt_private apt-get source -qq "$1=$2" >/dev/null 2>&1)
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

emcmake_build() {
  local src="$1" prefix="$2"
  shift 2
  local build="$prefix.build"
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$prefix.log" 2>&1
  cmake --build "$build" -j "$jobs" >>"$prefix.log" 2>&1
  cmake --install "$build" >>"$prefix.log" 2>&1
  rm -rf "$build"
}

prefixes=()
# build PACKAGE CMAKE_ARGS...: builds one library unless its versioned folder is there.
build() {
  local package="$1"
  shift
  prepare_apt
  local version
  version="$(source_version "$package")"
  [[ -n "$version" ]] || { echo "web-libs: no source package $package" >&2; exit 1; }
  # The folder is named after the package, its version and how it is configured.
  local prefix="$cache/$package-$version-$(echo "$*" | sha1sum | cut -c1-8)"
  prefixes+=("$prefix")
  [[ -f "$prefix/.built" ]] && return
  echo "web-libs: building $package $version" >&2
  rm -rf "$prefix"
  local src
  src="$(unpack_source "$package" "$version" "$prefix")"
  local deps
  deps="$(IFS=';'; echo "${prefixes[*]}")"
  emcmake_build "$src" "$prefix" -DCMAKE_FIND_ROOT_PATH="$deps" -DCMAKE_PREFIX_PATH="$deps" "$@" \
    || { echo "web-libs: $package failed, see $prefix.log" >&2; exit 1; }
  rm -rf "$prefix.src"
  touch "$prefix/.built"
}

sdl2_dir() { echo "${prefixes[0]}/lib/cmake/SDL2"; }

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
build libwebp -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
  -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
  -DWEBP_USE_THREAD=OFF -DCMAKE_C_FLAGS=-msimd128
build libsdl2-image -DSDL2_DIR="$(sdl2_dir)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_WEBP=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build libsdl2-mixer -DSDL2_DIR="$(sdl2_dir)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_CMD=OFF
build libjsoncpp -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DJSONCPP_WITH_EXAMPLE=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF

# The folders, for the page's CMAKE_FIND_ROOT_PATH.
(IFS=';'; echo "${prefixes[*]}")
