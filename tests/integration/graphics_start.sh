#!/usr/bin/env bash
# Starts the real game on the offscreen driver: the graphics row loads the
# shipped shaders and fonts without a word of complaint; and when no OpenGL
# 3.3 device can be made, the row fails and start-up stops there.
set -u
zubo=$1
source_dir=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cd "$source_dir" || exit 1

"$zubo" -wkdir data -window -shutdown 2>"$log"
status=$?
if [ $status -ne 0 ]; then echo "zubo exited with $status"; cat "$log"; exit 1; fi
if grep -E 'font|shader|Shaders|texture|graphics device' "$log"; then
    echo "the graphics row complained about the shipped data"; cat "$log"; exit 1
fi

# Mesa offers no 3.3 core context when told to stop at OpenGL 3.0.
MESA_GL_VERSION_OVERRIDE=3.0 "$zubo" -wkdir data -window -shutdown 2>"$log"
status=$?
if [ $status -ne 3 ]; then echo "expected the fatal exit status 3, got $status"; cat "$log"; exit 1; fi
if [ "$(tail -n 1 "$log")" != "Fatal: Error Initializing Graphics Engine" ]; then
    echo "the last message is not the row's fatal error"; cat "$log"; exit 1
fi
if ! grep -q '^Could not create the graphics device: ' "$log" ||
   ! grep -q '^Initialized Lua Game Lib$' "$log" ||
   grep -q -E '^Initialized (Graphics Engine|Window Manager)$|^Shut down' "$log"; then
    echo "start-up did not stop at the graphics row"; cat "$log"; exit 1
fi
echo "ok"
