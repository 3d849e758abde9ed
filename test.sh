#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DPEBBLEMARCH_SANITIZE=ON -DPEBBLEMARCH_BUILD_TESTS=ON
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 900
# The fuzz targets, built with clang and libFuzzer, each run a few seconds from its seed corpus.
scripts/build.sh build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPEBBLEMARCH_FUZZ=ON -DPEBBLEMARCH_BUILD_TESTS=OFF
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -L fuzz
