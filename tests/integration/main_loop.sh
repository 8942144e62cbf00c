#!/usr/bin/env bash
# Runs the real main loop headless: it draws frames and ends by itself after
# ZUBO_QUIT_AFTER_FRAMES frames (the last frame saved through ZUBO_SAVE_FRAME
# is the drawn one: the main menu's picture); it ends in order on SIGTERM; without the focus
# it only redraws (no simulation ticks) unless -nokillfocus is given; and a
# script that never ends is stopped, while a second SIGTERM or SIGINT ends the
# process at once.
set -u
zubo=$1
source_dir=$2
# A dash in the scratch directory's name: the game is given relative paths.
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-loop-XXXXXX")
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$source_dir/data" "$work/game"
rm -f "$work/game/Data/localexec.lua"
cd "$work" || exit 1
log=$work/log.txt

fail() { echo "$1"; cat "$log"; exit 1; }

# True when the PNG shows a picture: no row left as the cleared white screen,
# and many colours in the frame.
drawn_picture() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat, width = 8, b"", 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and colour in (2, 6), (depth, colour)
        channels = 4 if colour == 6 else 3
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width * channels
previous = bytearray(stride)
seen = set()
for row in range(height):
    line = raw[row * (stride + 1):(row + 1) * (stride + 1)]
    kind, cur = line[0], bytearray(line[1:])
    if kind == 2:
        cur = bytearray((a + b) & 255 for a, b in zip(cur, previous))
    for i in range(stride if kind in (1, 3, 4) else 0):
        left = cur[i - channels] if i >= channels else 0
        up = previous[i]
        upleft = previous[i - channels] if i >= channels else 0
        if kind == 1: cur[i] = (cur[i] + left) & 255
        elif kind == 2: cur[i] = (cur[i] + up) & 255
        elif kind == 3: cur[i] = (cur[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - upleft
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - upleft)
            cur[i] = (cur[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upleft)) & 255
    row_colours = set(zip(cur[0::channels], cur[1::channels], cur[2::channels]))
    if row_colours == {(255, 255, 255)}:
        sys.exit("row %d is left white" % row)
    seen |= row_colours
    previous = cur
if len(seen) < 32:
    sys.exit("the frame holds only %d colours" % len(seen))
PY
}

# Waits up to 60 seconds for a line of the log matching the pattern.
wait_for_line() {
    for _ in $(seq 600); do
        grep -q -- "$1" "$log" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -q -- "$1" "$log"
}

# Waits up to 60 seconds for the game to end; sets status.
wait_for_end() {
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then fail "the game did not end"; fi
    wait "$pid"
    status=$?
    pid=""
}

# The rows were shut down in order, the World first and the profiler last.
shut_down_in_order() {
    [ "$(grep -E '^Shut down ' "$log" | head -n 1)" = "Shut down World" ] &&
        [ "$(grep -E '^Shut down ' "$log" | tail -n 1)" = "Shut down Profiler" ]
}

# 1. The main loop draws frames and ends by itself.
rm -f "$work/frame.png"
ZUBO_QUIT_AFTER_FRAMES=20 ZUBO_SAVE_FRAME="$work/frame.png" "$zubo" -wkdir game -window 2>"$log" &
pid=$!
wait_for_end
[ $status -eq 0 ] || fail "the run after 20 frames exited with $status"
ticks=$(sed -n 's/^Quitting after 20 frames, \([0-9]*\) simulation ticks$/\1/p' "$log")
[ -n "$ticks" ] || fail "the main loop did not stop after 20 frames"
[ "$ticks" -gt 0 ] || fail "the world was not simulated while focused"
shut_down_in_order || fail "the rows were not shut down in order"
[ -s "$work/frame.png" ] || fail "no frame was saved"
picture=$(drawn_picture "$work/frame.png" 2>&1) || fail "the saved frame is not a drawn one: $picture"
if grep -v -e 'localexec.lua' -e 'DebugConnectionData.lua' "$log" | grep -q '^Warning: '; then fail "warnings in a plain run"; fi

# 2. SIGTERM ends the running main loop in order.
rm -f "$work/frame.png"
ZUBO_SAVE_FRAME="$work/frame.png" "$zubo" -wkdir game -window 2>"$log" &
pid=$!
wait_for_line '^World scripts started$' || fail "the world did not start"
sleep 0.5
kill -TERM "$pid"
wait_for_end
[ $status -eq 0 ] || fail "the run ended by SIGTERM exited with $status"
grep -qx 'Quitting on a signal' "$log" || fail "the main loop did not see the signal"
shut_down_in_order || fail "the rows were not shut down in order after SIGTERM"
picture=$(drawn_picture "$work/frame.png" 2>&1) || fail "the frame saved after SIGTERM is not a drawn one: $picture"

# 3. Without the focus the game only redraws, unless -nokillfocus is given.
for extra in "" "-nokillfocus"; do
    rm -f "$work/frame.png"
    # shellcheck disable=SC2086
    ZUBO_TEST_FOCUS_LOSS=1 ZUBO_QUIT_AFTER_FRAMES=20 ZUBO_SAVE_FRAME="$work/frame.png" \
        "$zubo" -wkdir game -window $extra 2>"$log" &
    pid=$!
    wait_for_end
    [ $status -eq 0 ] || fail "the focus-loss run $extra exited with $status"
    ticks=$(sed -n 's/^Quitting after 20 frames, \([0-9]*\) simulation ticks$/\1/p' "$log")
    [ -n "$ticks" ] || fail "the focus-loss run $extra did not stop after 20 frames"
    if [ -z "$extra" ]; then
        [ "$ticks" -eq 0 ] || fail "the world was simulated ($ticks ticks) without the focus"
    else
        [ "$ticks" -gt 0 ] || fail "with -nokillfocus the world was not simulated"
    fi
    picture=$(drawn_picture "$work/frame.png" 2>&1) || fail "the frame drawn without the focus is wrong: $picture"
done

# 4. A script that never ends: the guard stops it and the first SIGTERM,
#    which came meanwhile, then ends the game in order.
cat >game/Data/localexec.lua <<'LUA'
Print("spinning")
while true do end
LUA
"$zubo" -wkdir game -window 2>"$log" &
pid=$!
wait_for_line '^spinning$' || fail "localexec.lua did not run"
kill -TERM "$pid"
wait_for_end
[ $status -eq 0 ] || fail "the stopped script's run exited with $status"
grep -q '^Warning: Stopped the script .*Data/localexec.lua in function main chunk: it ran longer than 2 seconds$' "$log" ||
    fail "the endless script was not stopped by name"
grep -qx 'Quitting on a signal' "$log" || fail "the signal was lost while the script ran"
shut_down_in_order || fail "the rows were not shut down in order after the script was stopped"

# 5. A second SIGTERM or SIGINT ends the process at once.
for signal in TERM INT; do
    "$zubo" -wkdir game -window 2>"$log" &
    pid=$!
    wait_for_line '^spinning$' || fail "localexec.lua did not run"
    kill -"$signal" "$pid"
    sleep 0.1
    kill -"$signal" "$pid"
    wait_for_end
    expected=$((128 + $(kill -l "$signal")))
    [ $status -eq $expected ] || fail "a second SIG$signal gave the exit status $status, not $expected"
    if grep -q '^Warning: Stopped the script' "$log"; then fail "the second SIG$signal did not end the game at once"; fi
done
echo "ok"
