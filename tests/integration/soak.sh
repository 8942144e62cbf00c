#!/usr/bin/env bash
# One minute of tools/soak.sh: one process runs every level of the order
# over and over; its resident memory at 20 s and at the end must differ by
# less than 5 %, and no warning may appear that the first pass did not give.
# ZUBO_SOAK_SECONDS lengthens it where the game runs slower (the sanitized
# build), so that the first pass still ends well before the last sample.
set -u
ZUBO=$1 exec bash "$2/tools/soak.sh" "${ZUBO_SOAK_SECONDS:-60}"
