#!/usr/bin/env bash
# Runs a command under a small window manager on the X display in DISPLAY
# (the one xvfb-run started): openbox starts, the command runs once openbox
# manages the screen, and openbox ends with the command.  The command's exit
# status is the script's.
#   xvfb-run -a scripts/with-openbox.sh COMMAND [ARGS...]
set -u
if [ -z "${DISPLAY:-}" ]; then
  echo "with-openbox.sh: no DISPLAY (run it under xvfb-run)" >&2
  exit 2
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
stop_wm() {
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
}
trap stop_wm EXIT

# openbox manages the screen once it has named itself on the root window.
# A loaded machine may take a while: wait up to two minutes.
managed=0
for _ in $(seq 1200); do
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "with-openbox.sh: openbox ended before it managed the screen" >&2
    exit 2
  fi
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    managed=1
    break
  fi
  sleep 0.1
done
if [ "$managed" != 1 ]; then
  echo "with-openbox.sh: openbox did not manage the screen" >&2
  exit 2
fi

"$@"
