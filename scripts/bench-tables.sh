#!/usr/bin/env bash
# The benchmark tables of the filters, the undo store and the later start,
# of two builds side by side (e.g. before and after a change), each
# benchmark of the one build and then of the other, pinned to two cores as
# on a small machine.  With --busy they run beside scripts/bench-load.sh
# (one worker per core), which ends with them.  Prints the load average
# before each run and the tables: ours, the peer and peer / ours (above 1:
# we are faster) of both builds.  The raw output is kept in OUT.
#
#     scripts/bench-tables.sh [--busy] BEFORE_BUILD AFTER_BUILD
#
# GLYPHORA_BENCH_CPUS: the cores (default 2,3); GLYPHORA_BENCH_OUT: the
# folder for the raw output (default: a new one under /tmp).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
busy=0
if [ "${1:-}" = "--busy" ]; then busy=1; shift; fi
if [ $# -ne 2 ]; then
  echo "usage: $0 [--busy] BEFORE_BUILD AFTER_BUILD" >&2
  exit 2
fi
builds=("$(cd "$1" && pwd)" "$(cd "$2" && pwd)")
cpus="${GLYPHORA_BENCH_CPUS:-2,3}"
out="${GLYPHORA_BENCH_OUT:-$(mktemp -d /tmp/bench-tables.XXXXXX)}"
mkdir -p "$out"

load=""
stop() { if [ -n "$load" ]; then kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true; fi; }
trap stop EXIT
if [ "$busy" = 1 ]; then
  "$here/scripts/bench-load.sh" "$(nproc)" 3600 &
  load=$!
  sleep 5
fi

run() {  # NAME BENCH ARGS...
  local name="$1" bench="$2"
  shift 2
  for i in 0 1; do
    local which; which=$([ "$i" = 0 ] && echo before || echo after)
    echo "== $name, $which (${builds[$i]}): $(uptime)" | tee -a "$out/loads.txt"
    QT_QPA_PLATFORM=offscreen taskset -c "$cpus" "${builds[$i]}/$bench" "$@" >"$out/$name-$which.txt" 2>"$out/$name-$which.err" || {
      echo "$bench failed:"; tail -n 20 "$out/$name-$which.err"; exit 1; }
  done
}
run filters bench_filters --benchmark_filter='^$'
run undo bench_undo --benchmark_filter='^$'
run startup bench_startup --benchmark_filter=InTurns
echo "== done: $(uptime)" | tee -a "$out/loads.txt"

/usr/bin/python3 - "$out" "$busy" <<'PY'
import re, sys
out, busy = sys.argv[1], sys.argv[2] == "1"

def table(path):
    """Rows of the tables of a benchmark's output: (section, name, peer name) -> (ours, peer)."""
    rows, section = {}, ""
    for line in open(path):
        m = re.match(r"^(\S.*?)\s+([\d.]+)\s+([\d.]+)\s+([A-Za-z].*?)\s+([\d.]+)$", line.rstrip())
        if m:
            rows[(section, m.group(1), m.group(4))] = (float(m.group(2)), float(m.group(3)))
        elif line.strip() and not line.startswith(("filter ", "path ")):
            section = line.strip()
    return rows

print(f"\n# {'beside scripts/bench-load.sh' if busy else 'no load of ours'} (the load averages above); raw output in {out}")
for name, unit in (("filters", "us"), ("undo", "ms")):
    before, after = table(f"{out}/{name}-before.txt"), table(f"{out}/{name}-after.txt")
    last = None
    for key in after:
        section, row, peer = key
        if section != last:
            print(f"\n{section}")
            print(f"{'':28} {'before: ours':>12} {'peer':>10} {'ratio':>6}   {'after: ours':>12} {'peer':>10} {'ratio':>6}  peer")
            last = section
        a = after[key]
        b = before.get(key)
        d = 1 if unit == "us" else 2
        bs = f"{b[0]:12.{d}f} {b[1]:10.{d}f} {b[1] / b[0]:6.2f}" if b else f"{'-':>12} {'-':>10} {'-':>6}"
        print(f"{row:28} {bs}   {a[0]:12.{d}f} {a[1]:10.{d}f} {a[1] / a[0]:6.2f}  {peer} ({unit})")
print("\nlater start to first paint, in turns with the bare Qt window")
for which in ("before", "after"):
    for line in open(f"{out}/startup-{which}.txt"):
        if "in turns with the bare window" in line:
            print(f"  {which}: {line.split(':', 1)[1].strip()}")
PY
