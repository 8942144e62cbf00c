"""Level pieces in muted earth and stone: the meadow platform (a landscape
picture whose pixels are the walkable surface and which explosions crater),
the stretching plank and its end cap, the wall, the ramp that the editors
flip, the switch with a clickable lever, and the lamp that carries a light.
Each reads by its outline alone: a floating hill, a thin board, a tall
column of blocks, a wedge, a box with a lever, a post with a lantern.
"""

import math
import random

import numpy as np

from artlib import (Painter, bevel, capsule, ellipse, glow_mask, hexcol, mix, polygon, rounded_rect)

EARTH = hexcol("#8E6E4E")
EARTH_LIGHT = hexcol("#A8876A")
EARTH_DARK = hexcol("#6B5139")
GRASS = hexcol("#8FA35E")
GRASS_LIGHT = hexcol("#AFC07E")
GRASS_DARK = hexcol("#6D8046")
STONE = hexcol("#918C84")
STONE_LIGHT = hexcol("#ADA9A1")
STONE_DARK = hexcol("#6E6A63")
WOOD = hexcol("#A47B50")
WOOD_LIGHT = hexcol("#BE9870")
WOOD_DARK = hexcol("#7B5735")
IRON = hexcol("#5D6168")
IRON_LIGHT = hexcol("#7E838B")
GLOW = hexcol("#FFE08A")
GLOW_LIGHT = hexcol("#FFF4C9")
RED = hexcol("#C9543F")
GREEN = hexcol("#7DB85A")
WHITE = hexcol("#FFFFFF")


def both(width, height, draw, depth=8, detail=0.5):
    """Colour picture and height picture (a cushion from the outline plus the
    drawn relief) of one piece."""
    colour = Painter(width, height, "colour")
    draw(colour)
    relief = Painter(width, height, "height")
    draw(relief)
    rgba = colour.rgba()
    h = bevel(rgba[:, :, 3] >= 112, depth) * (1 - detail) + relief.heights() * detail
    return rgba, h


# --------------------------------------------------------------------------
# The meadow platform


def meadow_top(x, width):
    u = x / width
    return (70 + 16 * math.sin(u * 2 * math.pi * 1.5 + 0.6) + 8 * math.sin(u * 2 * math.pi * 3.2 + 1.9)
            + 4 * math.sin(u * 2 * math.pi * 6.1))


def ledge_top(x, width):
    u = x / width
    return 60 + 10 * math.sin(u * 2 * math.pi * 0.8 + 0.3) + 3 * math.sin(u * 2 * math.pi * 4.3)


def shelf_top(x, width):
    u = x / width
    return 26 + 5 * math.sin(u * 2 * math.pi * 0.9 + 1.1) + 2 * math.sin(u * 2 * math.pi * 4.7)


# Floating land: (top line, soil, soil light, soil dark, cap, cap light, cap dark, stones, seed)
LANDS = {
    "meadow": (meadow_top, EARTH, EARTH_LIGHT, EARTH_DARK, GRASS, GRASS_LIGHT, GRASS_DARK, 46, 7),
    "ledge": (ledge_top, STONE, STONE_LIGHT, STONE_DARK, hexcol("#8C9A66"), hexcol("#A9B683"), hexcol("#6A7A4A"), 0, 9),
    # A thin slab of rock: a bomb goes right through it.
    "shelf": (shelf_top, STONE, STONE_LIGHT, STONE_DARK, hexcol("#8C9A66"), hexcol("#A9B683"), hexcol("#6A7A4A"), 0, 11),
}


def draw_land(p, kind, width, height):
    top_of, soil, soil_light, soil_dark, cap, cap_light, cap_dark, stones, seed = LANDS[kind]
    rng = random.Random(seed)
    cr = p.cr
    step = 8
    xs = list(range(6, width - 5, step)) + [width - 6]
    top = [(x, top_of(x, width)) for x in xs]
    # The underside: a rounded belly that tapers to the two ends; the stone
    # ledge breaks off in steps.
    bottom = []
    for x in reversed(xs):
        u = (x - width / 2) / (width / 2 - 6)
        depth = 30 + (height - 40 - 60) * (1 - u * u) ** 0.8
        wobble = 6 * math.sin(x * 0.05) if kind == "meadow" else 14 * ((x // 40) % 2) + 4 * math.sin(x * 0.3)
        bottom.append((x, min(height - 4, top_of(x, width) + depth + wobble)))
    outline = top + bottom

    def land(cr):
        cr.move_to(*outline[0])
        for pt in outline[1:]:
            cr.line_to(*pt)
        cr.close_path()

    p.shape(land, soil, dark=soil_dark, shade=(0, 10), relief=0.4, base=0.35)
    cr.save()
    land(cr)
    cr.clip()
    if kind == "meadow":
        # Layers of earth.
        for k, (offset, colour) in enumerate(((34, soil_light), (70, soil_dark), (110, soil_dark))):
            def band(cr, offset=offset):
                cr.move_to(0, top_of(0, width) + offset)
                for x in range(0, width + 1, step):
                    cr.line_to(x, top_of(x, width) * 0.6 + 28 + offset + 5 * math.sin(x * 0.021 + offset))
            p.line_path(band, colour=colour, width=3 if k == 0 else 2.5, height=0.25)
    else:
        # Cracks between big blocks of rock.
        x = 0.0
        while x < width:
            x += rng.uniform(60, 110)
            y0 = top_of(x, width) + 14
            p.line_path(lambda cr, x=x, y0=y0: (cr.move_to(x, y0), cr.line_to(x + rng.uniform(-10, 10), y0 + 40),
                                                cr.line_to(x + rng.uniform(-14, 14), y0 + 90),
                                                cr.line_to(x + rng.uniform(-10, 10), y0 + 190)),
                        colour=soil_dark, width=2.5, height=0.2)
        for k in range(10):
            x = rng.uniform(30, width - 30)
            y = top_of(x, width) + rng.uniform(40, 120)
            p.line_path(lambda cr, x=x, y=y: (cr.move_to(x, y), cr.line_to(x + 26, y + 2)), colour=soil_light,
                        width=3, height=0.6)
    # Stones embedded in the earth.
    for _ in range(stones):
        x = rng.uniform(30, width - 30)
        y = top_of(x, width) + rng.uniform(34, 150)
        r = rng.uniform(5, 12)
        p.shape(ellipse(x, y, r * 1.3, r, rng.uniform(-0.4, 0.4)), STONE, light=STONE_LIGHT, dark=STONE_DARK,
                shade=(1.5, 2), glint=ellipse(x - r * 0.4, y - r * 0.4, r * 0.4, r * 0.25), relief=0.4, base=0.4,
                line=2.2)

    # The grass (or moss) cap along the top.
    def grass(cr):
        cr.move_to(0, 0)
        for x, y in top:
            cr.line_to(x, y - 6)
        for x, y in reversed(top):
            wave = 4 * math.sin(x * 0.09) + 3 * math.sin(x * 0.23)
            cr.line_to(x, y + (16 if kind == "meadow" else 10) + wave)
        cr.close_path()
    p.shape(grass, cap, light=cap_light, dark=cap_dark, shade=(0, 4),
            glint=lambda cr: [cr.rectangle(x - 3, y + 2, 6, 3) for x, y in top], relief=0.3, base=0.6, line=2.5)
    # Blades painted flat on the grass, inside the outline.
    for _ in range(60 * width // 1024):
        x = rng.uniform(20, width - 20)
        y = top_of(x, width) + rng.uniform(5, 10)
        p.line_path(lambda cr, x=x, y=y: (cr.move_to(x - 2, y + 3), cr.line_to(x, y - 2), cr.line_to(x + 2, y + 3)),
                    colour=cap_dark, width=1.5, height=0.5)
    cr.restore()
    # One clean outer line over everything.
    p.line_path(land, width=3.4, height=0.15)


def land_picture(kind, width, height):
    return both(width, height, lambda p: draw_land(p, kind, width, height), depth=14, detail=0.6)


# --------------------------------------------------------------------------
# Plank, wall, ramp, switch, lamp


def draw_plank(p, edge=False):
    """A 64 x 32 tile: the board fills the top 22 rows, so that its top edge
    is the frame's top edge, where walkers walk."""
    x0 = 5.0 if edge else -4.0
    board = rounded_rect(x0, 1.7, 72 - x0, 20, 7 if edge else 0.1)
    p.shape(board, WOOD, light=WOOD_LIGHT, dark=WOOD_DARK, shade=(0, 4), glint=rounded_rect(x0 + 3, 4.5, 64, 3, 1.5),
            relief=0.4, base=0.4)
    # Grain and the joint with its nails.
    p.line_path(lambda cr: (cr.move_to(x0 + 10, 14), cr.curve_to(24, 12, 36, 16, 50, 14), cr.line_to(58, 14)),
                colour=WOOD_DARK, width=1.5, height=0.3)
    p.line_path(lambda cr: (cr.move_to(x0 + 18, 8.5), cr.curve_to(30, 7.5, 38, 10, 48, 9)),
                colour=WOOD_DARK, width=1.3, height=0.3)
    p.line_path(lambda cr: (cr.move_to(x0 + 30, 18), cr.curve_to(40, 17, 46, 19, 54, 18.5)),
                colour=WOOD_DARK, width=1.2, height=0.3)
    p.line_path(lambda cr: (cr.move_to(63.5, 2), cr.line_to(63.5, 21)), width=2.2, height=0.2)
    for y in (7.5, 16.0):
        p.flat(ellipse(58, y, 1.8, 1.8), IRON, height=0.8)
        p.flat(ellipse(13 if edge else 6, y, 1.8, 1.8), IRON, height=0.8)
    p.line_path(board, width=3.4, height=None)


def draw_wall(p):
    rng = random.Random(3)
    w, h = 64, 256
    column = rounded_rect(4, 3, w - 8, h - 6, 7)
    p.shape(column, STONE, dark=STONE_DARK, shade=(3, 3), relief=0.3, base=0.3)
    cr = p.cr
    cr.save()
    column(cr)
    cr.clip()
    y = 3.0
    row = 0
    while y < h - 4:
        bh = rng.uniform(26, 34)
        offset = -14 if row % 2 else 0
        x = 4 + offset
        while x < w - 4:
            bw = rng.uniform(26, 34)
            p.shape(rounded_rect(x + 1.5, y + 1.5, bw - 3, bh - 3, 5), STONE, light=STONE_LIGHT, dark=STONE_DARK,
                    shade=(2.5, 3), glint=rounded_rect(x + 5, y + 5, bw * 0.4, 3, 1.5), relief=0.5, base=0.3, line=2.4)
            x += bw
        y += bh
        row += 1
    cr.restore()
    p.line_path(column, width=3.4, height=0.1)


def draw_ramp(p):
    wedge = polygon([(4, 60), (124, 60), (124, 8)])
    p.shape(wedge, STONE, dark=STONE_DARK, shade=(0, 5), relief=0.4, base=0.3)
    cr = p.cr
    cr.save()
    wedge(cr)
    cr.clip()
    # Mortar lines of the blocks inside the wedge.
    for y in (44, 28):
        p.line_path(lambda cr, y=y: (cr.move_to(0, y), cr.line_to(128, y)), colour=STONE_DARK, width=2.2, height=0.2)
    for x, y0, y1 in ((70, 44, 60), (100, 44, 60), (40, 44, 60), (88, 28, 44), (112, 28, 44), (118, 10, 28)):
        p.line_path(lambda cr, x=x, y0=y0, y1=y1: (cr.move_to(x, y0), cr.line_to(x, y1)), colour=STONE_DARK,
                    width=2.2, height=0.2)
    p.line_path(lambda cr: (cr.move_to(12, 56), cr.line_to(118, 14)), colour=STONE_LIGHT, width=3, height=0.7)
    cr.restore()
    p.line_path(wedge, width=3.4, height=0.1)


def draw_switch(p, on):
    # The post and box.
    p.shape(rounded_rect(26, 44, 12, 18, 2), WOOD_DARK, dark=WOOD_DARK, relief=0.3, base=0.3)
    box = rounded_rect(8, 24, 48, 26, 7)
    p.shape(box, WOOD, light=WOOD_LIGHT, dark=WOOD_DARK, shade=(2.5, 3), glint=rounded_rect(12, 27, 20, 3, 1.5),
            relief=0.5, base=0.3)
    # The lever, tilted left (off) or right (on), with a knob.
    a = 0.6 if on else -0.6
    x1, y1 = 32 + math.sin(a) * 22, 30 - math.cos(a) * 22
    p.shape(capsule(32, 30, x1, y1, 2.6), IRON, dark=IRON, relief=0.3, base=0.4, line=2.4)
    knob = RED if not on else GREEN
    p.shape(ellipse(x1, y1, 6, 6), knob, light=mix(knob, WHITE, 0.4), dark=mix(knob, (0, 0, 0), 0.3), shade=(1.5, 1.5),
            glint=ellipse(x1 - 2, y1 - 2, 2, 1.4), relief=0.5, base=0.5)
    p.shape(ellipse(32, 31, 5, 3.5), IRON_LIGHT, relief=0.3, base=0.5, line=2.2)
    # The lamp in the box shows the state.
    p.shape(SIGNAL, GLOW if on else STONE_DARK, relief=0.3, base=0.5, line=2.0)


# The switch's signal lamp, and the lamp's glass: they glow in the dark.
SIGNAL = ellipse(46, 40, 4, 4)
GLASS = polygon([(21, 40), (43, 40), (47, 17), (17, 17)])


def draw_lamp(p, glow):
    # An iron post with a lantern on top.
    p.shape(rounded_rect(16, 118, 32, 8, 3), STONE, dark=STONE_DARK, shade=(1, 2), relief=0.4, base=0.3)
    p.shape(rounded_rect(28, 44, 8, 76, 3), IRON, light=IRON_LIGHT, dark=mix(IRON, (0, 0, 0), 0.3), shade=(2, 0),
            glint=rounded_rect(29.5, 48, 2, 66, 1), relief=0.4, base=0.3)
    p.shape(rounded_rect(20, 40, 24, 8, 3), IRON, dark=mix(IRON, (0, 0, 0), 0.3), relief=0.3, base=0.35)
    # Glass.
    light = mix(GLOW, GLOW_LIGHT, glow)
    p.shape(GLASS, light, light=GLOW_LIGHT, dark=mix(GLOW, (0.8, 0.5, 0.2), 0.4), shade=(2, 2),
            glint=ellipse(28, 26, 3 + 2 * glow, 6), relief=0.4, base=0.5)
    p.line_path(lambda cr: (cr.move_to(32, 16), cr.line_to(32, 40)), colour=IRON, width=2.0, height=0.4)
    # Roof and ring.
    p.shape(polygon([(12, 17), (52, 17), (32, 5)]), IRON, light=IRON_LIGHT,
            dark=mix(IRON, (0, 0, 0), 0.3), shade=(2, 2), glint=ellipse(26, 11, 4, 1.5), relief=0.4, base=0.35)
    p.shape(ellipse(32, 3.5, 2.5, 2.5), IRON, relief=0.2, base=0.4, line=2.0)


def piece_frames(width, height, draws, depth=6, glow=None):
    """With `glow` (a path function) the parts it covers shine by themselves:
    at night they show as by day (see save_frames)."""
    frames = []
    for draw in draws:
        frames.append(both(width, height, draw, depth=depth, detail=0.5))
    if glow is not None:
        mask = glow_mask(width, height, glow)
        frames = [(rgba, h, mask) for rgba, h in frames]
    return frames


def build(work, save_frames, save_image):
    from artlib import height_to_normals
    for kind, width, height in (("meadow", 1024, 256), ("ledge", 512, 256), ("shelf", 512, 128)):
        rgba, h = land_picture(kind, width, height)
        save_frames(work, "Pieces/platform_" + kind, [(rgba, h)])
        save_image(work, "Platforms/" + kind, rgba)
        save_image(work, "Platforms/%s_nm" % kind, height_to_normals(h, strength=3.0))
    save_frames(work, "Pieces/plank", piece_frames(64, 32, [lambda p: draw_plank(p)], depth=4))
    save_frames(work, "Pieces/plank_edge", piece_frames(64, 32, [lambda p: draw_plank(p, edge=True)], depth=4))
    save_frames(work, "Pieces/wall", piece_frames(64, 256, [draw_wall]))
    save_frames(work, "Pieces/ramp", piece_frames(128, 64, [draw_ramp]))
    save_frames(work, "Pieces/switch_off", piece_frames(64, 64, [lambda p: draw_switch(p, False)]))
    save_frames(work, "Pieces/switch_on", piece_frames(64, 64, [lambda p: draw_switch(p, True)], glow=SIGNAL))
    glows = [0.5 + 0.5 * math.sin(2 * math.pi * i / 12) for i in range(12)]
    save_frames(work, "Pieces/lamp", piece_frames(64, 128, [lambda p, g=g: draw_lamp(p, g) for g in glows],
                                                  glow=GLASS))
