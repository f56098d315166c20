#!/usr/bin/env bash
# Configures and builds Marble Cove. Usage: scripts/build.sh [--sanitize] [--bench]
# The normal build goes to build/ with the test suites; --sanitize builds the `sanitize` preset
# (build-asan/, ASan and UBSan); --bench adds the benchmarks to the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
configure=(-S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMC_BUILD_TESTS=ON)
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir=build-asan configure=(--preset sanitize) ;;
    --bench) configure+=(-DMC_BUILD_BENCH=ON) ;;
    *) echo "usage: scripts/build.sh [--sanitize] [--bench]" >&2; exit 2 ;;
  esac
done
[[ -n "${CI:-}" ]] && configure+=(-DMC_WERROR=ON)

cmake "${configure[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
