#!/usr/bin/env bash
# Runs the fuzzing harnesses: fuzz/run.sh SECONDS [HARNESS...]
#
# Builds the harnesses (clang, -DZUBO_FUZZ=ON, in $ZUBO_FUZZ_BUILD, by
# default build-sanitize/ of the tree, which scripts/test-sanitize.sh shares)
# when needed, then runs each named harness (every one without names) for
# SECONDS on a copy of its seed corpus fuzz/corpus/<name>/ with its
# dictionary fuzz/dict/<name>.dict, ZUBO_FUZZ_JOBS at a time (one per core). The tree is never written: new inputs go to a scratch copy, and
# the input of a failure is kept in $ZUBO_FUZZ_ARTIFACTS (by default
# <build>/fuzz-artifacts/). A crash, a hang (longer than -timeout), a leak or
# memory beyond -rss_limit_mb fails the harness; the script says how many
# inputs each harness ran and exits 1 when any failed.
#
# For long runs: ZUBO_FUZZ_RUNS=N stops each harness after N inputs (or
# SECONDS, whichever comes first), and ZUBO_FUZZ_TIMEOUT=S takes an input as
# hung after S seconds instead of 5, for a machine busy with other work.
set -euo pipefail

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh SECONDS [HARNESS...]" >&2
  exit 2
fi
seconds=$1
shift

ZUBO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FUZZ_DIR=$ZUBO_ROOT/fuzz
BUILD=${ZUBO_FUZZ_BUILD:-$ZUBO_ROOT/build-sanitize}
ARTIFACTS=${ZUBO_FUZZ_ARTIFACTS:-$BUILD/fuzz-artifacts}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ZUBO_ROOT}

# The longest input per harness, in bytes: a little above the largest file
# of its kind the game reads, so that time goes into inputs that matter.
declare -A MAX_LEN=(
  [data_file]=4096 [level]=8192 [screen]=8192 [effect]=4096 [debug]=4096
  [options]=512 [anim]=65536 [image]=65536 [cursor]=16384 [wav]=16384 [song]=32768
)

all=()
for src in "$FUZZ_DIR"/*_fuzzer.cpp; do
  name=$(basename "$src" _fuzzer.cpp)
  all+=("$name")
done
if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=("${all[@]}")
fi
targets=()
for name in "${harnesses[@]}"; do
  if [ ! -f "$FUZZ_DIR/${name}_fuzzer.cpp" ]; then
    echo "no harness '$name' (there are: ${all[*]})" >&2
    exit 2
  fi
  targets+=("fuzz_$name")
done

# Build what is asked for; the game, the tests and the benchmarks are not.
# scripts/setup.sh installs clang and libFuzzer when missing and configures
# the build directory for the harnesses.
# The build is the sanitized suite's (scripts/test-sanitize.sh), configured
# alike, so that the two share their objects.
if [ ! -f "$BUILD/build.ninja" ] || ! grep -q '^ZUBO_FUZZ:BOOL=ON' "$BUILD/CMakeCache.txt"; then
  ZUBO_FUZZ_PACKAGES=1 ZUBO_BUILD="$BUILD" ZUBO_CMAKE_ARGS="-DZUBO_SANITIZE=ON -DZUBO_FUZZ=ON" CC=clang CXX=clang++ \
    bash "$ZUBO_ROOT/scripts/setup.sh"
fi
cmake --build "$BUILD" -j"${ZUBO_JOBS:-2}" --target "${targets[@]}"

mkdir -p "$ARTIFACTS"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zubo-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Runs one harness; its verdict goes to $scratch/<name>/verdict.
run_harness() {
  local name=$1 work=$scratch/$1 status=0 runs
  mkdir -p "$work/corpus" "$work/tmp" "$work/home"
  if [ -d "$FUZZ_DIR/corpus/$name" ]; then
    cp -r "$FUZZ_DIR/corpus/$name/." "$work/corpus/"
  fi
  local args=(-max_total_time="$seconds" -max_len="${MAX_LEN[$name]:-4096}" -timeout="${ZUBO_FUZZ_TIMEOUT:-5}"
        -rss_limit_mb=2048 -malloc_limit_mb=1024 -detect_leaks=1 -print_final_stats=1
        -artifact_prefix="$ARTIFACTS/$name-")
  if [ -n "${ZUBO_FUZZ_RUNS:-}" ]; then
    args+=(-runs="$ZUBO_FUZZ_RUNS")
  fi
  if [ -f "$FUZZ_DIR/dict/$name.dict" ]; then
    args+=(-dict="$FUZZ_DIR/dict/$name.dict")
  fi
  # Run in a scratch directory of its own, with its own home, so that
  # nothing the inputs make ends up in the tree or the user's files.
  (cd "$work" && TMPDIR=$work/tmp HOME=$work/home XDG_DATA_HOME=$work/home \
     ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=64 \
     LSAN_OPTIONS=suppressions=$FUZZ_DIR/lsan.supp:print_suppressions=0 \
     UBSAN_OPTIONS=suppressions=$FUZZ_DIR/ubsan.supp:print_stacktrace=1:halt_on_error=1 \
     nice "$BUILD/fuzz/fuzz_$name" "${args[@]}" corpus) >"$work/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  if [ "$status" -ne 0 ]; then
    echo "$name: FAILED (exit $status) after ${runs:-?} runs" >"$work/verdict"
    cp "$work/log" "$ARTIFACTS/$name.log"
  else
    echo "$name: ${runs:-?} runs" >"$work/verdict"
  fi
}

# libFuzzer uses one core: the harnesses run ZUBO_FUZZ_JOBS at a time (by
# default one per core).
jobs=${ZUBO_FUZZ_JOBS:-$(nproc)}
running=0
for name in "${harnesses[@]}"; do
  echo "== $name: ${seconds}s"
  run_harness "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
summary=()
for name in "${harnesses[@]}"; do
  verdict=$(cat "$scratch/$name/verdict" 2>/dev/null || echo "$name: FAILED (no verdict)")
  summary+=("$verdict")
  if [[ $verdict == *FAILED* ]]; then
    failed+=("$name")
    echo "-- $name failed; the end of its log:"
    tail -n 60 "$scratch/$name/log" 2>/dev/null || true
  fi
done

echo "== runs per harness (${seconds}s each)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]} (inputs and logs in $ARTIFACTS)"
  exit 1
fi
