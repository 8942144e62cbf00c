#!/usr/bin/env bash
# Installs the game into a scratch prefix and plays it from there: started
# headless from another directory, with XDG_DATA_HOME at a scratch directory,
# the installed program finds its data beside itself, makes a profile as the
# new-profile dialog does and records a won level in it. The profile must be
# under XDG_DATA_HOME/zubo and nothing may be written below the prefix. A
# player's directory that cannot be made gives one warning and the level is
# still played.
set -u
zubo=$1
source_dir=$2
build_dir=$(dirname "$zubo")
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-install-XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/log.txt" ] && cat "$work/log.txt"; exit 1; }

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.txt" 2>&1 || { cat "$work/install.txt"; fail "cmake --install"; }
for file in bin/zubo share/zubo/alias.lua share/zubo/Data/WorldData.lua share/zubo/Levels/Game/LevelOrder.lua \
            share/applications/org.zubogame.Zubo.desktop share/metainfo/org.zubogame.Zubo.metainfo.xml \
            share/icons/hicolor/48x48/apps/zubo.png share/icons/hicolor/256x256/apps/zubo.png share/man/man6/zubo.6; do
    [ -e "$prefix/$file" ] || fail "$file was not installed"
done
[ -e "$prefix/share/zubo/Data/localexec.lua" ] && fail "a localexec.lua was installed"

# The first level of the order and the ticks its solution needs.
level=$(sed -n 's/^[[:space:]]*"\([A-Za-z0-9_]*\)".*/\1/p' "$prefix/share/zubo/Levels/Game/LevelOrder.lua" | head -n 1)
second=$(sed -n 's/^[[:space:]]*"\([A-Za-z0-9_]*\)".*/\1/p' "$prefix/share/zubo/Levels/Game/LevelOrder.lua" | sed -n 2p)
[ -n "$level" ] && [ -n "$second" ] || fail "no levels in the installed order"

# Nothing below the prefix may change: write-protect it as a packaged copy is.
find "$prefix" -exec touch -d '2001-01-01 00:00:00' {} +
find "$prefix" | sort >"$work/before.txt"
chmod -R a-w "$prefix"

elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
export XDG_DATA_HOME=$work/xdg
run() {
    (cd "$elsewhere" && SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$prefix/bin/zubo" "$@") 2>"$work/log.txt"
}
line=$(run -runlevel "$level" -ticks 3000 -seed 1 -profile tester) || fail "the level was not won: $line"
case "$line" in "level=$level won=1 "*) ;; *) fail "unexpected line: $line" ;; esac
profile=$XDG_DATA_HOME/zubo/Levels/Game/tester/available.lua
[ -f "$profile" ] || fail "no profile under \$XDG_DATA_HOME/zubo"
grep -Eq "^[[:space:]]*$second = true," "$profile" || { cat "$profile"; fail "the win did not unlock $second"; }
grep -q "^Recorded the win of $level for profile 'tester'" "$work/log.txt" || fail "the win was not recorded"
# A developer's debug connection settings are never installed: their absence
# is the one expected warning, with localexec.lua's.
if grep '^Warning: ' "$work/log.txt" | grep -v 'DebugConnectionData.lua' | grep -qv 'localexec.lua'; then
    fail "warnings in the installed run"
fi

# A level of the player's own, in the player's directory, is played as a
# shipped one is; a shipped level stays readable beside it.
cp "$prefix/share/zubo/Levels/Game/$level.lua" "$XDG_DATA_HOME/zubo/Levels/Game/mine.lua"
cp "$prefix/share/zubo/Levels/Game/$level.win" "$XDG_DATA_HOME/zubo/Levels/Game/mine.win"
line=$(run -runlevel mine -ticks 3000 -seed 1) || fail "the player's own level was not won: $line"

chmod -R u+w "$prefix"
find "$prefix" | sort >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >/dev/null || { diff "$work/before.txt" "$work/after.txt"; fail "files appeared under the prefix"; }
changed=$(find "$prefix" -newermt '2001-01-02' | head -n 5)
[ -z "$changed" ] || fail "changed under the prefix: $changed"

# -wkdir still chooses the data.
mkdir -p "$work/other"
cp -r "$prefix/share/zubo/." "$work/other/"
rm "$work/other/Levels/Game/$second.lua"
line=$(run -wkdir "$work/other" -runlevel "$second" -seed 1)
case "$line" in *"error=no such level"*) ;; *) fail "-wkdir was not honoured: $line" ;; esac

# A player's directory that cannot be made: one clear warning, the level runs.
printf 'not a directory' >"$work/blocked"
XDG_DATA_HOME=$work/blocked run -runlevel "$level" -ticks 3000 -seed 1 -profile tester >"$work/line.txt" ||
    fail "the level was not played without a player's directory"
[ "$(grep -c '^Warning: Cannot use the player'"'"'s directory' "$work/log.txt")" = 1 ] || fail "not one warning"
[ "$(grep '^Warning: ' "$work/log.txt" | grep -v 'DebugConnectionData.lua' | grep -cv 'localexec.lua')" = 1 ] ||
    fail "more warnings than the one"
echo "ok"
