#!/usr/bin/env bash
# Installs the Debian 12 ("bookworm") packages the game needs (when missing)
# and configures the build directory. Sourced by play.sh and test.sh; test.sh
# sets ZUBO_TEST_PACKAGES=1 for the packages only the tests need.
set -euo pipefail

ZUBO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZUBO_BUILD=${ZUBO_BUILD:-$ZUBO_ROOT/build}
# Lets ccache share objects between checkouts of the tree (the build names
# the tree by a fixed name in what it writes: CMakeLists.txt), and cache the
# test files, which are compiled with a precompiled header.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ZUBO_ROOT}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}

# What building and playing the game needs.
ZUBO_PACKAGES=(
  cmake g++ ninja-build pkg-config ccache lld
  liblua5.2-dev lua5.2 libluabind-dev
  libboost-dev libboost-filesystem-dev
  libminizip-dev libfreetype-dev libsdl2-dev libepoxy-dev libgl1-mesa-dri
  libstb-dev libsquish-dev libopenal-dev libsndfile1-dev libmpg123-dev
  fonts-comic-neue
)
# test.sh adds what the tests and benchmarks need (ZUBO_TEST_PACKAGES=1).
if [ "${ZUBO_TEST_PACKAGES:-0}" = 1 ]; then
  ZUBO_PACKAGES+=(libgtest-dev libbenchmark-dev libbox2d-dev xvfb xauth)
  # tests/integration/play_through.sh drives the real window on Xvfb.
  ZUBO_PACKAGES+=(xdotool imagemagick)
  # content/sound/build_sound.sh and the sound test fixtures.
  ZUBO_PACKAGES+=(sox libsox-fmt-base vorbis-tools python3-numpy)
  # tests/integration/desktop_files.sh validates the desktop entry and the
  # AppStream metadata; dpkg-dev lets cpack find the package's dependencies.
  ZUBO_PACKAGES+=(desktop-file-utils appstream dpkg-dev)
fi
# fuzz/run.sh builds the fuzzing harnesses with clang and its libFuzzer,
# links OpenMP as clang does, and symbolizes reports (ZUBO_FUZZ_PACKAGES=1).
if [ "${ZUBO_FUZZ_PACKAGES:-0}" = 1 ]; then
  ZUBO_PACKAGES+=(clang libclang-rt-14-dev libomp-dev llvm)
fi

# Installed means "install ok installed"; dpkg -s also succeeds for a package
# that was removed but left its configuration behind.
installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing=()
for p in "${ZUBO_PACKAGES[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$ZUBO_ROOT" -B "$ZUBO_BUILD" -G Ninja ${ZUBO_CMAKE_ARGS:-} >/dev/null
