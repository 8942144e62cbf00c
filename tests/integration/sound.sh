#!/usr/bin/env bash
# The game's sound on the real program: on the null OpenAL device the main
# menu plays its song and no sound file gives a warning; with -nosound, and
# with no usable sound device, the game runs silently and says so calmly.
set -u
zubo=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-sound-XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/log.txt
fail() { echo "$1"; cat "$log"; exit 1; }

# The game takes "-name value" options, so a dash in a path would start an
# option: it runs from the source folder on the relative path "data".
cd "$source_dir" || exit 1

# Runs the game windowed for 90 frames with the given OpenAL drivers.
run() {
    local drivers=$1
    shift
    SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=$drivers ZUBO_QUIT_AFTER_FRAMES=90 \
        timeout 120 "$zubo" -wkdir data -window "$@" >"$log" 2>&1
    status=$?
}

no_sound_warnings() {
    # The optional localexec.lua is missing from the shipped data.
    if grep -E '^Warning: ' "$log" | grep -v 'localexec\.lua' | grep -qiE 'sound|patch|song|music|\.wav|\.ogg|\.mp3'; then
        fail "sound warnings ($1)"
    fi
    grep -q 'AL lib' "$log" && fail "OpenAL wrote to the terminal ($1)"
    return 0
}

run null
[ $status -eq 0 ] || fail "the game failed on the null device (status $status)"
grep -q '^Music: playing Amble$' "$log" || fail "the main menu plays no song"
grep -q 'Sound is off' "$log" && fail "sound was off on the null device"
no_sound_warnings "null device"

run null -nosound
[ $status -eq 0 ] || fail "the game failed with -nosound (status $status)"
grep -q '^Sound is off (nosound)$' "$log" || fail "-nosound was not told"
grep -q '^Music: playing' "$log" && fail "music played with -nosound"
no_sound_warnings "-nosound"

run no_such_driver
[ $status -eq 0 ] || fail "the game failed without a sound device (status $status)"
grep -q '^Sound is off' "$log" || fail "a missing device was not told"
no_sound_warnings "no device"
exit 0
