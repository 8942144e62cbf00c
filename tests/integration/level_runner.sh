#!/usr/bin/env bash
# The headless level runner: a small level whose robot falls onto a platform
# is won with its stored solution, the same way twice with the same seed; as
# the player finds it (the robot in the toolbar) it is not won; a level whose
# win condition is built from the goal helpers is won; Zubo eats its food; levels that cannot
# load end with status 2.
set -u
zubo=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-runner-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/data" "$work/game"
mkdir -p "$work/game/Levels/Game"
cp "$source_dir"/tests/fixtures/levels/*.lua "$source_dir"/tests/fixtures/levels/*.win "$work/game/Levels/Game/"
printf 'Level = { Version = 999, Properties = {}, Objects = {} }\n' >"$work/game/Levels/Game/old.lua"
cd "$work" || exit 1

fail() { echo "$1"; cat "$work/log.txt" 2>/dev/null; exit 1; }

# Runs the game with the arguments; sets line (its one line of output) and status.
run() {
    line=$(SDL_VIDEODRIVER=dummy "$zubo" -wkdir game "$@" 2>"$work/log.txt")
    status=$?
}

run -runlevel falling_bot -ticks 600 -seed 7
[ $status -eq 0 ] || fail "the stored solution was not won (status $status): $line"
first=$line
echo "$first" | grep -Eq '^level=falling_bot won=1 tick=[0-9]+ seed=7 objects=2 fingerprint=[0-9a-f]{16}$' ||
    fail "unexpected line: $first"
grep -q '^Random seed 7$' "$work/log.txt" || fail "the run did not log its seed"
run -runlevel falling_bot -ticks 600 -seed 7
[ "$line" = "$first" ] || fail "two runs with one seed differ: '$first' and '$line'"

# A win condition made of the script functions and the goal helpers alone:
# Zubo, called from the right, walks to the switch.
run -runlevel zubo_to_switch -ticks 900 -seed 3
[ $status -eq 0 ] || fail "Zubo did not reach the switch (status $status): $line"
if grep '^Warning: ' "$work/log.txt" | grep -v 'DebugConnectionData.lua' | grep -qv 'localexec.lua'; then fail "warnings in a run"; fi

# Zubo eats an apple and then a chilli on its way, and the chilli makes it
# angry: the food is gone and the mood changed.
run -runlevel zubo_eats -ticks 900 -seed 3
[ $status -eq 0 ] || fail "Zubo did not eat its way to anger (status $status): $line"
if grep '^Warning: ' "$work/log.txt" | grep -v 'DebugConnectionData.lua' | grep -qv 'localexec.lua'; then fail "warnings in a run"; fi

run -runlevel falling_bot -ticks 200 -seed 7 -asplayer
[ $status -eq 1 ] || fail "the level as the player finds it ended with status $status: $line"
# Nothing moves once the robot has landed: the run ends there, as the game
# ends it for a player, well before its 200 ticks.
echo "$line" | grep -q ' won=0 tick=1[0-9][0-9] ' || fail "unexpected line as the player: $line"
grep -q 'ended: Nothing is moving. Try again!' "$work/log.txt" || fail "the hopeless run did not end as one"

for level in nosuchlevel old ../game/Levels/Game/falling_bot; do
    run -runlevel $level -ticks 10
    [ $status -eq 2 ] || fail "level $level ended with status $status, not 2: $line"
    if [ $level = old ]; then
        grep -q 'Cannot load level old. Wrong version!' "$work/log.txt" || fail "the wrong version was not reported"
    fi
done
run -runlevel falling_bot -ticks many
[ $status -eq 2 ] || fail "a tick count that is no number ended with status $status"
echo "ok"
