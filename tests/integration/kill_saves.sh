#!/usr/bin/env bash
# Saves survive a kill. The game saves a profile's "available.lua" and a
# level from the level editor in a loop (the runner's -savesoak: each round R
# writes the profile with the levels of R's bits unlocked, then the level with
# the hint "Saved in round R", and prints "saved profile R" and "saved level
# R" once each file is in place) and is killed with SIGKILL at a random
# moment, again and again. After each kill:
#   - each file is complete and loadable (Lua 5.2 reads it and finds every
#     part) and holds the last round that was reported saved or the one after
#     it (the one being written at the kill);
#   - the next start reads, with the game's own readers, exactly what Lua
#     read, and logs no warning (no damaged profile, no level that fails);
#   - beside each file there is no temporary file but possibly the one of the
#     write the kill cut short (those of earlier kills are gone), and no copy
#     of a damaged profile.
#
#   bash tests/integration/kill_saves.sh build/zubo . [KILLS]
# KILLS (or $ZUBO_KILLS) is 10 by default.
set -u
zubo=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$2
kills=${3:-${ZUBO_KILLS:-10}}
level=first_steps
profile=tester
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-kill-XXXXXX")
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$source_dir/data" "$work/game"
export XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null
games="$XDG_DATA_HOME/zubo/Levels/Game"
profile_file="$games/$profile/available.lua"
level_file="$games/$level.lua"
cd "$work" || exit 1

fail() {
    echo "FAIL after kill $kill: $1"
    for f in out log; do echo "--- $f"; tail -n 20 "$work/$f.txt" 2>/dev/null; done
    ls -la "$games" "$games/$profile" 2>/dev/null
    exit 1
}

order=$(grep -o "'[^']*'\|\"[^\"]*\"" game/Levels/Game/LevelOrder.lua | tr -d "'\"")
[ "$(echo "$order" | wc -l)" -ge 2 ] || { echo "the level order names fewer than two levels"; exit 1; }

# Reads a saved file as plain Lua and prints the round it holds, or "bad: why".
cat >"$work/check.lua" <<'EOF'
local kind, path = arg[1], arg[2]
local env = {}
local chunk, err = loadfile(path, "t", env)
if not chunk then print("bad: " .. err) return end
local ok, err2 = pcall(chunk)
if not ok then print("bad: " .. tostring(err2)) return end
if kind == "profile" then
    local levels = env.Levels
    if type(levels) ~= "table" then print("bad: no Levels table") return end
    -- The order's names follow the file: every one must be there.
    local round, bit = 0, 1
    for i = 3, #arg do
        local v = levels[arg[i]]
        if type(v) ~= "boolean" then print("bad: no entry for " .. arg[i]) return end
        if i == 3 then
            if v ~= true then print("bad: the first level is locked") return end
        else
            if v then round = round + bit end
            bit = bit * 2
        end
    end
    print(round)
else
    local level = env.Level
    if type(level) ~= "table" or level.Version ~= 1000 then print("bad: no Level of version 1000") return end
    local p = level.Properties
    if type(p) ~= "table" or type(p.BuildMusic) ~= "table" or type(p.gravity) ~= "number" then
        print("bad: the properties are incomplete") return
    end
    if type(level.EmotionManager) ~= "table" or type(level.Night) ~= "number" then
        print("bad: the moods or the night colour are missing") return
    end
    local objects = 0
    for _, o in pairs(level.Objects or {}) do
        if type(o) ~= "table" or type(o.blueprint) ~= "string" or type(o.Object) ~= "table" then
            print("bad: an object is incomplete") return
        end
        objects = objects + 1
    end
    if objects ~= tonumber(arg[3]) then print("bad: " .. objects .. " objects, not " .. arg[3]) return end
    local round = type(p.Hint) == "string" and p.Hint:match("^Saved in round (%d+)$")
    print(round and tonumber(round) or 0)
end
EOF
shipped_objects=$(grep -c 'blueprint = ' "game/Levels/Game/$level.lua")
shipped_objects=$((shipped_objects - $(lua5.2 -e "dofile('game/Levels/Game/$level.lua') local n = 0 for _ in pairs(Level.EmotionManager.Objects) do n = n + 1 end print(n)")))
bits=$(( $(echo "$order" | wc -l) - 1 ))
[ $bits -gt 30 ] && bits=30
mask=$(( (1 << bits) - 1 ))

level_round=0   # what the files held after the last kill, as Lua read them
profile_round=0
kill=0
while [ $kill -lt "$kills" ]; do
    kill=$((kill + 1))
    "$zubo" -wkdir game -runlevel $level -profile $profile -savesoak 100000000 >"$work/out.txt" 2>"$work/log.txt" &
    pid=$!
    # Kill at a random moment once a whole round is saved (so that the
    # writes of this start have cleared what earlier kills left).
    for _ in $(seq 600); do
        grep -q '^saved level' "$work/out.txt" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -q '^saved level' "$work/out.txt" || fail "the game saved no round"
    sleep "0.$(printf '%03d' $((RANDOM % 400)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    killed_pid=$pid
    pid=""
    [ $status -eq 137 ] || fail "the game ended by itself before the kill (status $status)"

    loaded=$(grep '^loaded ' "$work/out.txt")
    [ "$loaded" = "loaded level_round=$level_round profile_round=$profile_round" ] ||
        fail "the game read '$loaded', Lua read level round $level_round and profile round $profile_round"
    if grep '^Warning: ' "$work/log.txt" | grep -v -e 'localexec.lua' -e 'DebugConnectionData.lua'; then
        fail "warnings while saving"
    fi

    saved_profile=$(sed -n 's/^saved profile //p' "$work/out.txt" | tail -n 1)
    saved_level=$(sed -n 's/^saved level //p' "$work/out.txt" | tail -n 1)
    [ -f "$profile_file" ] || fail "the profile file is gone"
    [ -f "$level_file" ] || fail "the level file is gone"
    profile_round=$(lua5.2 "$work/check.lua" profile "$profile_file" $order)
    level_round=$(lua5.2 "$work/check.lua" level "$level_file" "$shipped_objects")
    case "$profile_round" in bad*) fail "the profile file: $profile_round" ;; esac
    case "$level_round" in bad*) fail "the level file: $level_round" ;; esac

    # The profile holds the last round saved or the next; the level too; and
    # while the level of round R was written the profile was R's.
    old=$((saved_profile & mask))
    new=$(((saved_profile + 1) & mask))
    [ "$profile_round" -eq $old ] || [ "$profile_round" -eq $new ] ||
        fail "the profile holds round $profile_round (bits), saved was $saved_profile"
    [ "$level_round" -eq "$saved_level" ] || [ "$level_round" -eq $((saved_level + 1)) ] ||
        fail "the level holds round $level_round, saved was $saved_level"
    if [ "$saved_level" -lt "$saved_profile" ] && [ "$profile_round" -ne $old ]; then
        fail "the profile of round $((saved_profile + 1)) was written before the level of round $saved_profile"
    fi

    # Only the cut-short write's temporary file may be left, one per file.
    for target in "$profile_file" "$level_file"; do
        dir=$(dirname "$target")
        name=$(basename "$target")
        temps=$(find "$dir" -maxdepth 1 -name "$name.tmp*" -printf '%f\n')
        [ "$(echo -n "$temps" | grep -c .)" -le 1 ] || fail "temporary files beside $name: $temps"
        if [ -n "$temps" ] && [ "${temps#"$name.tmp${killed_pid}_"}" = "$temps" ]; then
            fail "a temporary file of an earlier run beside $name: $temps"
        fi
    done
    strays=$(find "$games" -name '*.bad*' -o -name '*.tmp*' ! -name "$level.lua.tmp${killed_pid}_*" ! -name "available.lua.tmp${killed_pid}_*")
    [ -z "$strays" ] || fail "stray files: $strays"
    echo "kill $kill: saved profile $saved_profile level $saved_level; files hold $profile_round (bits) and $level_round"
done

# A start after the last kill reads what Lua read, warns of nothing and
# clears the last temporary files.
"$zubo" -wkdir game -runlevel $level -profile $profile -savesoak 1 >"$work/out.txt" 2>"$work/log.txt" ||
    fail "the last start could not save"
loaded=$(grep '^loaded ' "$work/out.txt")
[ "$loaded" = "loaded level_round=$level_round profile_round=$profile_round" ] ||
    fail "the last start read '$loaded', Lua read $level_round and $profile_round"
strays=$(find "$games" -name '*.tmp*' -o -name '*.bad*')
[ -z "$strays" ] || fail "left over: $strays"
echo "ok: $kills kills"
