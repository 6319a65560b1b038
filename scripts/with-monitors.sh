#!/usr/bin/env bash
# Runs a command on an X display with two monitors side by side, as a
# desktop with a second monitor has them: a nested X server (Xephyr, inside
# the display in DISPLAY that xvfb-run started) whose one screen holds both,
# each named to RandR as a monitor of its own.  The command's exit status is
# the script's.
#   xvfb-run -a -s "-screen 0 2700x1100x24" scripts/with-monitors.sh 1600x1000 1024x768 COMMAND [ARGS...]
set -u
if [ $# -lt 3 ]; then
  echo "usage: with-monitors.sh WxH WxH COMMAND [ARGS...]" >&2
  exit 2
fi
first=$1 second=$2
shift 2
for tool in Xephyr xrandr xdpyinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "with-monitors.sh: $tool is not installed (scripts/setup.sh installs it)" >&2
    exit 2
  fi
done
w1=${first%x*} h1=${first#*x} w2=${second%x*} h2=${second#*x}
width=$((w1 + w2)) height=$((h1 > h2 ? h1 : h2))

# The server takes a display number no other X server holds and names it
# once it accepts connections (a number chosen here from the lock files
# could be taken meanwhile by an X server started beside it, or be one an X
# server outside this file system listens on).
named="$(mktemp)"
Xephyr -displayfd 3 -screen "${width}x${height}" -ac -noreset 3>"$named" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$named"' EXIT
for _ in $(seq 600); do
  grep -q '^[0-9][0-9]*$' "$named" && break
  kill -0 "$server" 2>/dev/null || { echo "with-monitors.sh: Xephyr did not start" >&2; exit 2; }
  sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$named" || { echo "with-monitors.sh: Xephyr named no display" >&2; exit 2; }
display=":$(cat "$named")"
export DISPLAY=$display
# The sizes in millimetres at 96 dots per inch.
mm() { echo $(($1 * 254 / 960)); }
xrandr --setmonitor First "$w1/$(mm "$w1")x$h1/$(mm "$h1")+0+0" default >/dev/null 2>&1 &&
  xrandr --setmonitor Second "$w2/$(mm "$w2")x$h2/$(mm "$h2")+$w1+0" none >/dev/null 2>&1 ||
  { echo "with-monitors.sh: the X server took no monitors" >&2; exit 2; }
"$@"
