"""The game's desktop icon: Zubo's happy head on a rounded tile of pale sky
with a strip of meadow, at the sizes the hicolor icon theme uses. The head is
drawn by zubo.py at each size (never scaled from a bitmap), so the small
icons stay sharp.

Usage: python3 content/art/icon.py OUT_DIR
writes OUT_DIR/<size>x<size>/zubo.png for every size in SIZES.
"""

import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import OUTLINE, hexcol, surface_to_rgba, write_png  # noqa: E402
import zubo  # noqa: E402

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
SKY = hexcol("#CFE9F7")
SKY_LIGHT = hexcol("#E8F5FC")
GRASS = hexcol("#7DBF52")
GRASS_DARK = hexcol("#568E36")


def rounded(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -1.5708, 0)
    cr.arc(x + w - r, y + h - r, r, 0, 1.5708)
    cr.arc(x + r, y + h - r, r, 1.5708, 3.1416)
    cr.arc(x + r, y + r, r, 3.1416, 4.7124)
    cr.close_path()


def render(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(surface)
    # The outline is about 3 px at 64 px, never thinner than 1 px.
    line = max(1.0, size * 3.0 / 64.0)
    margin = line / 2 + size * 0.02
    side = size - 2 * margin
    radius = side * 0.22

    # The tile: sky with a lighter top, meadow along the bottom.
    rounded(cr, margin, margin, side, side, radius)
    cr.save()
    cr.clip_preserve()
    cr.set_source_rgb(*SKY)
    cr.fill()
    cr.rectangle(margin, margin, side, side * 0.35)
    cr.set_source_rgb(*SKY_LIGHT)
    cr.fill()
    cr.rectangle(margin, margin + side * 0.78, side, side)
    cr.set_source_rgb(*GRASS)
    cr.fill()
    cr.rectangle(margin, margin + side * 0.9, side, side)
    cr.set_source_rgb(*GRASS_DARK)
    cr.fill()
    cr.restore()

    # Zubo's head, drawn at the size it takes on the tile.
    head_size = int(round(side * 1.02))
    head = zubo.render_head("happy", head_size)
    cr.set_source_surface(head.surface, (size - head_size) / 2.0, margin + side - head_size * 0.93)
    cr.save()
    rounded(cr, margin, margin, side, side, radius)
    cr.clip()
    cr.paint()
    cr.restore()

    rounded(cr, margin, margin, side, side, radius)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(line)
    cr.stroke()
    surface.flush()
    return surface_to_rgba(surface)


def build(out_dir):
    for size in SIZES:
        path = os.path.join(out_dir, "%dx%d" % (size, size), "zubo.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, render(size))


if __name__ == "__main__":
    build(sys.argv[1])
