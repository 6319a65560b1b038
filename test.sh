#!/usr/bin/env bash
# Sets up, builds and runs every test headless, then runs each fuzz target
# briefly over its seeds and the test fixtures.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh"
build="${GLYPHORA_BUILD:-$here/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "${GLYPHORA_JOBS:-$(nproc)}"
"$here/scripts/fuzz.sh"
