#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh
exec build/app/marble-cove --assets build/assets "$@"
