"""Level backgrounds and loading pictures, 1024 x 768: cool pale skies and
distant hills, kept quiet so that the pieces and characters stand out. The
loading pictures put the characters, drawn large, in front of them.
"""

import math
import random

import cairo

from artlib import Painter, ellipse, hexcol, mix, polygon, rounded_rect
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


def stars(cr, rng, count, colour, top, bottom, keep_out=None):
    """Small four-point twinkles and dots scattered over the upper sky."""
    for _ in range(count):
        x, y = rng.uniform(20, W - 20), rng.uniform(top, bottom)
        if keep_out and math.hypot(x - keep_out[0], y - keep_out[1]) < keep_out[2]:
            continue
        r = rng.choice((1.3, 1.6, 2.0, 2.0, 3.2))
        cr.set_source_rgb(*colour)
        if r < 3:
            cr.arc(x, y, r, 0, 2 * math.pi)
        else:
            cr.move_to(x, y - r * 2.2)
            for k in range(1, 8):
                a = k * math.pi / 4 - math.pi / 2
                d = r * 2.2 if k % 2 == 0 else r * 0.55
                cr.line_to(x + d * math.cos(a), y + d * math.sin(a))
            cr.close_path()
        cr.fill()


def hedge(p, x0, x1, base, height, colour, line, rng):
    """A clipped hedge seen against the night: a long block with a bumpy,
    rounded top."""
    bumps = []
    x = x0
    while x < x1:
        r = rng.uniform(18, 30)
        bumps.append((x + r * 0.6, base - height + rng.uniform(-6, 6), r))
        x += r * 1.1

    def path(cr):
        rounded_rect(x0, base - height, x1 - x0, height + 40, 24)(cr)
        for bx, by, r in bumps:
            if bx - r < x0 + 10 or bx + r > x1 - 10:
                continue
            cr.new_sub_path()
            cr.arc(bx, by, r, 0, 2 * math.pi)
    saved = p.outline
    p.outline = line
    p.shape(path, colour, under=True, line=1.6)
    p.outline = saved


def flower(p, x, base, height, head, colour, line, petals=5, tilt=0.0):
    """A tall garden flower: a stem, two leaves and a round head of petals."""
    cr = p.cr
    tx, ty = x + tilt * height, base - height
    cr.move_to(x, base)
    cr.curve_to(x, base - height * 0.5, tx, ty + height * 0.3, tx, ty)
    cr.set_source_rgb(*line)
    cr.set_line_width(3.0)
    cr.stroke()
    for side in (-1, 1):
        ly = base - height * (0.3 if side < 0 else 0.45)
        p.shape(ellipse(x + side * 11, ly, 12, 5, side * -0.5), colour, line=1.4)

    def head_path(cr):
        for k in range(petals):
            a = 2 * math.pi * k / petals + 0.3
            cr.new_sub_path()
            cr.arc(tx + head * 0.62 * math.cos(a), ty + head * 0.62 * math.sin(a), head * 0.5, 0, 2 * math.pi)
    saved = p.outline
    p.outline = line
    p.shape(head_path, colour, under=True, line=1.4)
    p.outline = saved
    cr.arc(tx, ty, head * 0.32, 0, 2 * math.pi)
    cr.set_source_rgb(*mix(colour, line, 0.45))
    cr.fill()


def garden_night_background(p):
    rng = random.Random(23)
    cr = p.cr
    sky(cr, hexcol("#17203B"), hexcol("#33456A"))
    stars(cr, rng, 46, hexcol("#C9D3EA"), 20, 380, keep_out=(780, 150, 110))
    # The moon with its soft halo, and a few faint marks.
    for r, a in ((118, 0.05), (92, 0.07), (72, 0.09)):
        cr.arc(780, 150, r, 0, 2 * math.pi)
        cr.set_source_rgba(*hexcol("#DCE4F4"), a)
        cr.fill()
    saved = p.outline
    p.outline = hexcol("#8E9BBB")
    p.shape(ellipse(780, 150, 52, 52), hexcol("#EEF1F7"), dark=hexcol("#D6DCEA"), shade=(-7, -5), line=2.0)
    p.outline = saved
    for x, y, r in ((762, 138, 9), (796, 170, 6), (800, 132, 4.5)):
        cr.arc(x, y, r, 0, 2 * math.pi)
        cr.set_source_rgb(*hexcol("#D6DCEA"))
        cr.fill()
    for x, y, s in ((150, 200, 0.7), (470, 110, 0.55)):
        cloud(p, x, y, s, hexcol("#3B4C74"), hexcol("#2E3D60"))
    hills(p, hill_line(500, [(26, 0.006), (12, 0.018)], 0.9), hexcol("#2C3A5E"), hexcol("#23304F"),
          trees=[90, 124, 610, 640, 930], rng=rng)
    # The garden: clipped hedges, an arch, and tall flowers in front.
    hedge(p, -30, 300, 600, 70, hexcol("#243552"), hexcol("#1A2740"), rng)
    hedge(p, 640, 1060, 590, 82, hexcol("#243552"), hexcol("#1A2740"), rng)
    line = hexcol("#1A2740")

    def arch(cr):
        cr.new_sub_path()
        cr.arc(470, 500, 95, math.pi, 2 * math.pi)
        cr.arc_negative(470, 500, 75, 2 * math.pi, math.pi)
        cr.close_path()
        cr.rectangle(375, 500, 20, 120)
        cr.rectangle(545, 500, 20, 120)
    saved = p.outline
    p.outline = line
    p.shape(arch, hexcol("#2A3D5C"), line=1.6)
    p.outline = saved
    hills(p, hill_line(640, [(10, 0.006), (5, 0.021)], 2.0), hexcol("#1F2E49"), hexcol("#17233A"))
    for x, h, head, tilt in ((60, 120, 15, 0.1), (110, 90, 12, -0.12), (250, 140, 17, 0.05),
                             (700, 110, 14, -0.08), (760, 150, 18, 0.06), (905, 100, 13, 0.12),
                             (960, 130, 16, -0.05)):
        flower(p, x, 650, h, head, hexcol("#3A4675"), line, tilt=tilt)
    # A few fireflies, the only warm light in the garden.
    for x, y in ((205, 470), (330, 545), (598, 430), (842, 520), (660, 560)):
        for r, a in ((9, 0.12), (5, 0.25)):
            cr.arc(x, y, r, 0, 2 * math.pi)
            cr.set_source_rgba(*hexcol("#F2E38C"), a)
            cr.fill()
        cr.arc(x, y, 2.2, 0, 2 * math.pi)
        cr.set_source_rgb(*hexcol("#F6EDB4"))
        cr.fill()


def rock_band(p, y, amps, phase, colour, line, speckle=None, rng=None):
    """One layer of rock across the cave wall, from a wavy top edge down."""
    top = hill_line(y, amps, phase)
    hills(p, top, colour, line)
    if speckle:
        cr = p.cr
        for _ in range(26):
            x = rng.uniform(0, W)
            yy = top(x) + rng.uniform(14, 90)
            cr.save()
            cr.translate(x, yy)
            cr.scale(rng.uniform(8, 16), rng.uniform(3, 6))
            cr.arc(0, 0, 1, 0, 2 * math.pi)
            cr.restore()
            cr.set_source_rgb(*speckle)
            cr.fill()


def stalactite(p, x, top, length, width, colour, line):
    p.shape(polygon([(x - width, top - 10), (x + width, top - 10), (x + width * 0.3, top + length * 0.7),
                     (x, top + length), (x - width * 0.35, top + length * 0.6)], smooth=0.5),
            colour, line=1.8)


def mushroom(p, x, base, size, cap, glow):
    cr = p.cr
    for r, a in ((size * 2.6, 0.07), (size * 1.8, 0.10), (size * 1.2, 0.14)):
        cr.arc(x, base - size, r, 0, 2 * math.pi)
        cr.set_source_rgba(*glow, a)
        cr.fill()
    p.shape(rounded_rect(x - size * 0.22, base - size * 1.1, size * 0.44, size * 1.1, size * 0.2),
            hexcol("#CFC6B0"), line=1.5)

    def cap_path(cr):
        cr.new_sub_path()
        cr.arc(x, base - size * 0.95, size * 0.8, math.pi, 2 * math.pi)
        cr.close_path()
    p.shape(cap_path, cap, dark=mix(cap, hexcol("#1E5858"), 0.35), shade=(0, -3), line=1.5)
    for dx, dy in ((-0.35, -1.3), (0.15, -1.5), (0.4, -1.15)):
        cr.arc(x + dx * size, base + dy * size, size * 0.09, 0, 2 * math.pi)
        cr.set_source_rgb(*hexcol("#E4FFF6"))
        cr.fill()


def cave_background(p):
    rng = random.Random(31)
    cr = p.cr
    sky(cr, hexcol("#3E3630"), hexcol("#5A4E43"))
    # The way out, far back: a pale opening onto a day sky and a hill.
    def opening(cr):
        cr.move_to(600, 470)
        cr.curve_to(590, 360, 650, 270, 730, 262)
        cr.curve_to(820, 256, 880, 340, 872, 470)
        cr.close_path()
    saved = p.outline
    p.outline = hexcol("#2E2621")
    p.shape(opening, hexcol("#C6DCE2"), line=3.0)
    cr.save()
    opening(cr)
    cr.clip()
    cr.rectangle(580, 400, 320, 80)
    cr.set_source_rgb(*hexcol("#A7C2B2"))
    cr.fill()
    cr.arc(690, 470, 120, 0, 2 * math.pi)
    cr.set_source_rgb(*hexcol("#93B39F"))
    cr.fill()
    cr.restore()
    # Light spilling in from it, in flat rings.
    for r, a in ((330, 0.04), (250, 0.05), (180, 0.06)):
        cr.arc(736, 400, r, 0, 2 * math.pi)
        cr.set_source_rgba(*hexcol("#E9E0C8"), a)
        cr.fill()
    p.outline = saved
    # Faint seams in the back wall, short pieces of the rock's layers.
    for y, x0, x1, phase in ((190, 30, 300, 0.4), (205, 420, 700, 1.2), (175, 820, 1000, 2.6),
                             (280, 120, 470, 1.9), (300, 900, 1030, 0.3), (370, -10, 210, 3.0),
                             (360, 330, 540, 2.2)):
        cr.new_path()
        for x in range(x0, x1 + 1, 8):
            cr.line_to(x, y + 14 * math.sin(x * 0.008 + phase) + 5 * math.sin(x * 0.037))
        cr.set_source_rgb(*hexcol("#3A322C"))
        cr.set_line_width(2.0)
        cr.stroke()
    # Layers of rock, lighter and warmer towards the front; stalagmites rise
    # from the back one.
    rock_band(p, 455, [(20, 0.009), (9, 0.027)], 0.7, hexcol("#6A5C4F"), hexcol("#4F443A"),
              speckle=hexcol("#76685A"), rng=rng)
    saved = p.outline
    p.outline = hexcol("#4F443A")
    for x, height, width in ((120, 110, 26), (335, 80, 18), (520, 100, 22), (940, 120, 28)):
        base = hill_line(545, [(16, 0.007), (8, 0.031)], 2.2)(x) + 30
        p.shape(polygon([(x - width, base), (x - width * 0.55, base - height * 0.45), (x - 4, base - height),
                         (x + 4, base - height), (x + width * 0.6, base - height * 0.5), (x + width, base)],
                        smooth=0.35),
                hexcol("#6E6052"), dark=hexcol("#615447"), shade=(-5, 0), line=1.8)
    p.outline = saved
    rock_band(p, 545, [(16, 0.007), (8, 0.031)], 2.2, hexcol("#76675A"), hexcol("#5A4D42"),
              speckle=hexcol("#827366"), rng=rng)
    rock_band(p, 640, [(12, 0.011), (6, 0.025)], 1.4, hexcol("#84735F"), hexcol("#655645"),
              speckle=hexcol("#907F6A"), rng=rng)
    # The ceiling, hanging low, with stalactites.
    def ceiling(cr):
        cr.move_to(-10, -10)
        cr.line_to(W + 10, -10)
        for x in range(W + 10, -11, -8):
            cr.line_to(x, 70 + 22 * math.sin(x * 0.011 + 0.8) + 10 * math.sin(x * 0.033))
        cr.close_path()
    saved = p.outline
    p.outline = hexcol("#2E2621")
    p.shape(ceiling, hexcol("#4A4038"), dark=hexcol("#3D342D"), shade=(0, 10), line=2.5)
    for x, length, width in ((70, 90, 18), (180, 140, 22), (260, 70, 14), (420, 110, 20), (540, 60, 13),
                             (900, 130, 22), (980, 80, 15)):
        top = 70 + 22 * math.sin(x * 0.011 + 0.8) + 10 * math.sin(x * 0.033)
        stalactite(p, x, top, length, width, hexcol("#4A4038"), hexcol("#2E2621"))
    p.outline = saved
    # Glowing toadstools in the corners: soft teal, kept small.
    for x, base, size in ((40, 655, 20), (78, 662, 13), (985, 648, 22), (948, 660, 14), (430, 560, 11)):
        mushroom(p, x, base, size, hexcol("#7FD3C4"), hexcol("#9FF2E0"))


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
    save_image(work, "Background/garden_night", render(garden_night_background))
    save_image(work, "Background/cave", render(cave_background))
    save_image(work, "Images/loading1", render(loading1))
    save_image(work, "Images/loading2", render(loading2))
    save_image(work, "Images/loading3", render(loading3))
