#!/usr/bin/env bash
# One run of the game in a real X window: Xvfb, SDL's x11 video driver, clicks sent by xdotool, the
# screen taken by the window system, and SDL's "disk" audio driver writing what the mixer plays.
#   real_window.sh GAME DATAFILE WORK
# A player past the novice guide boots into the main menu, the heroes tab is clicked, the screen is
# taken, the back key opens the exit dialog and its confirm button ends the game. Fails when any step
# does not happen.
set -euo pipefail
GAME=$1
DATAFILE=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK/data/player"
# The save of a player whose novice guide is over (every other value is a new player's).
echo '{"novice_guide_flag": "6:1"}' >"$WORK/save.json"
"$DATAFILE" encipher "$WORK/save.json" "$WORK/data/player/player_info.db" >/dev/null
fail() { echo "real window: $*" >&2; [ -f "$WORK/game.log" ] && tail -20 "$WORK/game.log" >&2; exit 1; }
for tool in Xvfb xdotool import; do command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"; done

# The server picks a display number no other holds and writes it to the file (runs in parallel
# would race for a number picked here).
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$WORK/display")"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" \
  PEBBLEMARCH_DATA_DIR="$WORK/data" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$GAME" --size 1280x720 >"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW=""
for _ in $(seq 150); do
  WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -1 || true)
  [ -n "$WINDOW" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window showed"
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no window"
xdotool windowmove "$WINDOW" 0 0
sleep 4  # the transition into the menu (about 75 frames) and the first frames of the music

# Window points are design points with the origin at the top left (the window is 1280 x 720).
click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click 1; sleep 0.6; }
click 107 665  # "btn_heroes"
import -window root "$WORK/screen.png" || fail "no screenshot"
COLOURS=$(convert "$WORK/screen.png" -crop 1280x720+0+0 -format %k info:)
[ "$COLOURS" -gt 100 ] || fail "the screen shows $COLOURS colours: nothing drawn"

# The music reached the audio device: the stream written is not all silence.
python3 - "$WORK/audio.raw" <<'PY' || fail "the audio stream is silent"
import sys
data = open(sys.argv[1], "rb").read()
loud = sum(1 for i in range(0, len(data) - 1, 2) if abs(int.from_bytes(data[i:i + 2], "little", signed=True)) > 64)
print("audio: %d bytes, %d samples above the noise floor" % (len(data), loud))
sys.exit(0 if loud > 1000 else 1)
PY

# The back key opens the exit dialog; its confirm button (right) ends the game.
xdotool key --window "$WINDOW" Escape
sleep 0.6
import -window root "$WORK/exit_dialog.png" || true
click 780 470
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then fail "the game did not end from its exit dialog"; fi
wait "$GAME_PID" || fail "the game ended with status $?"
GAME_PID=""
echo "real window: menu shown ($COLOURS colours), music heard, exit dialog closed the game; screenshots in $WORK"
