#!/usr/bin/env bash
# The developer's console: without "DebugConnectionData.lua" the game starts
# with one warning about it; with it, a console listening on 127.0.0.1 gets
# every log message as its bytes, and what it sends is logged back and run
# (World_SetFPS(60) speeds the drawing up at once), while text cut in the
# middle of a statement, a megabyte of text, binary bytes and a script that
# raises an error are warned about and the game goes on. A refused address,
# one that never answers, and one that is not this machine leave the game
# starting as usual with one line on standard error.
set -u
zubo=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-debug-XXXXXX")
pid=""
tool=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$tool" ] && kill -KILL "$tool" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$source_dir/data" "$work/game"
rm -f "$work/game/Data/localexec.lua" "$work/game/Data/DebugConnectionData.lua"
cd "$work" || exit 1
log=$work/log.txt
settings=$work/game/Data/DebugConnectionData.lua

fail() { echo "$1"; echo "--- standard error:"; cat "$log"; [ -f "$work/received" ] && { echo "--- the console received:"; head -c 3000 "$work/received" | tr -c '[:print:]\n' '?'; echo; }; exit 1; }

# A port on which nothing listens.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# 1. No settings file: no console, one warning naming the file.
"$zubo" -wkdir game -window -shutdown 2>"$log"
status=$?
[ $status -eq 0 ] || fail "without a settings file the game exited with $status"
warnings=$(grep '^Warning: ' "$log" | grep -v 'localexec.lua')
[ "$(printf '%s\n' "$warnings" | grep -c .)" -eq 1 ] || fail "not exactly one warning without a settings file: $warnings"
printf '%s\n' "$warnings" | grep -q '^Warning: Failed to open file: .*DebugConnectionData.lua$' ||
    fail "the one warning does not name the settings file: $warnings"
if grep -q '^Debug connection' "$log"; then fail "a connection was tried without a settings file"; fi
grep -qx 'Shut down Profiler' "$log" || fail "the game did not start and stop as usual"

# 2. A console on 127.0.0.1. The drawing runs at 1 frame a second until the
#    console says World_SetFPS(60); the game ends after 40 drawn frames.
sed -i 's/^World_SetFPS(60)/World_SetFPS(1)/' game/Data/WorldData.lua
grep -q '^World_SetFPS(1)' game/Data/WorldData.lua || fail "WorldData.lua no longer sets the frame rate"
cat >"$work/console.py" <<'PY'
import socket, sys, threading, time
work = sys.argv[1]
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
open(work + "/port.tmp", "w").write(str(server.getsockname()[1]))
import os; os.rename(work + "/port.tmp", work + "/port")
server.settimeout(60)
game, _ = server.accept()
received = bytearray()
lock = threading.Lock()
def reader():
    out = open(work + "/received", "wb")
    while True:
        data = game.recv(65536)
        if not data:
            break
        with lock:
            received.extend(data)
        out.write(data); out.flush()
threading.Thread(target=reader, daemon=True).start()
def seen(text, start=0):
    with lock:
        return received.find(text, start)
def wait(text, start=0, what=None):
    for _ in range(600):
        if seen(text, start) >= 0:
            return
        time.sleep(0.1)
    sys.exit("never received %r (%s)" % (text, what or ""))
def mark():
    with lock:
        return len(received)
def step(name, payload, expect):
    at = mark()
    game.sendall(payload)
    for text in expect:
        wait(text, at, name)
    print("ok:", name)

# The warning of the missing localexec.lua, as it was logged.
wait(b"Warning: Failed to open file: ", 0, "the missing file")
first = seen(b"Warning: ")
if not received[first:].startswith(b"Warning: Failed to open file: ") or seen(b"localexec.lua", first) < 0:
    sys.exit("the first warning is not the missing file's")
print("ok: missing file")
# Bad input, one piece at a time.
step("cut statement", b"x = (1 +", [b"x = (1 +", b"Warning: "])
step("error", b'error("boom from the console")', [b"Warning: ", b"boom from the console"])
step("binary", bytes(range(1, 32)) + bytes(range(128, 256)), [b"Warning: "])
step("nul", b"Print('before the nul')\x00Print('after the nul')", [b"before the nul"])
# A megabyte of statements: split wherever the reads fall, then a marker
# sent until it arrives whole.
at = mark()
game.sendall(b"x=1\n" * (1 << 18))
# The printed text, not the echo of the statement (which quotes it).
import re
def printed_marker():
    with lock:
        return re.search(rb"(?<!')still alive", bytes(received[at:])) is not None
for _ in range(240):
    game.sendall(b"\nPrint('still alive')\n")
    time.sleep(0.25)
    if printed_marker():
        break
if not printed_marker():
    sys.exit("the game did not go on after a megabyte")
print("ok: megabyte")
step("fps", b"World_SetFPS(60)", [b"World_SetFPS(60)"])
wait(b"Quitting after 40 frames", 0, "the end of the game")
# The console hears the shutdown up to its own row.
wait(b"Shut down Lua Game Lib", 0, "the shutdown")
if seen(b"after the nul") >= 0:
    sys.exit("the text after a NUL byte was run")
print("ok: end")
PY
python3 "$work/console.py" "$work" >"$work/console.out" 2>&1 &
tool=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.1; done
[ -f "$work/port" ] || fail "the console did not start"
printf 'ipAddress = "127.0.0.1"\nport = %s\n' "$(cat "$work/port")" >"$settings"
ZUBO_QUIT_AFTER_FRAMES=40 "$zubo" -wkdir game -window 2>"$log" &
pid=$!
wait "$tool"
tool_status=$?
tool=""
cat "$work/console.out"
[ $tool_status -eq 0 ] || fail "the console failed"
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end"
wait "$pid"
status=$?
pid=""
[ $status -eq 0 ] || fail "the game with a console exited with $status"
# The render period changed at once: 40 frames at 1 a second would take
# 40 seconds, some 1200 simulation ticks.
ticks=$(sed -n 's/.*Quitting after 40 frames, \([0-9]*\) simulation ticks.*/\1/p' "$work/received" | head -n 1)
[ -n "$ticks" ] || fail "the console did not see the end of the game"
[ "$ticks" -lt 600 ] || fail "World_SetFPS(60) from the console did not take effect ($ticks ticks for 40 frames)"
# With a console the log goes to it, not to standard error.
if grep -q '^Warning: ' "$log"; then fail "the log went to standard error as well"; fi

# 3. A refused address, an address that never answers and another machine's
#    address: the game starts as usual and says so once on standard error.
refused=$(free_port)
cat >"$work/full.py" <<'PY'
import socket, sys, time, os
# A listener whose queue is full: the connection requests go unanswered.
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(0)
port = server.getsockname()[1]
clients = []
for _ in range(4):
    c = socket.socket()
    c.setblocking(False)
    try:
        c.connect(("127.0.0.1", port))
    except BlockingIOError:
        pass
    clients.append(c)
time.sleep(0.2)
open(sys.argv[1] + "/full.tmp", "w").write(str(port))
os.rename(sys.argv[1] + "/full.tmp", sys.argv[1] + "/full")
time.sleep(300)
PY
python3 "$work/full.py" "$work" &
tool=$!
for _ in $(seq 100); do [ -f "$work/full" ] && break; sleep 0.1; done
[ -f "$work/full" ] || fail "the full listener did not start"
silent=$(cat "$work/full")
check_failed_start() {  # <settings text> <expected line on standard error>
    printf '%b' "$1" >"$settings"
    "$zubo" -wkdir game -window -shutdown 2>"$log"
    status=$?
    [ $status -eq 0 ] || fail "with settings '$1' the game exited with $status"
    grep -qx 'Shut down Profiler' "$log" || fail "with settings '$1' the game did not start and stop as usual"
    [ "$(grep -c '^Debug connection: ' "$log")" -eq 1 ] || fail "with settings '$1' not one line about the connection"
    grep -q "^Debug connection: $2" "$log" || fail "with settings '$1' the line is not '$2'"
    if grep -v 'localexec.lua' "$log" | grep -q '^Warning: '; then fail "warnings with settings '$1'"; fi
}
check_failed_start "ipAddress = \"127.0.0.1\"\nport = $refused\n" "cannot connect to 127.0.0.1:$refused: Connection refused$"
# The wait is cut short after 500 ms, long before the system would give up.
check_failed_start "ipAddress = \"127.0.0.1\"\nport = $silent\n" "cannot connect to 127.0.0.1:$silent: no answer within 500 ms$"
check_failed_start 'ipAddress = "10.1.2.3"\nport = 4242\n' '10.1.2.3 is not this machine'
check_failed_start 'ipAddress = "localhost"\nport = 4242\n' '"localhost" is no IPv4 address'
echo "ok"
