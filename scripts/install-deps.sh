#!/usr/bin/env bash
# Installs the Debian packages one of the two commands needs, only those that are missing:
#   scripts/install-deps.sh play          what building and playing the game need (./play.sh)
#   scripts/install-deps.sh test          that and what only the tests use (./test.sh)
#   scripts/install-deps.sh --list WHICH  prints the packages of that list, one a line, and installs nothing
set -euo pipefail
list_only=0
if [ "${1:-}" = "--list" ]; then
  list_only=1
  shift
fi
which=${1:-}
# Building and playing: the compiler, the libraries the game and its tools link, the JDK whose
# JNI headers the game library is built against, LAME for the package's music, the font the texts use.
PLAY_PKGS="cmake ninja-build pkg-config g++ \
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjsoncpp-dev libtinyxml2-dev \
libcairo2-dev lame libmp3lame-dev openjdk-17-jdk-headless fonts-dejavu-core"
# The tests alone: GoogleTest and Google Benchmark; real windows (a virtual X server with Mesa's
# software OpenGL, clicks sent to the window, a screenshot of the screen); the balance report's page,
# loaded by a headless browser; the fuzz targets (clang with libFuzzer).
TEST_PKGS="libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xauth libgl1-mesa-dri libglx-mesa0 xdotool imagemagick \
chromium \
clang libclang-rt-14-dev"
case "$which" in
  play) PKGS="$PLAY_PKGS" ;;
  test) PKGS="$PLAY_PKGS $TEST_PKGS" ;;
  *)
    echo "usage: scripts/install-deps.sh [--list] play|test" >&2
    exit 2
    ;;
esac
if [ "$list_only" -eq 1 ]; then
  printf '%s\n' $PKGS
  exit 0
fi
missing=""
for p in $PKGS; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done
# A JDK from another package counts: do not pull a second one in.
if command -v javac >/dev/null 2>&1; then
  missing=$(echo "$missing" | sed 's/ openjdk-17-jdk-headless//')
fi
[ -z "${missing// /}" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing </dev/null
else
  echo "These Debian packages are missing. Run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi
