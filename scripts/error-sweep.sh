#!/usr/bin/env bash
# The error sweep: the scripted run of tools/window_sweep (as in
# scripts/crash-sweep.sh) with the N-th write-type file call failing
# (tools/fsfault.c), with ENOSPC and with EIO, under the program folder and
# in the folder the user saves to.  After each (scripts/sweep-check.py):
# the program ran on to the end of the script; the action the fault came in
# shows the picture before or after it, and a user file it did not write
# was said and is the old file whole; once the fault is gone a save works
# and every undo level the counter promises is reached, without a message.
#
#   scripts/error-sweep.sh [-b BUILD] [-j JOBS] [-k EVERY [-p PART]] [-s] [-n "N N ..."]
#     -b  the build folder (default: build)
#     -j  points run at once, each in folders of its own (default 4)
#     -k  a spread subset: every EVERY-th N plus every (EVERY/4)-th N of the
#         start and of the frame operations, each with one of the two
#         errors in turns (default: every N with both)
#     -p  with -k, one part of that subset: spread, start or frames
#     -s  the fault stays (every later write-type call fails too) until the
#         checks after the script
#     -n  only these N (in both folders)
# Prints the reference runs' calls by kind, one line per wrong point
# (folder, error, N, why, the call and path that failed and the action),
# the totals and the time taken; exits 1 when a point is wrong.
set -u
. "$(dirname "$0")/sweep-lib.sh"
sticky=""
sweep_option() { sticky=1; }
sweep_options "$@"
sweep_setup error-sweep

list=""
for where in home user; do
  sweep_reference "$root/ref-$where" "$where" "$where folder" tail
  # A spread subset takes one error per N, ENOSPC and EIO in turns.
  i=0
  for n in $(sweep_points "$root/ref-$where" writes); do
    if [ "$every" -gt 0 ] && [ -z "$only" ]; then
      e=ENOSPC; [ $((i % 2)) -eq 1 ] && e=EIO
      list="$list $where:$e:$n"; i=$((i + 1))
    else
      for e in ENOSPC EIO; do list="$list $where:$e:$n"; done
    fi
  done
done

point() {
  local where=${1%%:*} rest=${1#*:}
  local e=${rest%%:*} n=${rest#*:}
  local d=$root/$where-$e-$n stick=""
  mkdir -p "$d"
  cp -a "$root/pristine/home" "$root/pristine/user" "$d/"
  [ -n "$sticky" ] && { stick=$d/sticky; touch "$stick"; }
  GLYPHORA_HOME=$d/home LD_PRELOAD=$shim FSFAULT_DIR=$d/$where FSFAULT_MODE=fail FSFAULT_N=$n \
    FSFAULT_ERRNO=$e FSFAULT_STICKY=$stick FSFAULT_REPORT=$d/report \
    timeout 120 "$tool" run "$d/user" "$d/run.log" tail >"$d/out" 2>&1
  echo "$where $e $n $(python3 "$check" error "$root/ref-$where.log" "$d/run.log" "$d/report")"
  [ -n "${SWEEP_KEEP:-}" ] || rm -rf "$d"
}
export -f point
export root tool shim check sticky
sweep_run error "$list"
