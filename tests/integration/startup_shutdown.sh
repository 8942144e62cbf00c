#!/usr/bin/env bash
# Starts the real game with -window -shutdown and checks that every row of the
# subsystem table starts in order and stops in reverse, and the exit status is 0.
set -u
zubo=$1
source_dir=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

cd "$source_dir" || exit 1
# The working directory is given relatively: the parser ends a value at any dash.
"$zubo" -wkdir data -window -shutdown 2>"$log"
status=$?
if [ $status -ne 0 ]; then
    echo "zubo exited with $status"; cat "$log"; exit 1
fi

rows=("Profiler" "Lua Object Manager" "Lua Lib Manager" "Filepath Aliases" "Filedump"
      "Messaging System" "Debug Connection" "Lua Game Lib" "Graphics Engine" "Window Manager"
      "Input Manager" "Object Extension Manager" "Register Extensions" "Physics"
      "Object Manager" "Sound Interpreter" "FX Engine" "World")
expected=$(mktemp)
for r in "${rows[@]}"; do echo "Initialized $r"; done >"$expected"
for ((i=${#rows[@]}-1; i>=0; i--)); do
    [ "${rows[$i]}" = "Register Extensions" ] || echo "Shut down ${rows[$i]}"
done >>"$expected"
actual=$(grep -E '^(Initialized|Shut down) ' "$log")
if [ "$actual" != "$(cat "$expected")" ]; then
    echo "start/stop order differs:"; diff <(echo "$actual") "$expected"; cat "$log"; rm -f "$expected"; exit 1
fi
rm -f "$expected"
if grep -q '^Warning: Could not change the working directory' "$log"; then
    echo "wkdir with a trailing blank was not honoured"; cat "$log"; exit 1
fi
# The world's start-up script of the shipped data ran in the global state.
if ! grep -qx 'World scripts started' "$log"; then
    echo "DATA:WorldData.lua did not run"; cat "$log"; exit 1
fi
if grep -v -e 'localexec.lua' -e 'DebugConnectionData.lua' "$log" | grep -q '^Warning: '; then
    echo "unexpected warnings"; cat "$log"; exit 1
fi
echo "ok"
