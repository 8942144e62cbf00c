#!/usr/bin/env bash
# Renders the opening view of levels (the building mode as a player finds
# it: the puzzle in place, the player's pieces in the toolbar) to PNG files,
# headless, with the game's own drawing on Mesa's software renderer.
#
#   tools/level_shots.sh [-editor] OUT_DIR [LEVEL...]
#
# Without levels, every level of "LEVELS:Game/LevelOrder.lua". With -editor
# the level editor's view is drawn instead (the stored solution in place).
# Needs a built game in build/ (ZUBO_BUILD overrides).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zubo=${ZUBO_BUILD:-$root/build}/zubo
mode=()
if [ "${1:-}" = "-editor" ]; then mode=(-leveleditor); shift; fi
out=${1:?usage: tools/level_shots.sh [-editor] OUT_DIR [LEVEL...]}
shift
mkdir -p "$out"
out=$(cd "$out" && pwd)
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  mapfile -t levels < <(grep -o '"[^"]*"' "$root/data/Levels/Game/LevelOrder.lua" | tr -d '"')
fi
for level in "${levels[@]}"; do
  SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ZUBO_QUIT_AFTER_FRAMES=20 ZUBO_SAVE_FRAME="$out/$level.png" \
    "$zubo" -wkdir "$root/data" -window "${mode[@]}" -level "$level" 2>"$out/$level.log" >/dev/null
  echo "$out/$level.png"
done
