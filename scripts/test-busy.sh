#!/usr/bin/env bash
# Runs the CTest suite of an existing build as a small, busy CI machine
# would: pinned to two cores, with more test jobs than cores, while
# scripts/bench-load.sh keeps every core of the machine busy.  A test that
# waits for time instead of for what it needs shows up here first.  Prints
# which tests failed at the end and exits non-zero when any did.
#
#     scripts/test-busy.sh [-b BUILD] [-c CORES] [-j JOBS] [-l WORKERS] [-R REGEX]
#
#   -b BUILD    the build folder (default: build)
#   -c CORES    the cores the tests run on, as taskset takes them (default 0,1)
#   -j JOBS     CTest's parallel jobs (default 4)
#   -l WORKERS  load workers over every core (default: one per core; 0: none)
#   -R REGEX    only the CTest entries whose names match
#
# The full CTest output goes to a log file, whose name is printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="build"
cores="0,1"
jobs=4
workers="$(nproc)"
regex=""
usage() {
  sed -n '2,16s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
  exit 2
}
while getopts "b:c:j:l:R:h" opt; do
  case "$opt" in
    b) build="$OPTARG" ;;
    c) cores="$OPTARG" ;;
    j) jobs="$OPTARG" ;;
    l) workers="$OPTARG" ;;
    R) regex="$OPTARG" ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 0 ] || usage
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build: no CTest build folder (build it first)" >&2; exit 2; }
build="$(cd "$build" && pwd)"
command -v taskset >/dev/null || { echo "taskset is missing: install the Debian package util-linux" >&2; exit 2; }

load=""
stop() {
  if [ -n "$load" ]; then
    kill "$load" 2>/dev/null || true
    wait "$load" 2>/dev/null || true
  fi
}
trap stop EXIT
trap 'exit 130' INT TERM
if [ "$workers" -gt 0 ]; then
  # Ends with this script; the time limit only guards against a run left behind.
  "$here/scripts/bench-load.sh" "$workers" 14400 &
  load=$!
fi

log="$(mktemp /tmp/test-busy.XXXXXX.log)"
args=(--test-dir "$build" -j "$jobs" --output-on-failure)
[ -z "$regex" ] || args+=(-R "$regex")
echo "ctest on cores $cores, -j $jobs, $workers load workers; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "log: $log"
start=$(date +%s)
status=0
taskset -c "$cores" ctest "${args[@]}" >"$log" 2>&1 || status=$?
end=$(date +%s)
stop
load=""

grep -E '^[0-9]+% tests passed' "$log" || true
echo "time: $((end - start)) s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
failed="$(sed -n '/^The following tests FAILED:/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]\{1,\} - \(.*\)$/\1/p')"
if [ -n "$failed" ]; then
  echo "failed:"
  sed 's/^/  /' <<<"$failed"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "ctest ended with $status (see the log)"
  exit "$status"
fi
echo "no test failed"
