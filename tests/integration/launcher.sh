#!/usr/bin/env bash
# zubo-launcher: with OpenGL 3.3 core it starts the game installed beside it
# (never one in the current directory) with every word it was given, and
# ends with 0; with an older OpenGL it tells
# which version is needed and which was found, starts nothing and ends
# with 1.
set -u
zubo=$1
source_dir=$2
launcher=$(dirname "$zubo")/zubo-launcher
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-launcher-XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -x "$launcher" ] || { echo "no launcher beside $zubo"; exit 1; }
mkdir "$work/here" "$work/bin"
# A copy of the launcher with a stand-in game beside it.
cp "$launcher" "$work/bin/zubo-launcher"
real_launcher=$launcher
launcher=$work/bin/zubo-launcher
cd "$work/here" || exit 1
fail() { echo "$1"; cat "$work/err.txt" 2>/dev/null; exit 1; }

# A stand-in game beside the launcher that notes its arguments, and one in
# the current directory that must never run.
cat >"$work/bin/zubo" <<SH
#!/bin/sh
{ echo "\$#"; for a in "\$@"; do echo "[\$a]"; done; } >"$work/args.tmp"
mv "$work/args.tmp" "$work/args.txt"
SH
chmod +x "$work/bin/zubo"
cat >zubo <<SH
#!/bin/sh
touch "$work/planted.txt"
SH
chmod +x zubo
started() {  # <expected argument lines>
    for _ in $(seq 100); do [ -f "$work/args.txt" ] && break; sleep 0.1; done
    [ "$(cat "$work/args.txt" 2>/dev/null)" = "$1" ]
}

"$launcher" a b 2>"$work/err.txt"
status=$?
[ $status -eq 0 ] || fail "with OpenGL 3.3 the launcher ended with $status"
started "$(printf '1\n[a b]')" || fail "the game was not given \"a b\": $(cat "$work/args.txt" 2>/dev/null)"
[ ! -e "$work/planted.txt" ] || fail "the program in the current directory ran"
rm -f "$work/args.txt"
"$launcher" zubo -window -wkdir data 2>"$work/err.txt"
started "$(printf '1\n[zubo -window -wkdir data]')" || fail "the options were not handed over: $(cat "$work/args.txt" 2>/dev/null)"
rm -f "$work/args.txt"
"$launcher" 2>"$work/err.txt"
[ $? -eq 0 ] || fail "without words the launcher failed"
started "0" || fail "without words the game got arguments: $(cat "$work/args.txt" 2>/dev/null)"

# An older driver: the message, and no game.
for version in 3.2 2.1; do
    rm -f "$work/args.txt"
    MESA_GL_VERSION_OVERRIDE=$version "$launcher" a b 2>"$work/err.txt"
    status=$?
    [ $status -eq 1 ] || fail "with OpenGL $version the launcher ended with $status"
    [ "$(cat "$work/err.txt")" = "$(printf 'Invalid OpenGL Version: OpenGL 3.3 required!\nYou have %s installed.' "$version")" ] ||
        fail "with OpenGL $version the message is wrong"
    sleep 0.5
    [ ! -f "$work/args.txt" ] || fail "with OpenGL $version the game was started"
done

# The real game, beside the launcher, started from elsewhere.
rm -f zubo
launcher=$real_launcher
cp -r "$source_dir/data" "$work/game"
cd "$work" || exit 1
"$launcher" -wkdir game -window -shutdown 2>"$work/err.txt"
[ $? -eq 0 ] || fail "the launcher did not start the real game"
for _ in $(seq 600); do grep -qx 'Shut down Profiler' "$work/err.txt" && break; sleep 0.1; done
grep -qx 'Shut down Profiler' "$work/err.txt" || fail "the real game did not run through"
if grep -q '^Warning: Could not change the working directory' "$work/err.txt"; then fail "the game did not get -wkdir"; fi
grep -q '^Initialized World$' "$work/err.txt" || fail "the game did not start in its data"
echo "ok"
