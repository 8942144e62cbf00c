#!/usr/bin/env bash
# Installs the test packages too, builds everything and runs the whole test
# suite headless.
ZUBO_TEST_PACKAGES=1
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cmake --build "$ZUBO_BUILD"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
cd "$ZUBO_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
