#!/usr/bin/env bash
# Plays a script with the scripted desktop host on a fresh data directory, offscreen.
#   run_script.sh GAME DATAFILE WORK SCRIPT [SAVE.json]
# SAVE.json, when given, is enciphered as the player's save before the start. Lines of the script
# that begin with "#= " are lines its output must hold (the answers of "text"); no text on screen may
# show as its key ("${...}" in a "dump").
set -euo pipefail
GAME=$(realpath "$1")
DATAFILE=$(realpath "$2")
WORK=$(realpath -m "$3")
SCRIPT=$(realpath "$4")
SAVE=${5:+$(realpath "$5")}
rm -rf "$WORK"
mkdir -p "$WORK/data/player" "$WORK/shots"
if [ -n "$SAVE" ]; then "$DATAFILE" encipher "$SAVE" "$WORK/data/player/player_info.db" >/dev/null; fi
cd "$WORK/shots"
status=0
PEBBLEMARCH_DATA_DIR="$WORK/data" "$GAME" --offscreen --script "$SCRIPT" >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
grep -v '^Game Log' "$WORK/out.txt" | grep -v '^ ' || true
if [ "$status" -ne 0 ]; then
  echo "the script failed (status $status):" >&2
  grep -v '^Game Log' "$WORK/err.txt" | tail -20 >&2
  exit 1
fi
missing=0
while IFS= read -r line; do
  want=${line#"#= "}
  if ! grep -qxF -- "$want" "$WORK/out.txt"; then
    echo "missing from the output: $want" >&2
    missing=1
  fi
done < <(grep '^#= ' "$SCRIPT" || true)
if grep -q '\${' "$WORK/out.txt"; then
  echo "a text shows as its key:" >&2
  grep '\${' "$WORK/out.txt" | head -5 >&2
  missing=1
fi
exit $missing
