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

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

status=0
while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  own="${rel%%/*}"
  if [ -z "${rank[$own]+x}" ]; then
    echo "$rel: folder '$own' has no layer (add it to scripts/check-layering.sh)"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    folder="${target%%/*}"
    [ -n "${rank[$folder]+x}" ] || continue
    if [ "${rank[$folder]}" -gt "${rank[$own]}" ]; then
      echo "$rel:$line includes \"$target\" from a layer above its own ($folder over $own)"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" \
             | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ $status -eq 0 ] && echo "every include points down"
exit $status
