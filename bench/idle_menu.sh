#!/bin/bash
# The game sitting in its main menu on a real window: how much of one core it
# takes while nobody touches it, and how long it takes from start-up to the
# first drawn menu frame. Needs a real X display (the window, OpenGL through
# the system's driver); sound goes to OpenAL's null output.
#
# Run (on a spare display number):
#   xvfb-run -n 92 -s "-screen 0 1280x800x24" bench/idle_menu.sh build/zubo
#   bench/idle_menu.sh ZUBO [SECONDS] [RUNS]     (with DISPLAY set)
#
#   startup_ms   start to the first menu frame drawn (the game quits after
#                one frame and logs it; the time is taken at that line)
#   idle_cpu     per cent of one core the game used over SECONDS (20) of an
#                idle menu, after 5 s to settle; the median of RUNS (3) runs
#   xserver_cpu  the same for the X server, when its process id is given
#                as XSERVER_PID (the pixels the game sends are its work)
set -u
zubo=$(realpath "${1:?usage: idle_menu.sh ZUBO [SECONDS] [RUNS]}")
seconds=${2:-20}
runs=${3:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -n "${DISPLAY:-}" ] || { echo "idle_menu: no DISPLAY" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

start_game() {
    rm -rf "$work/home"
    mkdir -p "$work/home"
    SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null XDG_DATA_HOME="$work/home" \
        "$zubo" -wkdir "$root/data" -window 2>"$work/log" &
    game=$!
}

# Start-up to the first frame.
for run in $(seq "$runs"); do
    begin=$(date +%s%N)
    ZUBO_QUIT_AFTER_FRAMES=1 start_game
    while kill -0 "$game" 2>/dev/null && ! grep -q "Quitting after" "$work/log"; do sleep 0.005; done
    end=$(date +%s%N)
    wait "$game"
    grep -q "Quitting after" "$work/log" || { echo "idle_menu: the game did not draw a frame" >&2; exit 1; }
    echo "startup_ms run $run: $(( (end - begin) / 1000000 ))"
done

# The idle menu.
xserver=${XSERVER_PID:-}
results=()
for run in $(seq "$runs"); do
    start_game
    sleep 5
    g0=$(cpu_ticks "$game")
    x0=0; [ -n "$xserver" ] && x0=$(cpu_ticks "$xserver")
    sleep "$seconds"
    g1=$(cpu_ticks "$game")
    x1=0; [ -n "$xserver" ] && x1=$(cpu_ticks "$xserver")
    kill "$game"
    wait "$game" 2>/dev/null
    share=$(awk -v t="$((g1 - g0))" -v k="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / k / s }')
    results+=("$share")
    line="idle_cpu run $run: $share %"
    [ -n "$xserver" ] && line+=" (xserver_cpu $(awk -v t="$((x1 - x0))" -v k="$ticks" -v s="$seconds" \
        'BEGIN { printf "%.1f", 100 * t / k / s }') %)"
    echo "$line"
done
printf '%s\n' "${results[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "idle_cpu median: %s %% of one core over '"$seconds"' s\n", v[int((NR + 1) / 2)] }'
