#!/usr/bin/env bash
# Draws the image every missing picture falls back to: a 64 x 64 magenta and
# white checker board with a dark question mark, so a missing file is plain
# to see in the game. Writes an uncompressed 32-bit TGA.
#
# Usage: make_default_tga.sh OUTPUT.tga
set -euo pipefail
out=$1
convert -size 16x16 xc:white -fill '#ff00ff' -draw 'rectangle 0,0 7,7' -draw 'rectangle 8,8 15,15' \
    -write mpr:tile +delete -size 64x64 tile:mpr:tile \
    -fill '#202020' -font DejaVu-Sans-Bold -pointsize 48 -gravity center -annotate +0+2 '?' \
    -alpha set -type TrueColorAlpha -depth 8 -define tga:image-origin=TopLeft "TGA:$out"
