#!/usr/bin/env bash
# Every level of the order solved the way a player solves it: the runner's
# -verify mode puts the stored solution in through the building mode's own
# drops and placement checks (each piece must be taken, no piece may be left
# out), runs it, and runs a few trials with every piece off by up to 8 units
# and 5 degrees, of which 90 % must be won. The full measure over 20 trials
# is tools/verify_levels.sh.
# A solution sunk into the ground is refused, with the piece and the reason.
#
# Alone: bash tests/integration/verify_levels.sh build/zubo .
set -u
zubo=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-verify-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/data" "$work/game"
failed=0

# The first level's plank pushed 30 units down, into the ledges.
sed 's/posx = 462, posy = 401,/posx = 462, posy = 431,/' "$work/game/Levels/Game/first_steps.lua" \
    >"$work/game/Levels/Game/sunk.lua"
cp "$work/game/Levels/Game/first_steps.win" "$work/game/Levels/Game/sunk.win"
# The game's options end a value at a dash, as in the folder's name.
cd "$work" || exit 1
line=$(SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$zubo" -wkdir game -runlevel sunk -verify -ticks 900 \
       2>"$work/log.txt")
status=$?
echo "$line"
if [ $status -ne 1 ] || ! echo "$line" | grep -q 'placed=0 refused=plank reason="drop overlaps platform'; then
    echo "FAIL a plank sunk into the ledges is not refused: status $status"
    failed=1
fi
rm "$work/game/Levels/Game/sunk.lua" "$work/game/Levels/Game/sunk.win"

ZUBO="$zubo" ZUBO_DATA="$work/game" bash "$source_dir/tools/verify_levels.sh" -trials "${ZUBO_VERIFY_TRIALS:-3}" \
    -seed 5 || failed=1
exit $failed
