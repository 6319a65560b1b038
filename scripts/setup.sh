#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only the missing ones)
# and configures and builds the project.  Used by run.sh and test.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  qt6-base-dev qt6-image-formats-plugins zlib1g-dev cmake ninja-build g++ clang libclang-rt-dev
  libgtest-dev libbenchmark-dev fonts-dejavu-core
  python3-pil icoutils imagemagick pngcheck gir1.2-gdkpixbuf-2.0 python3-gi
  xvfb xauth file xclip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="${GLYPHORA_JOBS:-$(nproc)}"
build="${GLYPHORA_BUILD:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
