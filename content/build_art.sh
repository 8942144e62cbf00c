#!/usr/bin/env bash
# Rebuilds every drawn animation and picture of the game from the drawing
# scripts in content/art/, and writes them under data/Data/:
#
#   Animations/Zubo/<mood>_<motion>.anim       Zubo in its three moods
#   Animations/Zubo/head_<mood>[_change].anim  its head for the control panel
#   Animations/Puffbot/<motion>.anim           the robot
#   Animations/Pieces/<piece>.anim             level pieces
#   Animations/Particles/<name>.anim           particles of the effects (no "_nm" twins)
#   Animations/Food/<piece>.anim               food, the whale and the tin can
#   Animations/Movers/<piece>.anim             carriers, fliers, floaters, rollers, fans, teleporters
#   Animations/Platforms/{meadow,ledge,shelf}.tga platform pictures (+ _nm.png normal maps)
#   Images/zubo_head_<mood>.png (48 px; _64 at 64 px), Images/loading1-3.tga
#   Background/meadow.tga, dusk.tga, garden_night.tga, cave.tga
#   Animations/GUI/<piece>[_<motion>].anim     buttons, panels and icons of the
#                                              interface, with their blueprints
#                                              Objects/gui_<piece>.lua
#
# and the blueprints zubo_happy/zubo_scared/zubo_angry.lua as copies of
# HappyZubo/ScaredZubo/AngryZubo.lua (the game asks for both names).
#
# Every .anim but the panel heads has a "_nm" twin holding the normal maps of the same frames, in
# the same order. A normal map's alpha is opaque but where a part shines by
# itself (the lamp's glass, a switch's signal when on, a teleporter's open
# swirl): there it falls towards 0, and the game shows that part as by day
# in a night level. Archives start with their folder entry (the game skips the
# first entry), then one PNG per frame. Timestamps are fixed and PNGs carry
# no dates, so a rerun gives the same bytes.
#
# Needs Debian's python3 with python3-cairo and python3-numpy, ImageMagick,
# zip and the Comic Neue font (fonts-comic-neue).
#
# Usage: content/build_art.sh [--check]
#   --check   build into a scratch copy and compare with the committed files
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
python=${PYTHON:-/usr/bin/python3}
check=false
[ "${1:-}" = "--check" ] && check=true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if $check; then
  out=$work/out
else
  out=$root/data/Data
fi
mkdir -p "$out"

"$python" "$here/art/build_frames.py" "$work/frames"
"$python" "$here/art/icon.py" "$($check && echo "$work/icons" || echo "$root/desktop/icons")"  # desktop icons

export TZ=UTC
stamp="2000-01-01 00:00:00"

# pack DIR ARCHIVE: the folder entry first, then the frames in name order.
pack() {
  local dir=$1 archive=$2 name
  name=$(basename "$dir")
  mkdir -p "$(dirname "$archive")"
  rm -f "$archive"
  (
    cd "$(dirname "$dir")"
    touch -d "$stamp" "$name" "$name"/*.png
    zip -q -X "$archive" "$name/" "$name"/*.png
  )
}

cd "$work/frames/anim"
for dir in $(find . -mindepth 2 -maxdepth 2 -type d | sort); do
  rel=${dir#./}
  pack "$work/frames/anim/$rel" "$out/Animations/$rel.anim"
done

tga() {  # tga SOURCE.png TARGET.tga: run-length coded, top row first
  mkdir -p "$(dirname "$2")"
  convert "$1" -compress RLE -define tga:image-origin=TopLeft "TGA:$2"
}

img=$work/frames/image
mkdir -p "$out/Animations/Platforms" "$out/Images" "$out/Background"
# Platform pictures: the editor offers every .tga here, so the normal maps
# beside them are PNGs.
for name in meadow ledge shelf; do
  tga "$img/Platforms/$name.png" "$out/Animations/Platforms/$name.tga"
  cp "$img/Platforms/${name}_nm.png" "$out/Animations/Platforms/${name}_nm.png"
done
for mood in happy scared angry; do
  cp "$img/Images/zubo_head_$mood.png" "$img/Images/zubo_head_${mood}_64.png" "$out/Images/"
done
for n in 1 2 3; do
  tga "$img/Images/loading$n.png" "$out/Images/loading$n.tga"
done
for name in meadow dusk garden_night cave; do
  tga "$img/Background/$name.png" "$out/Background/$name.tga"
done

# The mood blueprints under the names the editor and the edibles use.
objects=$root/data/Data/Objects
mkdir -p "$out/Objects"
cp "$objects/HappyZubo.lua" "$out/Objects/zubo_happy.lua"
cp "$objects/ScaredZubo.lua" "$out/Objects/zubo_scared.lua"
cp "$objects/AngryZubo.lua" "$out/Objects/zubo_angry.lua"
cp "$work"/frames/objects/gui_*.lua "$out/Objects/"

if $check; then
  status=0
  for f in $(cd "$out" && find . -type f | sort); do
    if ! cmp -s "$out/$f" "$root/data/Data/$f"; then
      echo "differs: data/Data/${f#./}"
      status=1
    fi
  done
  [ $status = 0 ] && echo "all built files match the committed ones"
  exit $status
fi
