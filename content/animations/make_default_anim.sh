#!/usr/bin/env bash
# Builds the default animation, "DATA:Animations/default.anim": the frames the
# game shows for an animation it cannot read. Two 64 x 64 frames, a magenta
# marked tile blinking, in a ZIP archive whose first entry is the folder (the
# game skips the first entry of every animation archive).
#
# Usage: make_default_anim.sh OUTPUT.anim
# Needs ImageMagick's convert and zip. The output is the same on every run.
set -euo pipefail

out=$(realpath -m "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/default"

frame() {  # frame FILE BACKGROUND MARK
  convert -size 64x64 "xc:$2" \
    -fill none -stroke "$3" -strokewidth 4 -draw "rectangle 3,3 60,60" \
    -strokewidth 6 -draw "line 16,16 47,47" -draw "line 47,16 16,47" \
    -strip -define png:exclude-chunks=date,time "PNG32:$1"
}
frame "$work/default/frame00.png" "#303030" "#ff00ff"
frame "$work/default/frame01.png" "#ff00ff" "#303030"

cd "$work"
TZ=UTC touch -d "2000-01-01 00:00:00" default default/*.png
rm -f "$out"
# The folder entry goes first, then the frames in order.
TZ=UTC zip -q -X "$out" default/ default/frame00.png default/frame01.png
