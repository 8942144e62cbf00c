#!/usr/bin/env bash
# Movers in real runs of the headless level runner: Zubo walks into a
# teleporter and comes out of its partner high above the meadow, then falls
# back down; a level with one of each mover (a hook on a rail, a bird, a
# balloon, a rollbug, a suction fan and a sponge) sees each do its part.
# Neither run logs a warning.
set -u
zubo=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-movers-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/data" "$work/game"
mkdir -p "$work/game/Levels/Game"
cp "$source_dir"/tests/fixtures/levels/*.lua "$source_dir"/tests/fixtures/levels/*.win "$work/game/Levels/Game/"
cd "$work" || exit 1

fail() { echo "$1"; cat "$work/log.txt" 2>/dev/null; exit 1; }

run() {
    line=$(SDL_VIDEODRIVER=dummy "$zubo" -wkdir game "$@" 2>"$work/log.txt")
    status=$?
}
no_warnings() {
    if grep '^Warning: ' "$work/log.txt" | grep -v 'DebugConnectionData.lua' | grep -qv 'localexec.lua'; then fail "warnings in the run of $1"; fi
}

run -runlevel zubo_teleport -ticks 900 -seed 5
[ $status -eq 0 ] || fail "Zubo did not come out of the partner teleporter (status $status): $line"
grep -q 'zubo came out of the partner' "$work/log.txt" || fail "the level was won without the teleport"
grep -q 'visible false' "$work/log.txt" || fail "Zubo was never seen inside the teleporter"
no_warnings zubo_teleport

run -runlevel movers_parade -ticks 200 -seed 5
[ $status -eq 0 ] || fail "not every mover did its part (status $status): $line"
no_warnings movers_parade
echo "ok"
