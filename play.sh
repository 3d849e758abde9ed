#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when there is a display,
# headless otherwise. Extra arguments go to the desktop host.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DPEBBLEMARCH_BUILD_TESTS=OFF
exec build/release/bin/pebblemarch-desktop "$@"
