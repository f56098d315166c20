#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Usage: scripts/test.sh [--sanitize]
# The normal run builds the benchmarks too, so that they keep compiling; the sanitizer run is
# the `sanitize` preset.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "")
    scripts/install-deps.sh test bench
    scripts/build.sh --bench
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  --sanitize)
    scripts/install-deps.sh test
    scripts/build.sh --sanitize
    # The preset sets the sanitizers' options, with the leaks that live wholly inside system
    # libraries (tests/lsan.supp) left out.
    ctest --preset sanitize -j "$(nproc)"
    ;;
  *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac
