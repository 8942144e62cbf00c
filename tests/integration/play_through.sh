#!/usr/bin/env bash
# A player's first minutes, on the real window: the game runs on an Xvfb
# display and is driven only by pointer and key events through xdotool. From
# the main menu a new profile is made, its level map shows the first level
# open and the second locked (picking it only says so), the first level
# picked opens in the building screen, its plank is dragged from the shelf
# across the gap, play is pressed, Zubo walks over and the win dialog comes;
# its button unlocks the second level, which the building screen then shows.
# The game menu leads back to the map, where the first level is now won and
# the second open; the won level is picked and won again.
#
# The levels are two small test levels (tests/fixtures/e2e), put into a copy
# of the game's data, so the shipped levels do not matter there. Then the
# game's own first level is opened and won as its hint says: the plank
# dragged from the shelf over the gap, stretched across with the radial
# menu's stretch button until both ends rest on the ledges, and play.
#
# Run it alone (from the source folder, after building build/zubo):
#   bash tests/integration/play_through.sh build/zubo .
# It prints the folder with a screenshot of each step; set ZUBO_E2E_SHOTS to a
# folder to keep them there (otherwise they stay in a folder under /tmp), and
# ZUBO_E2E_DISPLAY to the first X display number to try (90).
# Needs Xvfb, xdotool and ImageMagick's import and convert.
set -u
zubo=$(realpath "$1")
source_dir=$(realpath "$2")

for tool in Xvfb xdotool import convert; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zubo-e2e-XXXXXX")
shots=${ZUBO_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
echo "screenshots in $shots"
game_pid=""
xvfb_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    # The screenshots stay; the rest goes.
    rm -rf "$work/game" "$work/shipped" "$work/xdg"
}
trap cleanup EXIT

cp -r "$source_dir/data" "$work/game"
rm -rf "$work/game/Levels/Game"
mkdir -p "$work/game/Levels/Game"
cp "$source_dir"/tests/fixtures/e2e/* "$work/game/Levels/Game/"
log=$work/game.log
# The player's files go to the player's directory, never into the game's data.
export XDG_DATA_HOME=$work/xdg
profile_file=$XDG_DATA_HOME/zubo/Levels/Game/tester/available.lua

step=0
shot() {  # shot NAME: a screenshot of the whole display
    step=$((step + 1))
    import -display "$DISPLAY" -window root "$shots/$(printf %02d $step)_$1.png"
}
fail() {
    shot failed
    echo "FAIL at step '$1'"
    echo "--- game log:"; cat "$log"
    exit 1
}

# The colour of one pixel of the display, as "r g b" (0 to 255).
pixel() {
    import -display "$DISPLAY" -window root -crop "1x1+$1+$2" -depth 8 rgb:- 2>/dev/null | od -An -tu1 | xargs
}
# Whether the pixel at x y is near the colour r g b.
near() {
    local got; got=($(pixel "$1" "$2"))
    [ ${#got[@]} -eq 3 ] || return 1
    local d=0 i
    local want=("$3" "$4" "$5")
    for i in 0 1 2; do
        local c=$((got[i] - want[i])); d=$((d + (c < 0 ? -c : c)))
    done
    [ $d -le 60 ]
}
# wait_for SECONDS STEP COMMAND...: polls until the command succeeds.
wait_for() {
    local limit=$1 what=$2
    shift 2
    local end=$((SECONDS + limit))
    until "$@"; do
        [ $SECONDS -lt $end ] || fail "$what (waited ${limit}s)"
        kill -0 "$game_pid" 2>/dev/null || fail "$what (the game has ended)"
        sleep 0.5
    done
}
not() { ! "$@"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; }
# A key held as long as a player holds it, so a slow frame still sees it.
press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; }
# drag_from_shelf X Y [SHOT]: holds the first piece on the shelf and lets it
# go at (X, Y), moving there in small steps as a hand does; SHOT names a
# screenshot taken while it is still held.
drag_from_shelf() {
    local from_x=238 from_y=688 to_x=$1 to_y=$2 i
    xdotool mousemove $from_x $from_y
    sleep 0.5
    xdotool mousedown 1
    for i in $(seq 1 20); do
        xdotool mousemove $((from_x + (to_x - from_x) * i / 20)) $((from_y + (to_y - from_y) * i / 20))
        sleep 0.05
    done
    sleep 0.5
    if [ $# -ge 3 ]; then shot "$3"; fi
    xdotool mouseup 1
}

# A display of our own: the first free number from 90 (or ZUBO_E2E_DISPLAY).
display=${ZUBO_E2E_DISPLAY:-90}
while [ -e /tmp/.X$display-lock ] || [ -e /tmp/.X11-unix/X$display ]; do display=$((display + 1)); done
export DISPLAY=:$display
# Larger than the window, so that full screen changes the size for real.
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
end=$((SECONDS + 30))
until xdpyinfo >/dev/null 2>&1 || xdotool getmouselocation >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.2
done

(cd "$work" && SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null exec "$zubo" -wkdir game -window -nokillfocus 2>"$log") &
game_pid=$!

# The main menu: its green "Play!" button.
wait_for 120 "main menu" near 512 420 120 200 110
shot main_menu

click 512 420
# The list of players with its "New player" button.
wait_for 30 "player list dialog" near 422 549 90 190 90
shot player_list

click 422 549
# The name dialog: its "Accept" button over the list's "New player".
wait_for 30 "new player dialog" near 422 470 90 190 90
# Typed at xdotool's own pace (12 ms a key), several keys within one frame:
# the name must still come out in the order typed, its "t" and "e" twice.
# The first letter is left out and put in after Home; End goes back.
xdotool type esterz
sleep 0.5
press Home
xdotool type t
press End
# A slip mended with Backspace; Return accepts the name.
press BackSpace
sleep 0.5
shot name_typed
press Return
wait_for 30 "profile created" test -f "$profile_file"
# The level map: "Play on!" bottom right of the middle; each level's frame
# has its mark top right: a green dot for an open level, a gold star for a
# won one; a locked level's card is grey.
star="255 210 63" dot="93 187 76" grey_card="189 182 172"
level_map() { near 550 705 93 187 76 && near 40 400 246 231 193; }
wait_for 30 "the level map" level_map
sleep 1
shot level_map_new
near 205 134 $dot || fail "the first level open on a new player's map"
near 261 214 $grey_card || fail "the second level locked on a new player's map"
# A locked level is not played: the player is told why.
click 326 170
wait_for 10 "the locked level refused" grep -q "Message to the player: This level is still locked" "$log"
sleep 1
shot locked_level_refused
click 422 439
sleep 1
level_map || fail "the map stays after a locked level is refused"
click 140 170
# The building screen: the green play button and the hint along the top.
wait_for 180 "first level in the building screen" near 925 694 93 187 76
sleep 2
shot first_level
# Meadow sky, not dusk, above the first level.
sky_first=$(pixel 600 300)
# The message box's panel covers the sky at the middle, left of where Zubo
# ever comes; its "OK" button sits left of the middle.
message_shown() { not near 330 300 $sky_first; }

# Escape opens the game's menu and closes it again.
press Escape
wait_for 20 "the game menu on Escape" not near 330 300 $sky_first
sleep 1
shot menu_on_escape
press Escape
wait_for 20 "the game menu closed on Escape" near 330 300 $sky_first

# Played without the plank, Zubo walks off his ledge into the gap: the run
# ends by itself with a message, back in the building screen. Space pauses
# the run on the way and resumes it.
click 950 694
sleep 0.5
paused=$(grep -c "^OnPause" "$log")
unpaused=$(grep -c "^OnUnpause" "$log")
press space
wait_for 10 "the run paused by Space" test "$(grep -c "^OnPause" "$log")" -gt "$paused"
sleep 1
shot paused_by_space
press space
wait_for 10 "the run resumed by Space" test "$(grep -c "^OnUnpause" "$log")" -gt "$unpaused"
wait_for 60 "a hopeless run ends with a message" message_shown
sleep 1
shot fell_off_message
grep -q "ended: Zubo fell off the edge. Try again!" "$log" || fail "the run ended for Zubo's fall"
click 422 439
wait_for 20 "the message closes" not message_shown
# The building screen again, the plank still on its shelf.
wait_for 20 "back in the building screen" near 925 694 93 187 76

# Full screen and back, by F11 and by Alt+Enter: the window's frame is laid
# out as before, the top bar's buttons and the play button where they were.
probes=(40 40 985 40 950 694 500 38)
first_frame=()
for ((i = 0; i < ${#probes[@]}; i += 2)); do first_frame+=("$(pixel ${probes[i]} ${probes[i+1]})"); done
framed() {
    local i
    for ((i = 0; i < ${#probes[@]}; i += 2)); do
        near ${probes[i]} ${probes[i+1]} ${first_frame[i/2]} || return 1
    done
}
shot before_full_screen
press F11; sleep 1; press F11; sleep 1
wait_for 10 "the view as before after F11 twice" framed
xdotool keydown alt; press Return; sleep 1; press Return; xdotool keyup alt; sleep 1
wait_for 10 "the view as before after Alt+Enter twice" framed
shot back_from_full_screen

# The plank lies first on the shelf. Held there, it goes where the pointer
# goes: it is dropped across the gap, clear of both ledges, close to where
# the level's solution keeps it (491, 424), the middle of its first tile
# landing about where the pointer lets go. Zubo jumps from the ledge's end
# and lands on the plank a good way along it, so the plank must reach well
# to the right: dropped at 460 it is too short there and Zubo falls past.
drag_from_shelf 476 424 dragging
sleep 1
xdotool mousemove 700 200
sleep 1
shot plank_placed
# The shelf is empty again: its dark well where the plank lay.
wait_for 10 "plank taken from the shelf" near 238 688 $(pixel 400 688)
# The Undo button (greyed until now) puts the plank back on its shelf, the
# Redo button places it again.
shelf_well=$(pixel 400 688)
click 852 40
wait_for 10 "the plank back on the shelf by Undo" not near 238 688 $shelf_well
sleep 1
shot undone
click 902 40
wait_for 10 "the plank placed again by Redo" near 238 688 $shelf_well
sleep 1
shot redone
xdotool mousemove 700 200

click 950 694
sleep 1
shot playing
# The win dialog: its panel covers the sky left of the middle, where Zubo
# never comes.
sky() { near 330 300 $sky_first; }
wait_for 120 "win dialog" not sky
shot win_dialog
# The win is in the profile while the dialog still shows: a game closed now
# would keep it.
wait_for 10 "the win kept before the dialog closes" grep -q 'e2e_second = true' "$profile_file"

click 512 460
wait_for 60 "second level unlocked in the profile" grep -q 'e2e_second = true' "$profile_file"
wait_for 180 "second level in the building screen" near 925 694 93 187 76
sleep 2
shot second_level
sky_second=$(pixel 600 300)
[ "$sky_first" != "$sky_second" ] || fail "second level shown (the sky is still the first level's: $sky_first)"
grep -q 'e2e_bridge = true' "$profile_file" || fail "first level still open in the profile"

# Opening a level that cannot be read (its file went missing) says so and
# leaves the level being built as it was.
rm "$work/game/Levels/Game/e2e_bridge.lua"
click 986 40
wait_for 20 "game menu" not near 330 300 $sky_second
sleep 1
click 512 464  # "Open a level"
sleep 2
shot open_dialog
click 420 264
sleep 2
shot open_confirm
click 422 439
sleep 2
shot open_failed
grep -q "Cannot load level e2e_bridge: there is no such file" "$log" || fail "the missing level was tried"
wait_for 10 "a message that the level did not open" grep -q "Message to the player: Could not load level." "$log"
click 422 439
sleep 1
click 512 290  # "Back to the game"
wait_for 20 "the second level still being built" near 600 300 $sky_second
shot still_second_level
[ -e "$work/game/Levels/Game/tester" ] && fail "the profile was written into the game's data"
echo "--- profile:"; cat "$profile_file"

# Back to the level map from the game menu: the first level is won now, the
# second open. The won level is picked and played again to its win.
cp "$source_dir/tests/fixtures/e2e/e2e_bridge.lua" "$work/game/Levels/Game/"
click 986 40
wait_for 20 "game menu" not near 330 300 $sky_second
sleep 1
click 512 406  # "Level map"
sleep 1
click 422 439  # "Yes"
wait_for 30 "the level map again" level_map
sleep 1
shot level_map_after_win
near 205 134 $star || fail "the first level won on the map"
near 391 134 $dot || fail "the second level open on the map"
click 140 170
wait_for 60 "the won level in the building screen again" near 600 300 $sky_first
wait_for 20 "its play button" near 925 694 93 187 76
sleep 2
shot replay_first_level
# The level's goal in a message box first, if it has one; then the plank.
message_shown && { click 422 439; sleep 1; }
drag_from_shelf 476 424
sleep 1
xdotool mousemove 700 200
wait_for 10 "plank taken from the shelf again" near 238 688 $shelf_well
click 950 694
wait_for 120 "the won level won again" not sky
shot replay_won
click 512 460
wait_for 180 "on to the second level after the replay" near 600 300 $sky_second
shot after_replay
grep -q 'e2e_second = true' "$profile_file" || fail "the profile still has the second level open"

# The game's own first level, as its hint says: the plank is dragged from
# the shelf over the gap just above the grass, stretched with the radial
# menu's stretch button until both ends rest on the ledges, and play wins.
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
cp -r "$source_dir/data" "$work/shipped"
(cd "$work" && SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null exec "$zubo" -wkdir shipped -window -nokillfocus \
    -level first_steps 2>"$log") &
game_pid=$!
wait_for 180 "first_steps in the building screen" near 925 694 93 187 76
sleep 2
shot first_steps
# The level's goal, in a message box, comes first.
click 422 439
sleep 1
sky_steps=$(pixel 310 262)
# The plank's first tile goes where the pointer lets go: over the left
# ledge's end, clear of the grass.
to_x=462 to_y=401
drag_from_shelf $to_x $to_y
sleep 1
shot first_steps_dropped
# The radial menu stands round the dropped plank; its stretch button lies
# above the plank's second tile.
click $((to_x + 43)) $((to_y - 32))
sleep 0.5
# Pulled out to the middle of a third tile: both ends over the ledges.
for x in 560 590 610 622; do xdotool mousemove $x $to_y; sleep 0.1; done
sleep 0.3
xdotool click 1
sleep 1
xdotool mousemove 700 120
sleep 1
shot first_steps_stretched
click 950 694
sleep 1
shot first_steps_playing
# The win dialog covers the sky left of the middle, above Zubo's head.
steps_sky() { near 310 262 $sky_steps; }
wait_for 120 "first_steps won" not steps_sky
shot first_steps_won
echo "ok"
