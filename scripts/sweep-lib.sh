# The parts scripts/crash-sweep.sh and scripts/error-sweep.sh share (sourced).
# Options: -b BUILD, -j JOBS, -k EVERY, -p PART, -n "N N ...", -t SECONDS,
# and -s where the sweep has it (sweep_option handles it).
build=build
jobs=4
every=0
only=""
part=all
coarse=""
sweep_options() {
  local o
  OPTIND=1
  while getopts "b:j:k:n:p:st:" o; do
    case $o in
      b) build=$OPTARG ;;
      j) jobs=$OPTARG ;;
      k) every=$OPTARG ;;
      n) only=$OPTARG ;;
      p) part=$OPTARG ;;
      t) coarse=$OPTARG ;;
      s) sweep_option s ;;
      *) exit 2 ;;
    esac
  done
}

# The tool, the preload library and the judge; a scratch folder; the
# pristine folders: the user's three files, and a program folder that an
# earlier start has filled with its data.
sweep_setup() {
  local name=$1
  build=$(cd "$build" && pwd)
  tool=$build/window_sweep
  shim=$build/fsfault.so
  check=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sweep-check.py
  [ -x "$tool" ] && [ -f "$shim" ] || { echo "build window_sweep and fsfault first" >&2; exit 2; }
  export QT_QPA_PLATFORM=offscreen FSFAULT_PROGRAM=window_sweep
  began=$(date +%s)
  root=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
  # SWEEP_KEEP=1 keeps the folders and logs of every point.
  if [ -n "${SWEEP_KEEP:-}" ]; then echo "kept in $root"; else trap 'rm -rf "$root"' EXIT; fi
  mkdir -p "$root/pristine/user" "$root/pristine/home"
  GLYPHORA_HOME=$root/pristine/home "$tool" prepare "$root/pristine/user" || { echo "prepare failed" >&2; exit 2; }
}

# With -t SECONDS the file times of the user's folder FOLDER read as
# whole SECONDS (1: ext4 with small inodes, many network shares; 2: FAT),
# in every run of a point: prints the environment that does it, for env.
# A run without the fault preload takes it for that alone.
coarse_times() {
  [ -n "$coarse" ] || return 0
  echo "LD_PRELOAD=$shim FSFAULT_COARSE_DIR=$1 FSFAULT_COARSE=$coarse"
}

# A reference run: REF.log, REF.report, REF.trace (every counted call); ARGS
# after the user folder and log.  Prints the counts by kind.
sweep_reference() {
  local ref=$1 watched=$2 what=$3
  shift 3
  mkdir -p "$ref"
  cp -a "$root/pristine/home" "$root/pristine/user" "$ref/"
  GLYPHORA_HOME=$ref/home LD_PRELOAD=$shim FSFAULT_DIR=$ref/$watched FSFAULT_MODE=count \
    FSFAULT_REPORT=$ref.report FSFAULT_TRACE=$ref.trace "$tool" run "$ref/user" "$ref.log" "$@" >"$ref.out" 2>&1
  if ! grep -q '^finished' "$ref.log"; then
    echo "the reference run failed:" >&2
    cat "$ref.out" >&2
    exit 2
  fi
  echo "reference run, $what: $(awk '$1 == "total" { print $2 }' "$ref.report") file calls, $(awk '$1 == "writes" { print $2 }' "$ref.report") of them write-type"
  awk '$1 != "total" && $1 != "writes" { printf "  %-10s %s\n", $1, $2 }' "$ref.report"
}

# The N to run for a reference (KIND: calls or writes).
sweep_points() {
  local ref=$1 kind=$2
  if [ -n "$only" ]; then
    echo "$only"
  elif [ "$every" -gt 0 ]; then
    python3 "$check" points "$ref.log" "$kind" "$every" "$part"
  else
    seq 1 "$(awk -v k="$kind" '($1 == "total" && k == "calls") || ($1 == "writes" && k == "writes") { print $2 }' "$ref.report")"
  fi
}

# Runs `point ITEM` for every item of the list, JOBS at once, and sums up;
# the exit status is 0 when every point is right.
sweep_run() {
  local what=$1 list=$2 count right wrong
  count=$(echo "$list" | wc -w)
  echo "$count $what points, $jobs at once"
  echo "$list" | tr ' ' '\n' | grep . | xargs -P "$jobs" -I{} bash -c 'point {}' >"$root/verdicts" 2>/dev/null
  sort -V "$root/verdicts" >"$root/sorted"
  grep ' wrong' "$root/sorted"
  # The wrong points by the action the kill or the failed call came in.
  grep ' wrong' "$root/sorted" | sed -n 's/.* in action \([0-9]*\) \([a-z0-9-]*\).*/\1 \2/p' | sort -n | uniq -c |
    awk 'NR == 1 { print "wrong points by action:" } { printf "  action %s %s: %s\n", $2, $3, $1 }'
  right=$(grep -c ' right' "$root/sorted")
  wrong=$(grep -c ' wrong' "$root/sorted")
  echo "$what sweep: $count points, $right right, $wrong wrong, $(($(date +%s) - began)) s"
  [ "$wrong" -eq 0 ] && [ "$right" -eq "$count" ]
}
