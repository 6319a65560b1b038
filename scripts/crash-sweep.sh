#!/usr/bin/env bash
# The crash sweep: the scripted run of tools/window_sweep (the start's
# opens of a 32-bit and a 4-bit icon and a three-frame animation, strokes,
# Undo/Redo, a depth change, Flip, Save, Save As, slot switches, the
# builder's Edit, every frame operation, its Save and Quit) killed with
# SIGKILL just before the N-th file call under the program folder
# (tools/fsfault.c), then started again on the same folders with the
# restore answered Yes and every slot checked (scripts/sweep-check.py): its
# picture, name, kind and frames as before or after the action the kill
# came in, the user's files as before or after it and nothing beside them,
# one Undo reaching an earlier picture of the same slot and frame.
#
#   scripts/crash-sweep.sh [-b BUILD] [-j JOBS] [-k EVERY [-p PART]] [-t SECONDS] [-n "N N ..."]
#     -b  the build folder (default: build)
#     -j  points run at once, each in folders of its own (default 4)
#     -k  a spread subset: every EVERY-th N plus every (EVERY/4)-th N of the
#         start and of the frame operations (default: every N)
#     -p  with -k, one part of that subset: spread, start, frames, lists
#         (every call on the frame list and the slots' records) or even
#     -t  the user's files keep times of whole SECONDS (1, or 2 as on FAT)
#     -n  only these N
# Prints the reference run's calls by kind, then one line per wrong point
# (N, why, the call and path it was killed at and the action), the totals
# and the time taken; exits 1 when a point is wrong.
set -u
. "$(dirname "$0")/sweep-lib.sh"
sweep_options "$@"
sweep_setup crash-sweep
sweep_reference "$root/ref" home "program folder"

point() {
  local n=$1 d=$root/p$1
  mkdir -p "$d"
  cp -a "$root/pristine/home" "$root/pristine/user" "$d/"
  env $(coarse_times "$d/user") GLYPHORA_HOME=$d/home LD_PRELOAD=$shim FSFAULT_DIR=$d/home FSFAULT_MODE=kill \
    FSFAULT_N=$n FSFAULT_REPORT=$d/report timeout 120 "$tool" run "$d/user" "$d/run.log" >"$d/out" 2>&1
  env $(coarse_times "$d/user") GLYPHORA_HOME=$d/home timeout 120 "$tool" restore "$d/user" "$d/restore.log" \
    >>"$d/out" 2>&1
  echo "$n $(python3 "$check" crash "$root/ref.log" "$d/run.log" "$d/restore.log" "$d/report")"
  [ -n "${SWEEP_KEEP:-}" ] || rm -rf "$d"
}
export -f point
export root tool shim check coarse
export -f coarse_times
sweep_run crash "$(sweep_points "$root/ref" calls)"
