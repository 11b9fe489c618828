#!/usr/bin/env bash
# Sets up, builds and runs Vistra on a Debian 12 machine.
#   ./vistra.sh run [vistra options]   install what is missing, build, start Vistra
#   ./vistra.sh test                   install what is missing, build, run every test,
#                                      build the Debian packages and try them on this machine
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake pkgconf
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  fonts-liberation                                   # "Arial" for the layout
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good # sound: WAV playback
  espeak-ng sox                                      # the material build speaks the spoken items
  abcmidi fluidsynth fluid-soundfont-gm              # the material build plays the anthem from its score
  fonts-dejavu-core                                  # the zodiac signs of the horoscope
  time                                               # the benchmarks
  xvfb                                               # the form tests also run on an X server
  qt6-translations-l10n                              # Qt's own dialogs in Swedish
  poppler-utils                                      # tests read printed PDFs back
  acl                                                # install: new results group-writable
  desktop-file-utils appstream groff-base            # tests check the desktop files and man pages
  clang libclang-rt-14-dev                           # the fuzz targets (tests/fuzz)
  openssh-server openssh-client sshfs fuse3          # the result file shared through a network file system
  python3-pyatspi at-spi2-core dbus-bin              # a test reads the forms as a screen reader does (AT-SPI)
  debhelper lintian adduser                          # the Debian packages (debian/), built and tried by the test
  ccache                                             # the package build compiles again: from the cache when it can
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installerar: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Compiled as the Debian package is (Debian's hardening flags, no build type
# of CMake's own), so that the tests try what a school installs and the
# package build finds every object of this build in ccache: the two trees lie
# at the same depth below the sources, which ccache then sees as one place.
build() {
  local args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if command -v dpkg-buildflags >/dev/null; then
    flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
    args=(-DCMAKE_BUILD_TYPE=None
          "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS)"
          "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)"
          "-DCMAKE_SHARED_LINKER_FLAGS=$(flags LDFLAGS)"
          "-DCMAKE_MODULE_LINKER_FLAGS=$(flags LDFLAGS)")
  fi
  if command -v ccache >/dev/null; then
    args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  fi
  cmake -S . -B build "${args[@]}" >/dev/null
  cmake --build build -j"$(nproc)"
}

# The Debian packages: built, checked with lintian, installed with apt, tried
# as pupils in and outside the group vistra, removed and purged (needs root or
# sudo without a password; says so and skips otherwise).
package_test() {
  tests/package/test-package.sh build
}

# The fuzz targets: a tree of their own, built with clang and the sanitizers,
# each target run for a short fixed time as a test.
fuzz() {
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ saknas: fuzzmålen i tests/fuzz byggs och körs inte."
    return 0
  fi
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVISTRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build build-fuzz -j"$(nproc)" &&
    ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)"
}

case "${1:-}" in
  run)
    shift
    install_missing
    build
    exec build/bin/vistra "$@"
    ;;
  test)
    install_missing
    build
    status=0
    ctest --test-dir build --output-on-failure -j"$(nproc)" || status=1
    fuzz || status=1
    package_test || status=1
    exit $status
    ;;
  *)
    echo "Användning: $0 run [--window BREDDxHÖJD] | $0 test" >&2
    exit 2
    ;;
esac
