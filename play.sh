#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when there is a display,
# headless otherwise. Extra arguments go to the desktop host.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh play
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DPEBBLEMARCH_BUILD_TESTS=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bin/pebblemarch-desktop "$@"
fi
# Without a display the game runs headless and is played by typed lines of the script host.
echo "No display: the game runs headless. Type commands (dump, guide, tap PATH, text PATH, back, quit)." >&2
exec build/release/bin/pebblemarch-desktop --headless --script - "$@"
