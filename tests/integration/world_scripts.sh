#!/usr/bin/env bash
# Starts the real game on a data directory of its own and checks that the
# world's scripts run at start in the global script state: "WorldData.lua",
# then "localexec.lua", with the value types, LoadFile, Print,
# ToggleForceReload and World_DoString; a broken file is only a warning.
# The scratch directory's name holds a dash on purpose: the option parser ends
# a value at "-", so the game is given its working directory relatively.
set -u
zubo=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-world-XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/game/Data/Sub" "$work/shared"
cat >"$work/game/alias.lua" <<'LUA'
Alias =
{
	{ AliasName = "DATA", AliasPath = "/data/" },
	{ AliasName = "SHARED", AliasPath = "../shared/" },
}
LUA
cat >"$work/game/Data/WorldData.lua" <<'LUA'
Print("WorldData: start")
local v = Vector2(3, 4)
Print("length " .. v:Length())
local c = Colour(255, 128, 0)
Print("colour " .. c.r .. " " .. c.g .. " " .. c.b .. " " .. c.a)
LoadFile("data\\sub\\EXTRA.lua")
LoadFile("Data/broken.lua")
ToggleForceReload()
LUA
echo 'Print("extra loaded: " .. Vector2(1, 1):PerpDot().x)' >"$work/game/Data/Sub/Extra.lua"
echo 'Broken = {' >"$work/game/Data/broken.lua"
cat >"$work/game/Data/localexec.lua" <<'LUA'
Print("localexec ran")
World_DoString("Print('from DoString')")
LUA

log=$(mktemp)
(cd "$work" && "$zubo" -wkdir game -window -shutdown) 2>"$log"
status=$?
if [ $status -ne 0 ]; then
    echo "zubo exited with $status"; cat "$log"; rm -f "$log"; exit 1
fi
# Only the lines these scripts produce, in the order they came.
actual=$(grep -E "^(WorldData: |length |colour |extra loaded: |Warning: Error loading |Force reload |localexec ran|Print\('from DoString'\)|from DoString)" "$log")
expected=$(cat <<TEXT
WorldData: start
length 5
colour 255 128 0 255
extra loaded: -1
TEXT
)
expected_tail=$(cat <<TEXT
Force reload is on
localexec ran
Print('from DoString')
from DoString
TEXT
)
broken=$(sed -n 5p <<<"$actual")
if [ "$(head -4 <<<"$actual")" != "$expected" ] || [ "$(tail -n +6 <<<"$actual")" != "$expected_tail" ] ||
   [[ "$broken" != 'Warning: Error loading Data/broken.lua: [string "Data/broken.lua"]:'* ]]; then
    echo "unexpected log:"; cat "$log"; rm -f "$log"; exit 1
fi
rm -f "$log"
echo "ok"
