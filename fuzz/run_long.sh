#!/usr/bin/env bash
# Runs fuzz targets long, four at a time at the lowest priority:
#   fuzz/run_long.sh BUILD_DIR SECONDS [NAME...]     (every target when no NAME is given)
# Each run stops after 10^7 executions or SECONDS. It keeps its corpus in
# BUILD_DIR/fuzz-long/corpus-NAME (a later run goes on from there), its findings in
# BUILD_DIR/fuzz-long/findings-NAME/ and its log, ending with libFuzzer's totals, in
# BUILD_DIR/fuzz-long/NAME.log.
set -euo pipefail
if [ "${1:-}" = --one ]; then
  out=$2 bin=$3 seconds=$4 name=$5
  src=$(cd "$(dirname "$0")" && pwd)
  mkdir -p "$out/corpus-$name" "$out/findings-$name" "$out/tmp"
  args=(-runs=10000000 -max_total_time="$seconds" -close_fd_mask=3 -rss_limit_mb=2048 -timeout=10
        -print_final_stats=1 -artifact_prefix="$out/findings-$name/")
  [ -f "$src/dict/$name.dict" ] && args+=(-dict="$src/dict/$name.dict")
  echo "start $(date +%T), load $(cut -d' ' -f1-3 /proc/loadavg)" > "$out/$name.log"
  status=0
  TMPDIR=$out/tmp nice -n 19 "$bin/fuzz_$name" "${args[@]}" "$out/corpus-$name" "$src/corpus/$name" \
    >> "$out/$name.log" 2>&1 || status=$?
  echo "end $(date +%T), status $status, load $(cut -d' ' -f1-3 /proc/loadavg)" >> "$out/$name.log"
  exit 0
fi
[ $# -ge 2 ] || { echo "usage: fuzz/run_long.sh BUILD_DIR SECONDS [NAME...]" >&2; exit 2; }
build=$(cd "$1" && pwd) seconds=$2; shift 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for target in "$(dirname "$0")"/targets/*.cpp; do names+=("$(basename "$target" .cpp)"); done
fi
out=$build/fuzz-long
mkdir -p "$out"
printf '%s\n' "${names[@]}" | xargs -P 4 -I{} "$0" --one "$out" "$build/bin" "$seconds" {}
for name in "${names[@]}"; do
  printf '%-14s %s\n' "$name" "$(grep -E 'stat::(number_of_executed_units|average_exec_per_sec)' "$out/$name.log" |
    tr -s ' ' | cut -d' ' -f2 | paste -sd' ') executions, per second; $(ls "$out/findings-$name" | wc -l) findings"
done
