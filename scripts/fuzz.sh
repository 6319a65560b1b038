#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address and undefined-behaviour
# sanitizers, and runs each for a few seconds over its seeds and the test fixtures.
# No target may make a buffer larger than one picture may be (256 MB): an
# allocation sized from a header alone fails the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GLYPHORA_FUZZ_BUILD:-$here/build-fuzz}"
seconds="${GLYPHORA_FUZZ_SECONDS:-5}"
# -O1 with line tables only, as the sanitizers' reports need and as fuzzing
# builds commonly are: with the precompiled header, two fifths of the build
# time of -O2 -g.
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DGLYPHORA_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build "$build" -j "${GLYPHORA_JOBS:-$(nproc)}"
shopt -s nullglob
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$(mktemp -d)"
  seeds=("$here/fuzz/seeds/${name#fuzz_}")
  [ -d "${seeds[0]}" ] || seeds=()
  echo "== $name (${seconds}s)"
  UBSAN_OPTIONS=halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 \
    "$corpus" "${seeds[@]}" "$here/tests/data" >"$corpus.log" 2>&1 || {
      tail -n 60 "$corpus.log"; echo "fuzz target $name found a fault"; exit 1; }
  grep -E '^(Done|#[0-9]+ *DONE)' "$corpus.log" | tail -n 1 || true
  rm -rf "$corpus" "$corpus.log"
done
echo "fuzz targets clean"
