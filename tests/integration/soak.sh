#!/usr/bin/env bash
# A minute of tools/soak.sh: one process runs every level of the order over
# and over; its resident memory once the game has warmed up (three passes
# over the levels) and at the end must differ by less than 5 %, no warning may
# appear that the first pass did not give, and every level must end as it did
# in the first pass. The long soak is a command of its own (README, "The
# soak"): bash tools/soak.sh 1800, or ZUBO_SOAK_SECONDS=1800 for this test.
set -u
ZUBO=$1 exec bash "$2/tools/soak.sh" "${ZUBO_SOAK_SECONDS:-60}"
