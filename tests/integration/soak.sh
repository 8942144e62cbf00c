#!/usr/bin/env bash
# Three minutes of tools/soak.sh: one process runs every level of the order
# over and over; its resident memory once the game has warmed up (a minute
# and four passes over the levels) and at the end must differ by less than
# 5 %, and no warning may appear that the first pass did not give. A shorter
# soak measured the warm-up itself: the kept turned masks fill towards their
# bound over the first passes (+6.2 % between 20 s and 58 s in one run).
# ZUBO_SOAK_SECONDS lengthens it where the game runs slower (the sanitized
# build), so that the warm-up still ends well before the last sample.
set -u
ZUBO=$1 exec bash "$2/tools/soak.sh" "${ZUBO_SOAK_SECONDS:-180}"
