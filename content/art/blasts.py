"""The bomb: a round black bomb, 64 x 64, its fuse fizzing with sparks. It
turns about its centre; the one animation loops."""

import math

from artlib import Painter, bevel, ellipse, hexcol, mix, polygon, rounded_rect

BLACK = hexcol("#2A1D1A")
IRON = hexcol("#3C3F4A")
IRON_LIGHT = hexcol("#6E7386")
IRON_DARK = hexcol("#22242C")
BRASS = hexcol("#C9A043")
BRASS_LIGHT = hexcol("#EED58A")
BRASS_DARK = hexcol("#8C6A22")
FUSE = hexcol("#B08A5A")
SPARK = hexcol("#FFD23F")
FLAME = hexcol("#FF7A2E")

FRAMES = 8


def both(width, height, draw, depth=6, detail=0.5):
    colour = Painter(width, height, "colour")
    draw(colour)
    relief = Painter(width, height, "height")
    draw(relief)
    rgba = colour.rgba()
    h = bevel(rgba[:, :, 3] >= 112, depth) * (1 - detail) + relief.heights() * detail
    return rgba, h


def draw_bomb(p, t):
    # The fuse curls up out of a brass cap on the upper right.
    p.line_path(lambda cr: (cr.move_to(42, 17), cr.curve_to(46, 9, 52, 10, 53, 6)), colour=FUSE, width=3.2,
                height=0.4)
    p.shape(ellipse(30, 38, 21, 21), IRON, light=IRON_LIGHT, dark=IRON_DARK, shade=(2, 3),
            glint=ellipse(22, 29, 6, 4, -0.6), relief=0.6, base=0.3)
    p.shape(rounded_rect(35, 14, 12, 9, 2.5), BRASS, light=BRASS_LIGHT, dark=BRASS_DARK, shade=(1.5, 1.5),
            glint=rounded_rect(37, 15, 4, 2, 1), relief=0.4, base=0.45)
    # A star of sparks at the fuse's end, flickering round the loop.
    burst = 0.75 + 0.25 * math.sin(2 * math.pi * t * 2)
    turn = 2 * math.pi * t / 3
    points = []
    for k in range(10):
        r = (6.5 if k % 2 == 0 else 2.6) * burst
        a = turn + k * math.pi / 5
        points.append((53 + r * math.cos(a), 6 + r * math.sin(a)))
    p.shape(polygon(points), mix(SPARK, FLAME, 0.5 - 0.5 * math.cos(2 * math.pi * t)), outline=False, relief=0.2,
            base=0.6)
    p.shape(ellipse(53, 6, 1.8 * burst, 1.8 * burst), SPARK, outline=False, relief=0.1, base=0.7)


def build(work, save_frames, save_image):
    save_frames(work, "Pieces/bomb", [both(64, 64, lambda p, t=i / FRAMES: draw_bomb(p, t)) for i in range(FRAMES)])
