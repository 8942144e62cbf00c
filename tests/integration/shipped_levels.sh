#!/usr/bin/env bash
# Every level of the game's level order, run by the headless level runner
# with a fixed seed:
#   - as designed (the stored solution in place) it is won within its ticks;
#   - as the player finds it (the player's pieces in the toolbar) it is not;
#   - neither run logs a warning (every blueprint, song and script it names
#     exists and loads);
#   - the pictures its properties name exist.
# A level that fails is named; all are checked before the test ends.
#
# Alone: bash tests/integration/shipped_levels.sh build/zubo .
set -u
zubo=$1
source_dir=$2
data="$source_dir/data"
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-levels-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The runner writes nothing, but a copy keeps the tree clean whatever happens.
cp -r "$data" "$work/game"
cd "$work" || exit 1

order="game/Levels/Game/LevelOrder.lua"
levels=$(grep -o "'[^']*'\|\"[^\"]*\"" "$order" | tr -d "'\"")
[ -n "$levels" ] || { echo "the level order names no level"; exit 1; }

failed=0
fail() { echo "FAIL $1"; failed=1; }

# Runs the runner; sets line, status and the log in $work/log.txt.
run() {
    line=$(SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$zubo" -wkdir game "$@" 2>"$work/log.txt")
    status=$?
}
# A song the level names but the game lacks is told without "Warning:".
warnings() {
    grep -e '^Warning: ' -e '^trying to load invalid song: ' "$work/log.txt" |
        grep -v -e 'localexec.lua' -e 'DebugConnectionData.lua'
}

for level in $levels; do
    file="game/Levels/Game/$level.lua"
    [ -f "$file" ] || { fail "$level: no level file"; continue; }
    [ -f "game/Levels/Game/$level.win" ] || fail "$level: no win condition"
    # The win condition says how long the solution may take: "-- ticks: N".
    ticks=$(sed -n 's/^-- ticks: *\([0-9]*\).*/\1/p' "game/Levels/Game/$level.win" 2>/dev/null | head -n 1)
    ticks=${ticks:-3000}
    for key in BackgroundPicture ForegroundPicture; do
        picture=$(sed -n "s/.*$key = \"\([^\"]*\)\".*/\1/p" "$file" | head -n 1)
        if [ -n "$picture" ] && [ ! -f "game/Data/Background/$picture" ]; then
            fail "$level: $key $picture does not exist"
        fi
    done
    grep -q 'Hint = "[^"]' "$file" || fail "$level: no hint"

    run -runlevel "$level" -ticks "$ticks" -seed 1
    if [ $status -ne 0 ]; then
        fail "$level: the stored solution is not won within $ticks ticks: $line"
    else
        echo "$level: $line"
    fi
    if warnings >/dev/null; then fail "$level: warnings as designed:"; warnings; fi

    run -runlevel "$level" -ticks "$ticks" -seed 1 -asplayer
    [ $status -eq 1 ] || fail "$level: won (or failed to run) without the player's pieces: status $status, $line"
    if warnings >/dev/null; then fail "$level: warnings as the player finds it:"; warnings; fi
done
[ $failed -eq 0 ] && echo "ok"
exit $failed
