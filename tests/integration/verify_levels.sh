#!/usr/bin/env bash
# Every level of the order solved the way a player solves it: the runner's
# -verify mode puts the stored solution in through the building mode's own
# drops and placement checks (each piece must be taken, no piece may be left
# out), runs it, and runs a few trials with every piece off by up to 8 units
# and 5 degrees, of which 90 % must be won. The full measure over 20 trials
# is tools/verify_levels.sh.
#
# Alone: bash tests/integration/verify_levels.sh build/zubo .
set -u
zubo=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-verify-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/data" "$work/game"
ZUBO="$zubo" ZUBO_DATA="$work/game" bash "$source_dir/tools/verify_levels.sh" -trials "${ZUBO_VERIFY_TRIALS:-3}" -seed 5
