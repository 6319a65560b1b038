#!/usr/bin/env bash
# Runs a command under a window manager on the X display in DISPLAY (the
# one xvfb-run started): the window manager starts, the command runs once it
# manages the screen, and the window manager ends with the command.  The
# command's exit status is the script's.
#   xvfb-run -a -s "-noreset" scripts/with-wm.sh WM COMMAND [ARGS...]
# WM is openbox, icewm or fluxbox (the ones the tests run under); any other
# program that names itself on the root window as a window manager works as
# well.  The command finds the window manager's process id in
# GLYPHORA_TEST_WM_PID (a test may pause it, as a slow one would be).
set -u
if [ $# -lt 2 ]; then
  echo "usage: with-wm.sh WM COMMAND [ARGS...]" >&2
  exit 2
fi
name=$1
shift
if [ -z "${DISPLAY:-}" ]; then
  echo "with-wm.sh: no DISPLAY (run it under xvfb-run)" >&2
  exit 2
fi
if ! command -v "$name" >/dev/null; then
  echo "with-wm.sh: $name is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi

# A settings folder of its own, so that the user's settings play no part.
cfg="$(mktemp -d)"
wm=
start_wm() {
  case "$name" in
    openbox) "$name" --sm-disable >/dev/null 2>&1 & ;;
    icewm) ICEWM_PRIVCFG="$cfg" "$name" >/dev/null 2>&1 & ;;
    # fluxbox keeps its settings under $HOME/.fluxbox.  Its style would set
    # the background through fbsetbg, which finds no setter on a bare X
    # server and says so in a window of its own (xmessage) that comes up
    # over the program's windows at any moment: the style sets no
    # background.
    fluxbox)
      mkdir -p "$cfg/.fluxbox"
      echo "background: none" >"$cfg/.fluxbox/overlay"
      HOME="$cfg" "$name" >/dev/null 2>&1 & ;;
    *) "$name" >/dev/null 2>&1 & ;;
  esac
  wm=$!
}
# Ends the window manager.  fluxbox, told to end while it still starts,
# may hang in its own handler of the signal: after a few seconds it is
# killed outright.
stop_wm() {
  [ -n "$wm" ] || return 0
  kill -CONT "$wm" 2>/dev/null  # a test may have paused it
  kill "$wm" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  wm=
}
trap 'stop_wm; rm -rf "$cfg"' EXIT

# The window manager manages the screen once it has named itself on the
# root window.  A loaded machine may take a while: wait up to two minutes.
# (The X server must not start afresh when a short-lived client such as
# xprop leaves: the tests start it with -noreset, and a window manager that
# then ends before it manages the screen is a fault to report, not to start
# again.)
managed=0
start_wm
for _ in $(seq 1200); do
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "with-wm.sh: $name ended before it managed the screen" >&2
    wait "$wm" 2>/dev/null
    wm=
    break
  fi
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    managed=1
    break
  fi
  sleep 0.1
done
if [ "$managed" != 1 ]; then
  echo "with-wm.sh: $name did not manage the screen" >&2
  exit 2
fi

GLYPHORA_TEST_WM_PID=$wm "$@"
