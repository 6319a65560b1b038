#!/usr/bin/env bash
# Keeps the machine busy as a desktop with builds running is: WORKERS
# processes (default: one per core), each a loop that takes fresh memory,
# touches every page of it and hashes part of it, for SECONDS at most
# (default 900).  Ends its workers when it ends or is stopped; it touches no
# network and leaves nothing running.
#
#     scripts/bench-load.sh [WORKERS] [SECONDS]
set -euo pipefail
workers="${1:-$(nproc)}"
seconds="${2:-900}"
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < workers; i++)); do
  /usr/bin/python3 - "$seconds" <<'PY' &
import hashlib, sys, time
end = time.monotonic() + float(sys.argv[1])
page = b"\1" * (64 << 20 >> 12)
while time.monotonic() < end:
    block = bytearray(64 << 20)     # fresh memory, every page faulted in below
    block[::4096] = page
    hashlib.sha256(memoryview(block)[: 8 << 20]).digest()
    del block
PY
  pids+=($!)
done
wait
