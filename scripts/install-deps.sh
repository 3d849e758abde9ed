#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
PKGS="cmake ninja-build pkg-config g++ libgtest-dev libgmock-dev libbenchmark-dev \
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjsoncpp-dev libtinyxml2-dev \
libcairo2-dev lame libmp3lame-dev openjdk-17-jdk-headless fonts-dejavu-core"
# Real windows for tests: a virtual X server with Mesa's software OpenGL (the accelerated painter),
# clicks sent to the window and a screenshot of the screen.
PKGS="$PKGS xvfb xauth libgl1-mesa-dri libglx-mesa0 xdotool imagemagick"
# The balance report's page, loaded by a headless browser.
PKGS="$PKGS chromium"
# The fuzz targets: clang with libFuzzer.
PKGS="$PKGS clang libclang-rt-14-dev"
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
