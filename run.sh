#!/usr/bin/env bash
# Sets up, builds and starts Glyphora Editor.  Arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh"
exec "${GLYPHORA_BUILD:-$here/build}/glyphora" "$@"
