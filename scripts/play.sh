#!/usr/bin/env bash
# Installs what playing needs (and nothing for tests or benchmarks), builds the `release` preset
# into build-release/ and starts the game. Extra arguments go to the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build-release/app/marble-cove --assets build-release/assets "$@"
