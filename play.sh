#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when there is a display,
# headless otherwise. Extra arguments go to battlesim.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DPEBBLEMARCH_BUILD_TESTS=OFF
# Until the campaign page can start a battle, the game starts on chapter 1, watched in a window (headless with a
# summary when there is no display).
exec build/release/bin/battlesim --watch --chapter 1 "$@"
