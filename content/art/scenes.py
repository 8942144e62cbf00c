"""Level backgrounds and loading pictures, 1024 x 768: cool pale skies and
distant hills, kept quiet so that the pieces and characters stand out. The
loading pictures put the characters, drawn large, in front of them.
"""

import math
import random

import cairo

from artlib import Painter, hexcol, mix
import puffbot
import zubo

W, H = 1024, 768


def sky(cr, top, bottom):
    g = cairo.LinearGradient(0, 0, 0, H)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    cr.set_source(g)
    cr.rectangle(0, 0, W, H)
    cr.fill()


def cloud(p, x, y, s, colour, line):
    cr = p.cr
    parts = [(0, 0, 30), (34, -10, 36), (72, 0, 30), (36, 12, 30), (-26, 8, 20), (98, 10, 20)]

    def path(cr):
        for dx, dy, r in parts:
            cr.new_sub_path()
            cr.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
    saved = p.outline
    p.outline = line
    p.shape(path, colour, under=True, line=2.0)
    p.outline = saved


def hill_line(base, amps, phase):
    def y(x):
        return base + sum(a * math.sin(x * f + phase * (k + 1)) for k, (a, f) in enumerate(amps))
    return y


def hills(p, y, colour, line, trees=None, rng=None):
    cr = p.cr

    def path(cr):
        cr.move_to(-10, H + 10)
        for x in range(-10, W + 11, 8):
            cr.line_to(x, y(x))
        cr.line_to(W + 10, H + 10)
        cr.close_path()
    saved = p.outline
    p.outline = line
    p.shape(path, colour, line=2.5)
    if trees:
        for x in trees:
            top = y(x)
            r = rng.uniform(14, 22)
            cr.new_path()
            cr.arc(x, top - r * 0.6, r, 0, 2 * math.pi)
            cr.set_source_rgb(*mix(colour, line, 0.35))
            cr.fill_preserve()
            cr.set_source_rgb(*line)
            cr.set_line_width(2.0)
            cr.stroke()
    p.outline = saved


def meadow_background(p):
    rng = random.Random(11)
    sky(p.cr, hexcol("#BFDDEB"), hexcol("#EAF4F1"))
    # A pale sun.
    p.cr.arc(800, 150, 60, 0, 2 * math.pi)
    p.cr.set_source_rgb(*hexcol("#FBF6DC"))
    p.cr.fill()
    for x, y, s in ((90, 120, 1.0), (420, 80, 0.8), (640, 210, 0.6), (900, 300, 0.7), (260, 280, 0.55)):
        cloud(p, x, y, s, hexcol("#F8FBFC"), hexcol("#C4DCE6"))
    hills(p, hill_line(470, [(30, 0.006), (14, 0.017)], 1.2), hexcol("#B5D0D3"), hexcol("#98B8BE"))
    hills(p, hill_line(545, [(26, 0.008), (10, 0.023)], 2.5), hexcol("#A3C4BB"), hexcol("#86AAA2"),
          trees=[120, 150, 520, 548, 860], rng=rng)
    hills(p, hill_line(630, [(22, 0.005), (9, 0.019)], 0.4), hexcol("#93B8A6"), hexcol("#779C8B"),
          trees=[300, 330, 700, 980], rng=rng)


def dusk_background(p):
    rng = random.Random(5)
    sky(p.cr, hexcol("#AFC3DC"), hexcol("#E5E6EE"))
    for x, y, s in ((150, 170, 0.7), (560, 110, 0.9), (860, 220, 0.6)):
        cloud(p, x, y, s, hexcol("#F1F0F6"), hexcol("#BFC6DA"))
    # Distant peaks.
    cr = p.cr

    def peaks(cr):
        cr.move_to(-10, H)
        pts = [(-10, 470), (120, 360), (230, 430), (380, 300), (520, 420), (640, 340), (790, 440), (900, 350),
               (1034, 430)]
        for pt in pts:
            cr.line_to(*pt)
        cr.line_to(1034, H)
        cr.close_path()
    saved = p.outline
    p.outline = hexcol("#9EAAC4")
    p.shape(peaks, hexcol("#BCC5DA"), line=2.5)
    p.outline = saved
    # Snow caps as flat pale shapes.
    for x, y in ((120, 360), (380, 300), (640, 340), (900, 350)):
        cr.move_to(x, y)
        cr.line_to(x - 30, y + 30)
        cr.line_to(x - 10, y + 24)
        cr.line_to(x + 8, y + 34)
        cr.line_to(x + 28, y + 26)
        cr.close_path()
        cr.set_source_rgb(*hexcol("#EEF1F7"))
        cr.fill()
    hills(p, hill_line(560, [(24, 0.007), (12, 0.02)], 3.1), hexcol("#A9BCC7"), hexcol("#8CA0AF"),
          trees=[200, 230, 610, 640, 930], rng=rng)
    hills(p, hill_line(650, [(18, 0.006), (8, 0.025)], 1.7), hexcol("#97AEB0"), hexcol("#7A9396"),
          trees=[60, 420, 450, 780], rng=rng)


def caption(p, text):
    cr = p.cr
    cr.select_font_face("Comic Neue", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(54)
    ext = cr.text_extents(text)
    x, y = W - ext.x_advance - 48, H - 44
    cr.move_to(x, y)
    cr.text_path(text)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_source_rgb(*hexcol("#2A1D1A"))
    cr.set_line_width(9)
    cr.stroke_preserve()
    cr.set_source_rgb(*hexcol("#FFD873"))
    cr.fill()


def ground(p, y):
    """A strip of the meadow in front, for the characters to stand on."""
    from pieces import EARTH, EARTH_DARK, GRASS, GRASS_DARK

    def path(cr):
        cr.move_to(-10, H + 10)
        for x in range(-10, W + 11, 8):
            cr.line_to(x, y + 8 * math.sin(x * 0.01))
        cr.line_to(W + 10, H + 10)
        cr.close_path()
    p.shape(path, EARTH, dark=EARTH_DARK, shade=(0, -16))

    def grass(cr):
        cr.move_to(-10, y - 20)
        for x in range(-10, W + 11, 8):
            cr.line_to(x, y + 8 * math.sin(x * 0.01))
        for x in range(W + 10, -11, -8):
            cr.line_to(x, y + 22 + 8 * math.sin(x * 0.01) + 4 * math.sin(x * 0.07))
        cr.close_path()
    p.shape(grass, GRASS, dark=GRASS_DARK, shade=(0, 5))


def character(p, x, ground_y, scale, draw):
    """Draws a 128 x 128 character frame with its soles at (x, ground_y)."""
    cr = p.cr
    cr.save()
    cr.translate(x - 64 * scale, ground_y - 127 * scale)
    cr.scale(scale, scale)
    draw(p)
    cr.restore()


def loading1(p):
    meadow_background(p)
    ground(p, 640)
    pose = zubo.walk("happy")[4]
    character(p, 430, 642, 3.2, lambda p: zubo.draw_zubo(p, "happy", pose))
    caption(p, "Loading...")


def loading2(p):
    dusk_background(p)
    ground(p, 620)
    for x, mood, pose in ((250, "happy", zubo.rest_pose("happy")), (512, "scared", zubo.stand("scared")[0]),
                          (774, "angry", zubo.walk("angry")[0])):
        pose = dict(pose)
        pose["extras"] = []
        character(p, x, 622, 2.6, lambda p, mood=mood, pose=pose: zubo.draw_zubo(p, mood, pose))
    caption(p, "Loading...")


def loading3(p):
    meadow_background(p)
    ground(p, 650)
    pose = zubo.walk("scared")[3]
    character(p, 660, 652, 2.6, lambda p: zubo.draw_zubo(p, "scared", pose))
    bot = puffbot.thwack()[2]
    character(p, 300, 652, 2.6, lambda p: puffbot.draw(p, bot))
    caption(p, "Loading...")


def render(draw):
    p = Painter(W, H, "colour")
    draw(p)
    rgba = p.rgba()
    return rgba[:, :, :3].copy()


def build(work, save_image):
    save_image(work, "Background/meadow", render(meadow_background))
    save_image(work, "Background/dusk", render(dusk_background))
    save_image(work, "Images/loading1", render(loading1))
    save_image(work, "Images/loading2", render(loading2))
    save_image(work, "Images/loading3", render(loading3))
