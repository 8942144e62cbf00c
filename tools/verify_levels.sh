#!/usr/bin/env bash
# Checks that levels can be solved the way a player solves them, with the
# level runner's -verify mode:
#   - the stored solution, put in through the building mode's own drops and
#     placement checks, is placed and wins within the level's ticks, and no
#     piece can be left out (levels with more than one piece);
#   - with every piece off by up to 8 units and 5 degrees, at least 90 % of
#     TRIALS seeded trials are won.
#
#   tools/verify_levels.sh [-trials N] [-seed S] [LEVEL...]
#
# Without levels, every level of the order. N is 20 by default (the measure
# for level designers; the test suite runs a few). Prints one line per run
# and a table at the end; the exit status is 1 when a level fails.
# Needs a built game in build/ (ZUBO_BUILD overrides) or ZUBO set to it.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zubo=$(realpath "${ZUBO:-${ZUBO_BUILD:-$root/build}/zubo}")
data=$(realpath "${ZUBO_DATA:-$root/data}")
# The game's options end a value at a dash: the data folder is named from
# its parent.
cd "$(dirname "$data")" || exit 1
wkdir=$(basename "$data")
trials=20
seed=1
while [ $# -gt 0 ]; do
  case $1 in
    -trials) trials=$2; shift 2 ;;
    -seed) seed=$2; shift 2 ;;
    *) break ;;
  esac
done
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  mapfile -t levels < <(grep -o '"[^"]*"' "$data/Levels/Game/LevelOrder.lua" | tr -d '"')
fi
log=$(mktemp "${TMPDIR:-/tmp}/zubo-verify-XXXXXX")
trap 'rm -f "$log"' EXIT

failed=0
table=()
for level in "${levels[@]}"; do
  ticks=$(sed -n 's/^-- ticks: *\([0-9]*\).*/\1/p' "$data/Levels/Game/$level.win" 2>/dev/null | head -n 1)
  ticks=${ticks:-3000}
  exact=$(SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$zubo" -wkdir "$wkdir" -runlevel "$level" -verify \
          -ticks "$ticks" -seed "$seed" 2>"$log")
  exact_status=$?
  echo "$exact"
  trial_lines=$(SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$zubo" -wkdir "$wkdir" -runlevel "$level" -verify \
                -ticks "$ticks" -seed "$seed" -trials "$trials" 2>"$log")
  trials_status=$?
  echo "$trial_lines"
  first=$(echo "$exact" | head -n 1)
  pieces=$(echo "$first" | sed -n 's/.* pieces=\([^ ]*\).*/\1/p')
  placed=$(echo "$first" | sed -n 's/.* placed=\([01]\).*/\1/p')
  won=$(echo "$first" | sed -n 's/.* won=\([01]\).*/\1/p')
  share=$(echo "$trial_lines" | tail -n 1 | sed -n 's/.* share=\([0-9]*%\).*/\1/p')
  shortcut=$(echo "$exact" | grep ' without=' | grep 'placed=1 won=1' | sed -n 's/.* without=\([^ ]*\).*/\1/p' | tr '\n' ' ')
  verdict=ok
  if [ $exact_status -ne 0 ] || [ $trials_status -ne 0 ]; then verdict=FAIL; failed=1; fi
  table+=("$(printf '%-16s %-40s placed=%-2s won=%-2s trials=%-5s %s%s' "$level" "${pieces:-?}" "${placed:-?}" \
    "${won:--}" "${share:-?}" "$verdict" "${shortcut:+ won without: $shortcut}")")
done
echo
printf '%s\n' "${table[@]}"
exit $failed
