#!/usr/bin/env bash
# The error sweep: the scripted run of tools/window_sweep (as in
# scripts/crash-sweep.sh) with the N-th write-type file call failing
# (tools/fsfault.c), with ENOSPC and with EIO (a removal too, with EIO),
# under the program folder and in the folder the user saves to.  After each
# (scripts/sweep-check.py): the program ran on to the end of the script; the action the fault came in
# shows the picture before or after it, and a user file it did not write
# was said and is the old file whole; once the fault is gone a save works
# and every undo level the counter promises is reached, without a message.
#
#   scripts/error-sweep.sh [-b BUILD] [-j JOBS] [-k EVERY [-p PART]] [-s] [-t SECONDS] [-n "N N ..."]
#     -b  the build folder (default: build)
#     -j  points run at once, each in folders of its own (default 4)
#     -k  a spread subset: every EVERY-th N plus every (EVERY/4)-th N of the
#         start and of the frame operations, and every write of the frame
#         list and of the slots' records, each with one of the two errors in
#         turns (default: every N with both)
#     -p  with -k, one part of that subset: spread, start, frames, lists, or
#         even (every EVERY-th N of the whole run)
#     -s  the program folder breaks for good: from the N-th write-type call
#         on every one there fails (ENOSPC: the disk filled up, EROFS: the
#         folder went read-only); after the script a stroke, File > Save
#         and an unsaved click in the icon, File > Exit, then a
#         start on the folder still broken and one on the folder mended,
#         each saving what it shows (scripts/sweep-check.py sticky)
#     -t  the user's files keep times of whole SECONDS (1, or 2 as on FAT)
#     -n  only these N (in both folders; with -s in the program folder)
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
errors="ENOSPC EIO"
folders="home user"
if [ -n "$sticky" ]; then errors="ENOSPC EROFS"; folders=home; fi
set -- $errors
for where in $folders; do
  if [ -n "$sticky" ]; then
    sweep_reference "$root/ref-$where" "$where" "$where folder" exit
  else
    sweep_reference "$root/ref-$where" "$where" "$where folder" tail
  fi
  # A spread subset takes one error per N, the two in turns.
  i=0
  for n in $(sweep_points "$root/ref-$where" writes); do
    if [ "$every" -gt 0 ] && [ -z "$only" ]; then
      e=$1; [ $((i % 2)) -eq 1 ] && e=$2
      list="$list $where:$e:$n"; i=$((i + 1))
    else
      for e in $errors; do list="$list $where:$e:$n"; done
    fi
  done
done

point() {
  local where=${1%%:*} rest=${1#*:}
  local e=${rest%%:*} n=${rest#*:}
  local d=$root/$where-$e-$n
  mkdir -p "$d"
  cp -a "$root/pristine/home" "$root/pristine/user" "$d/"
  if [ -z "$sticky" ]; then
    env $(coarse_times "$d/user") GLYPHORA_HOME=$d/home LD_PRELOAD=$shim FSFAULT_DIR=$d/$where FSFAULT_MODE=fail \
      FSFAULT_N=$n FSFAULT_ERRNO=$e FSFAULT_REPORT=$d/report \
      timeout 120 "$tool" run "$d/user" "$d/run.log" tail >"$d/out" 2>&1
    echo "$where $e $n $(python3 "$check" error "$root/ref-$where.log" "$d/run.log" "$d/report" "$e")"
  else
    touch "$d/sticky"
    env $(coarse_times "$d/user") GLYPHORA_HOME=$d/home LD_PRELOAD=$shim FSFAULT_DIR=$d/home FSFAULT_MODE=fail \
      FSFAULT_N=$n FSFAULT_ERRNO=$e FSFAULT_STICKY=$d/sticky FSFAULT_REPORT=$d/report \
      timeout 120 "$tool" run "$d/user" "$d/run.log" exit >"$d/out" 2>&1
    # The folder still broken: every write there fails from the first on.
    env $(coarse_times "$d/user") GLYPHORA_HOME=$d/home LD_PRELOAD=$shim FSFAULT_DIR=$d/home FSFAULT_MODE=fail \
      FSFAULT_N=1 FSFAULT_ERRNO=$e FSFAULT_STICKY=$d/sticky FSFAULT_REPORT=$d/report-broken \
      timeout 120 "$tool" again "$d/user" "$d/broken.log" >>"$d/out" 2>&1
    # The folder mended.
    env $(coarse_times "$d/user") GLYPHORA_HOME=$d/home timeout 120 "$tool" again "$d/user" "$d/mended.log" \
      >>"$d/out" 2>&1
    echo "$where $e $n $(python3 "$check" sticky "$d/run.log" "$d/broken.log" "$d/mended.log" "$d/report")"
  fi
  [ -n "${SWEEP_KEEP:-}" ] || rm -rf "$d"
}
export -f point
export root tool shim check sticky coarse
export -f coarse_times
sweep_run error "$list"
