#!/usr/bin/env bash
# Fails when a function or variable is defined in two objects of one of the
# program's static libraries: the linker would take either definition
# without a word.
set -euo pipefail
status=0
for lib in "$@"; do
  dups=$(nm --defined-only "$lib" 2>/dev/null | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort | uniq -d || true)
  if [ -n "$dups" ]; then
    echo "$lib defines these more than once:"
    echo "$dups" | c++filt | sed 's/^/  /'
    status=1
  fi
done
exit $status
