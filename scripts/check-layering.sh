#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a layer above its own.
# The layers, lowest first: platform < document < the areas < commands < app.
# Folders on one line share a layer and may call each other.  A folder's
# forms/ belong to its folder's layer.
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"
layers=(
  "platform"
  "document"
  "iconfile canvas colour effects gradient import animation system"
  "commands"
  "app"
  "main.cpp"
)

ranks=""
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do ranks+="$folder=$i "; done
done

# One pass over every file: each file's own folder first (a file with no
# include must still have a layer), then its includes.
find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z \
  | xargs -0 -r awk -v src="$src/" -v ranks="$ranks" '
      BEGIN {
        n = split(ranks, pairs, " ")
        for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] }
        status = 0
      }
      FNR == 1 {
        rel = substr(FILENAME, length(src) + 1)
        own = rel; sub(/\/.*/, "", own)
        if (!(own in rank)) {
          print rel ": folder \047" own "\047 has no layer (add it to scripts/check-layering.sh)"
          status = 1
          nextfile
        }
      }
      /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"/ {
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        folder = target; sub(/\/.*/, "", folder)
        if ((folder in rank) && rank[folder] + 0 > rank[own] + 0) {
          print rel ":" FNR " includes \"" target "\" from a layer above its own (" folder " over " own ")"
          status = 1
        }
      }
      END { exit status }' && status=0 || status=1
[ $status -eq 0 ] && echo "every include points down"
exit $status
