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

# The first level with a spare wall in the toolbar, up in the sky where it
# does nothing: the solution does without it, so it is neither placed nor
# left out, and the stored solution runs without it.
awk '{ print } /^\tObjects =/ { getline; print; print "\t\tobject9 = { blueprint = \"wall\", Object = { posx = 950, posy = 150, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false, Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } }," }' \
    "$work/game/Levels/Game/first_steps.lua" >"$work/game/Levels/Game/spare.lua"
cp "$work/game/Levels/Game/first_steps.win" "$work/game/Levels/Game/spare.win"
lines=$(SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$zubo" -wkdir game -runlevel spare -verify -ticks 900 \
        2>"$work/log.txt")
status=$?
echo "$lines"
if [ $status -ne 0 ] || echo "$lines" | grep -q 'wall' || ! echo "$lines" | grep -q 'pieces=plank\*3 placed=1 .*won=1'; then
    echo "FAIL a spare wall is placed or left out by the verifier: status $status"
    failed=1
fi
designed=$(SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$zubo" -wkdir game -runlevel spare -ticks 900 -seed 1 2>/dev/null)
if ! echo "$designed" | grep -q 'won=1' || ! echo "$designed" | grep -q 'objects=5 '; then
    echo "FAIL the stored solution does not run without its spare: $designed"
    failed=1
fi
rm "$work/game/Levels/Game/spare.lua" "$work/game/Levels/Game/spare.win"

ZUBO="$zubo" ZUBO_DATA="$work/game" bash "$source_dir/tools/verify_levels.sh" -trials "${ZUBO_VERIFY_TRIALS:-3}" \
    -seed 5 || failed=1
exit $failed
