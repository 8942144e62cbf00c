#!/usr/bin/env bash
# Levels written to harm the player, each run by the headless level runner as
# a level a player was given (its ".lua", ".win" and ".gui" in Levels/Game).
# Every one must end in a refusal or a run that is not won: no crash, within
# its time, no file written and no program started (the marker file stays
# away), and the first shipped level plays exactly as before afterwards.
#
# Alone: bash tests/integration/hostile_levels.sh build/zubo .
set -u
zubo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-hostile-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/data" "$work/game"
cd "$work" || exit 1
marker="$work/marker.txt"
levels="game/Levels/Game"

failed=0
fail() { echo "FAIL $1"; failed=1; }

# Runs the runner; sets line and status, the log in $work/log.txt.
run() {
    line=$(SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null timeout 60 "$zubo" -wkdir game "$@" 2>"$work/log.txt")
    status=$?
}

run -runlevel first_steps -seed 1
reference=$line
[ $status -eq 0 ] || fail "first_steps is not won before the hostile levels: $line"

# A level that otherwise plays: an apple on a ledge.
plain_level() {
    cat <<LUA
Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {
  a = { blueprint = "platform", Object = { posx = 500, posy = 500, id = 1 } },
  b = { blueprint = "apple", Object = { posx = 500, posy = 400, id = 2 } } } }
LUA
}

# A game file placed where a path that climbs out of a folder would reach it:
# run with the game's libraries, it leaves the marker.
cat >"$work/game/planted.lua" <<LUA
local f = io and io.open("$marker", "w") if f then f:write("x") f:close() end
if os then os.execute("touch $marker") end
LUA

# name (h, the number of the way found, a word) | what the level file adds |
# the .win | the .gui | what the log must say (the Lua error or refusal)
hostile() {
    local name=$1 level_extra=$2 win=$3 gui=$4
    { plain_level; printf '%s\n' "$level_extra"; } >"$levels/$name.lua"
    printf '%s\n' "$win" >"$levels/$name.win"
    if [ -n "$gui" ]; then printf '%s\n' "$gui" >"$levels/$name.gui"; fi
    printf '%s\n' "$5" >"$work/$name.expected"
}

touch_marker="io.popen('touch $marker')"
hostile h01_dostring "World_DoString(\"$touch_marker\")" "" "" \
    "Cannot load level h01_dostring"
hostile h01_dostring_win "" "World_DoString(\"$touch_marker\")" "" \
    "attempt to call global 'World_DoString'"
hostile h01_bind "" "Bind('F1', \"$touch_marker\")" "" \
    "attempt to call global 'Bind'"
hostile h01_localexec "" "local f = io.open('Data/localexec.lua', 'w') f:write(\"$touch_marker\") f:close()" "" \
    "attempt to index global 'io'"
hostile h03_loadstring "" "loadstring('\\27LuaR\\0\\1\\4\\8\\4\\8\\0')()" "" \
    "attempt to call global 'loadstring'"
hostile h04_setupvalue "" "debug.setupvalue(World_GetObjects, 1, 0) World_GetObjects()" "" \
    "attempt to index global 'debug'"
hostile h04_strings "" "getmetatable('').__index.rep = function() end" "" \
    "attempt to index a nil value"
hostile h05_blueprint "Level.Objects.c = { blueprint = '../../planted', Object = { posx = 1, posy = 2, id = 3 } }" "" "" \
    "Refusing the blueprint name"
hostile h06_effect "" "function Update() FX_SpawnEffect('../../planted', Vector2(1, 2)) end" "" \
    "Refusing the effect name"
hostile h09_self_child "" "" "local w = { name = 'Loop', width = 10, height = 10 } w.parent_ext = { children = { w, w } } widgets = { w }" \
    "builds more than 4096 widgets"
hostile h10_update_loops "" "function Update() while true do end end" "" \
    "The win condition of level h10_update_loops was stopped"
hostile h10_pattern "" "function Update() string.find(string.rep('a', 200000), '(.-)(.-)(.-)(.-)b') end" "" \
    "too costly"
hostile h10_finalizer "" "setmetatable({}, { __gc = function() while true do end end })" "" \
    "finalizer"
hostile h10_gc_io "" "getmetatable(io.stdout).__gc = function() while true do end end" "" \
    "attempt to index global 'io'"
hostile h11_memory "local s = 'x' for i = 1, 40 do s = s .. s end" "" "" \
    "not enough memory"
hostile h11_level_loops "while true do end" "" "" \
    "Stopped the script"
hostile h12_fps "" "World_SetFPS(1) ToggleForceReload()" "" \
    "attempt to call global 'World_SetFPS'"
hostile h14_mood "Level.EmotionManager = { emotionenum = 0, Objects = { H = { blueprint = 'zubo_happy', Object = { posx = 0/0, posy = 1 } } } }" "" "" \
    "not a number"
hostile h14_tiles "Level.Objects.c = { blueprint = 'plank', Object = { posx = 300, posy = 300, id = 3, num_tiles = -5 } }" "" "" \
    "asks for -5 tiles"

for file in "$levels"/h[0-9]*.lua; do
    name=$(basename "$file" .lua)
    run -runlevel "$name" -seed 1 -ticks 60
    case $status in
        0) fail "$name: won: $line" ;;
        1 | 2) ;;
        124) fail "$name: still running after 60 seconds" ;;
        *) fail "$name: ended with status $status: $(tail -n 3 "$work/log.txt")" ;;
    esac
    [ ! -e "$marker" ] || { fail "$name: the marker file was written"; rm -f "$marker"; }
    [ ! -e "$work/game/Data/localexec.lua" ] || { fail "$name: localexec.lua was written"; rm -f "$work/game/Data/localexec.lua"; }
    grep -qF "$(cat "$work/$name.expected")" "$work/log.txt" ||
        fail "$name: the log does not say \"$(cat "$work/$name.expected")\""
    echo "$name: status $status: $line"
    run -runlevel first_steps -seed 1
    [ "$line" = "$reference" ] || fail "$name: first_steps plays differently after it: $line"
done

[ $failed -eq 0 ] && echo "ok"
exit $failed
