#!/usr/bin/env bash
# Installs the test packages too, builds everything and runs the whole test
# suite headless. Each stage prints a line "== <stage>: N s" when it ends.
ZUBO_TEST_PACKAGES=1
stage_start=$SECONDS
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
echo "== set-up: $((SECONDS - stage_start)) s"
stage_start=$SECONDS
cmake --build "$ZUBO_BUILD"
echo "== build: $((SECONDS - stage_start)) s"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
cd "$ZUBO_BUILD"
stage_start=$SECONDS
status=0
ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
echo "== suite: $((SECONDS - stage_start)) s"
exit $status
