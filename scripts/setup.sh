#!/usr/bin/env bash
# Installs the Debian packages the game needs (when missing) and configures
# the build directory. Sourced by play.sh and test.sh.
set -euo pipefail

ZUBO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZUBO_BUILD=${ZUBO_BUILD:-$ZUBO_ROOT/build}
# Lets ccache share objects between checkouts of the tree.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ZUBO_ROOT}

ZUBO_PACKAGES=(
  cmake g++ ninja-build pkg-config ccache
  liblua5.2-dev lua5.2 libluabind-dev
  libboost-dev libboost-filesystem-dev
  libminizip-dev libfreetype-dev libsdl2-dev libepoxy-dev libgl1-mesa-dri
  libstb-dev libsquish-dev libopenal-dev libsndfile1-dev libmpg123-dev
  libgtest-dev libbenchmark-dev libbox2d-dev
  xvfb xauth fonts-comic-neue
)

missing=()
for p in "${ZUBO_PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$ZUBO_ROOT" -B "$ZUBO_BUILD" -G Ninja ${ZUBO_CMAKE_ARGS:-} >/dev/null
