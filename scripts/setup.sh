#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only the missing ones)
# and configures and builds the project.  Used by run.sh and test.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages are installed without their recommendations, so everything the
# tests run is named here, even where a package usually comes along.
packages=(
  # build and program
  qt6-base-dev qt6-image-formats-plugins zlib1g-dev cmake ninja-build g++ fonts-dejavu-core
  pkg-config libfontconfig-dev libxcb1-dev          # fontconfig read early, the X clipboard's owner
  # tests, benchmarks and the fuzz targets
  libgtest-dev libbenchmark-dev clang libclang-rt-dev
  lld                                                # links the programs and tests several times faster
  # the outside readers of the cross-checks (tests/support/Outside.h)
  python3 python3-pil                                # /usr/bin/python3, Pillow
  python3-gi gir1.2-gdkpixbuf-2.0 libgdk-pixbuf-2.0-0  # gdk-pixbuf and its PNG, GIF and ICO loaders
  icoutils                                           # icotool
  tango-icon-theme                                   # the toolbar's standard pictures (public domain)
  imagemagick                                        # convert, identify (and import for screenshots)
  libmagickcore-6.q16-6-extra                        # ImageMagick's WMF reader
  pngcheck file
  poppler-utils                                      # pdftoppm: printed sheets as pictures
  # the tests that need a real X server (xvfb-run) and its clipboard
  xvfb xauth xclip
  x11-utils                                          # xprop: the icon the window manager reads
  openbox wmctrl                                     # a small window manager for the tests under one, and
                                                     # the user's restore, resize and maximise through it
  icewm                                              # a second one, which gives the focus its own way
  fluxbox                                            # a third, strict about size hints and slow to frame
  xdotool                                            # the X keyboard focus, and real keys and clicks
  xserver-xephyr x11-xserver-utils                   # two monitors side by side: a nested X server, xrandr
  # the desktop's file associations (xdg-mime, desktop-file-validate,
  # update-mime-database, which the program runs for a type of its own)
  xdg-utils desktop-file-utils shared-mime-info
  libglib2.0-bin                                     # gio: GLib's own answer to a file's type
  xdg-user-dirs                                      # xdg-user-dir: the user's desktop folder
  openssl                                            # certificates of the loopback HTTPS server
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
# Function names and line tables (-g1) are enough for a backtrace; full -g
# costs a fifth more compile time and makes objects about eight times larger.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$build" -j "$jobs"
