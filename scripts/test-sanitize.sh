#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehavior-
# Sanitizer in their own build directory (build-sanitize, or ZUBO_BUILD) and
# runs the whole test suite there headless, as test.sh does. Any memory
# fault, leak or undefined behaviour in the game stops the program that meets
# it and fails its test. Arguments go to ctest.
#
# The build is clang's, with libFuzzer's coverage instrumentation
# (-DZUBO_SANITIZE=ON -DZUBO_FUZZ=ON): the fuzzing harnesses (fuzz/run.sh)
# are built from the same objects, so the engine is compiled once for both.
ZUBO_TEST_PACKAGES=1
ZUBO_FUZZ_PACKAGES=1
ZUBO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZUBO_BUILD=${ZUBO_BUILD:-$ZUBO_ROOT/build-sanitize}
ZUBO_CMAKE_ARGS="-DZUBO_SANITIZE=ON -DZUBO_FUZZ=ON ${ZUBO_CMAKE_ARGS:-}"
export CC=clang CXX=clang++
stage_start=$SECONDS
source "$ZUBO_ROOT/scripts/setup.sh"
echo "== sanitized set-up: $((SECONDS - stage_start)) s"
stage_start=$SECONDS
cmake --build "$ZUBO_BUILD"
echo "== sanitized build: $((SECONDS - stage_start)) s"

# Faults in the outside libraries we cannot mend (the GL driver, SDL, ...)
# are listed, each with its reason, in scripts/sanitize/.
suppressions=$ZUBO_ROOT/scripts/sanitize
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0:check_initialization_order=1:print_summary=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:print_summary=1:suppressions=$suppressions/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
cd "$ZUBO_BUILD"
stage_start=$SECONDS
status=0
ctest --output-on-failure -j"$(nproc)" "$@" || status=$?
echo "== sanitized suite: $((SECONDS - stage_start)) s"
exit $status
