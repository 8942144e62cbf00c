"""Things to eat and things to knock over, in warm colours because they act:
the apple (any Zubo eats it gladly), the chilli (it makes Zubo angry), the
grey toadstool (only a cheerful Zubo dares it, and it frightens), the fish
that only the whale eats, the whale itself with its gulping mouth, and the
tin can that Puffbot knocks out of the level.

Food and the can are 64 x 64 and turn about their centre; the whale is
256 x 160, facing right, its mouth on the right-hand side. Every animation
loops; the whale's "eat" opens the mouth over frames 0 to 5 and shuts it
over frames 6 to 11.
"""

import math

from artlib import Painter, bevel, capsule, ellipse, hexcol, mix, polygon, rounded_rect, smoothstep

WHITE = hexcol("#FFFFFF")
BLACK = hexcol("#2A1D1A")
APPLE = hexcol("#E0483A")
APPLE_LIGHT = hexcol("#F58A6E")
APPLE_DARK = hexcol("#A82E25")
LEAF = hexcol("#6FB64A")
LEAF_DARK = hexcol("#4C8A32")
STALK = hexcol("#7B5735")
CHILLI = hexcol("#E8402E")
CHILLI_LIGHT = hexcol("#FF8A5C")
CHILLI_DARK = hexcol("#A8261B")
CAP = hexcol("#8C8FA8")
CAP_LIGHT = hexcol("#B5B8CE")
CAP_DARK = hexcol("#5F6280")
STEM = hexcol("#E8DFC8")
STEM_DARK = hexcol("#B8AE94")
FISH = hexcol("#F2A93B")
FISH_LIGHT = hexcol("#FFD27A")
FISH_DARK = hexcol("#C07A1E")
WHALE = hexcol("#4F7FC9")
WHALE_LIGHT = hexcol("#86AEE8")
WHALE_DARK = hexcol("#345A98")
BELLY = hexcol("#D9E6F2")
MOUTH = hexcol("#7A2E3A")
TONGUE = hexcol("#E0707A")
TIN = hexcol("#B8BEC6")
TIN_LIGHT = hexcol("#E0E4EA")
TIN_DARK = hexcol("#7E858F")
LABEL = hexcol("#3FA7A0")
LABEL_LIGHT = hexcol("#7FD2CB")

FRAMES = 8


def both(width, height, draw, depth=6, detail=0.5):
    """Colour picture and height picture of one frame."""
    colour = Painter(width, height, "colour")
    draw(colour)
    relief = Painter(width, height, "height")
    draw(relief)
    rgba = colour.rgba()
    h = bevel(rgba[:, :, 3] >= 112, depth) * (1 - detail) + relief.heights() * detail
    return rgba, h


def loop(width, height, draw, frames=FRAMES):
    """One frame per step of a loop: draw(p, t) with t from 0 up to 1."""
    return [both(width, height, lambda p, t=i / frames: draw(p, t)) for i in range(frames)]


# --------------------------------------------------------------------------
# Food: each bobs gently so that the eye finds it.


def bob(t, amount=2.0):
    return amount * math.sin(2 * math.pi * t)


def draw_apple(p, t):
    y = bob(t)
    cr = p.cr
    cr.save()
    cr.translate(0, y)
    # Two lobes make the apple's top dip where the stalk sits.
    body = polygon([(32, 22), (44, 15), (54, 24), (55, 40), (46, 54), (32, 56), (18, 54), (9, 40), (10, 24),
                    (20, 15)], smooth=0.9)
    p.shape(body, APPLE, light=APPLE_LIGHT, dark=APPLE_DARK, shade=(3, 3.5),
            glint=ellipse(22, 27, 4.5, 6.5, -0.4), relief=0.55, base=0.3)
    p.shape(capsule(32, 22, 34, 10, 2.2), STALK, relief=0.3, base=0.45, line=2.0)
    sway = 0.25 * math.sin(2 * math.pi * t)
    p.shape(ellipse(42, 11, 9, 4.2, -0.5 + sway), LEAF, dark=LEAF_DARK, shade=(1.5, 1.5), relief=0.3, base=0.45,
            line=2.2)
    cr.restore()


def draw_chilli(p, t):
    y = bob(t, 1.5)
    a = 0.08 * math.sin(2 * math.pi * t)
    cr = p.cr
    cr.save()
    cr.translate(32, 34 + y)
    cr.rotate(a)
    cr.translate(-32, -34)
    # A curved pod, thick at the stalk and pointed at the tip.
    pod = polygon([(14, 18), (24, 14), (34, 20), (44, 30), (54, 44), (56, 54), (48, 52), (36, 42), (22, 34),
                   (12, 26)], smooth=0.85)
    p.shape(pod, CHILLI, light=CHILLI_LIGHT, dark=CHILLI_DARK, shade=(2.5, 3),
            glint=ellipse(26, 21, 7, 2.2, 0.45), relief=0.55, base=0.3)
    p.shape(polygon([(8, 18), (16, 12), (22, 16), (18, 24), (10, 26)], smooth=0.6), LEAF, dark=LEAF_DARK,
            shade=(1.2, 1.2), relief=0.3, base=0.45, line=2.2)
    p.shape(capsule(11, 18, 6, 8, 2.0), LEAF_DARK, relief=0.3, base=0.45, line=2.0)
    cr.restore()


def draw_toadstool(p, t):
    # The cap trembles: whatever lives in it is not friendly.
    shiver = 0.8 * math.sin(2 * math.pi * t * 2)
    p.shape(polygon([(24, 60), (26, 34), (38, 34), (40, 60)], smooth=0.5), STEM, dark=STEM_DARK, shade=(2, 0),
            relief=0.4, base=0.3)
    cap = polygon([(6 + shiver, 38), (12, 20), (32, 8), (52, 20), (58 + shiver, 38), (32, 34)], smooth=0.8)
    p.shape(cap, CAP, light=CAP_LIGHT, dark=CAP_DARK, shade=(2.5, 3), glint=ellipse(22, 18, 6, 3, -0.4),
            relief=0.55, base=0.35)
    for x, y, r in ((20, 24, 3.5), (36, 17, 3.0), (46, 27, 2.6), (30, 28, 2.2)):
        p.flat(ellipse(x + shiver * 0.5, y, r, r * 0.85), CAP_DARK, height=0.55)
    # Two sleepy eyes under the cap.
    p.flat(ellipse(28, 42, 1.6, 2.4), BLACK, height=0.3)
    p.flat(ellipse(36, 42, 1.6, 2.4), BLACK, height=0.3)


def fish_path(t, tail_swing):
    return polygon([(6, 32 - tail_swing), (16, 24), (28, 18), (44, 20), (56, 28), (58, 34), (46, 42), (30, 44),
                    (16, 40), (6, 42 + tail_swing), (12, 33)], smooth=0.7)


def draw_fish(p, t):
    swing = 5 * math.sin(2 * math.pi * t)
    y = bob(t, 1.0)
    cr = p.cr
    cr.save()
    cr.translate(0, y)
    p.shape(fish_path(t, swing), FISH, light=FISH_LIGHT, dark=FISH_DARK, shade=(2, 3),
            glint=ellipse(36, 24, 8, 2.4, 0.1), relief=0.5, base=0.3)
    p.shape(polygon([(30, 19), (38, 10), (42, 20)], smooth=0.4), FISH_DARK, relief=0.3, base=0.45, line=2.0)
    p.line_path(lambda cr: (cr.move_to(24, 24), cr.curve_to(27, 29, 27, 35, 24, 39)), width=2.0, height=0.35)
    p.flat(ellipse(48, 29, 3.2, 3.2), WHITE, height=0.7)
    p.flat(ellipse(49, 29, 1.7, 1.9), BLACK, height=0.4)
    cr.restore()


# --------------------------------------------------------------------------
# The whale: a round blue body with a spout on top; its mouth opens wide at
# the front and snaps shut.

WHALE_W, WHALE_H = 256, 160


def draw_whale(p, opening, t):
    cr = p.cr
    wave = 2.0 * math.sin(2 * math.pi * t)
    cr.save()
    cr.translate(0, wave)
    # Tail flukes behind.
    flukes = polygon([(50, 86), (20, 56), (8, 62), (22, 86), (8, 110), (20, 116), (50, 94)], smooth=0.6)
    p.shape(flukes, WHALE, dark=WHALE_DARK, shade=(2, 3), relief=0.45, base=0.3)
    jaw = 30 * opening
    # Upper body: from the tail to the snout, the mouth line below.
    upper = polygon([(46, 80), (70, 48), (120, 30), (180, 32), (226, 52), (244, 80), (236, 92 - jaw * 0.6),
                     (200, 96 - jaw * 0.4), (120, 100), (60, 100)], smooth=0.75)
    lower = polygon([(60, 100), (120, 100), (200, 100 + jaw * 0.2), (238, 106 + jaw * 0.5), (230, 126),
                     (170, 140), (100, 138), (58, 118)], smooth=0.75)
    if opening > 0.05:
        # The inside of the mouth, seen between the jaws.
        inside = polygon([(150, 98), (238, 90 - jaw * 0.6), (242, 106 + jaw * 0.5), (160, 104)], smooth=0.6)
        p.shape(inside, MOUTH, relief=0.2, base=0.15)
        p.shape(ellipse(206, 102 + jaw * 0.15, 20, 4 + 3 * opening), TONGUE, relief=0.2, base=0.25, line=2.0)
    p.shape(lower, BELLY, dark=mix(BELLY, WHALE_DARK, 0.35), shade=(2, 3), relief=0.45, base=0.3)
    for x in range(110, 200, 16):
        p.line_path(lambda cr, x=x: (cr.move_to(x, 110), cr.line_to(x - 4, 132)), width=2.0, height=0.3)
    p.shape(upper, WHALE, light=WHALE_LIGHT, dark=WHALE_DARK, shade=(3, 4),
            glint=ellipse(130, 44, 34, 7, -0.05), relief=0.55, base=0.3)
    # Flipper and eye.
    p.shape(ellipse(128, 110, 22, 9, 0.5), WHALE, dark=WHALE_DARK, shade=(1.5, 2), relief=0.35, base=0.35)
    p.flat(ellipse(200, 64, 6, 6.5), WHITE, height=0.7)
    p.flat(ellipse(202, 65, 3.2, 3.6), BLACK, height=0.4)
    # The spout: a little fountain that rises and falls.
    spout = 10 + 8 * (0.5 + 0.5 * math.sin(2 * math.pi * t))
    p.shape(capsule(150, 30, 150, 30 - spout, 3), LABEL_LIGHT, relief=0.25, base=0.5, line=2.0)
    for dx in (-8, 8):
        p.shape(ellipse(150 + dx, 30 - spout, 5, 3.5), LABEL_LIGHT, relief=0.25, base=0.5, line=2.0)
    cr.restore()


def whale_frames():
    frames = []
    for i in range(12):
        # Open over frames 0 to 5, shut over 6 to 11.
        opening = smoothstep(i / 5) if i < 6 else 1 - smoothstep((i - 5) / 5)
        frames.append(both(WHALE_W, WHALE_H, lambda p, o=opening, t=i / 12: draw_whale(p, o, t), depth=8))
    return frames


# --------------------------------------------------------------------------
# The tin can: a label, a lid, and a glint that runs round it.


def draw_tin(p, t):
    body = rounded_rect(14, 12, 36, 46, 5)
    p.shape(body, TIN, light=TIN_LIGHT, dark=TIN_DARK, shade=(3, 0),
            glint=rounded_rect(14 + 30 * t, 14, 4, 42, 2), relief=0.5, base=0.3)
    p.shape(rounded_rect(14, 24, 36, 20, 2), LABEL, light=LABEL_LIGHT, dark=mix(LABEL, BLACK, 0.3), shade=(3, 0),
            glint=rounded_rect(17, 27, 8, 3, 1.5), relief=0.45, base=0.35)
    p.shape(ellipse(32, 34, 6, 5), WHITE, relief=0.3, base=0.45, line=2.0)
    p.shape(ellipse(32, 12, 18, 4.5), TIN_LIGHT, dark=TIN_DARK, shade=(0, 1.5), relief=0.35, base=0.45, line=2.4)
    p.line_path(lambda cr: (cr.move_to(16, 57), cr.curve_to(24, 61, 40, 61, 48, 57)), width=2.4, height=0.3)


def build(work, save_frames, save_image):
    save_frames(work, "Food/apple", loop(64, 64, draw_apple))
    save_frames(work, "Food/chilli", loop(64, 64, draw_chilli))
    save_frames(work, "Food/toadstool", loop(64, 64, draw_toadstool))
    save_frames(work, "Food/fish", loop(64, 64, draw_fish))
    save_frames(work, "Food/whale_eat", whale_frames())
    save_frames(work, "Food/tin", loop(64, 64, draw_tin))
