"""Particles of the effects: small, bright, outlined shapes that read at a
glance over any level. Each animation pops in over its first frames and
holds its last frame (the game plays a particle's frames once), so the last
frame is the particle's steady look; effects fade particles out themselves.

    Particles/smoke       a soft grey puff that swells (48 x 48)
    Particles/spark       a four-pointed yellow spark that twinkles (24 x 24)
    Particles/star        a small five-pointed star, the thwack and dizzy bits (24 x 24)
    Particles/splinter    a wooden chip for broken pieces (24 x 24)
    Particles/raindrop    a pale blue drop (12 x 24)
    Particles/pow         the robot's "POW!" burst (128 x 96)
    Particles/poof_out    a lilac cloud that bursts outwards (64 x 64)
    Particles/poof_in     the same cloud gathering inwards
    Particles/heart       a pink heart, happy mood (24 x 24)
    Particles/sweat       a sweat drop, scared mood (16 x 24)
    Particles/anger       a red cross-vein mark, angry mood (24 x 24)

No normal maps: particles are light themselves and are not lit.
"""

import math

import cairo

from artlib import Painter, ellipse, hexcol, lerp, mix, polygon, smoothstep

LINE = 2.0
SMOKE = hexcol("#E4E0DA")
SMOKE_LIGHT = hexcol("#F6F4F0")
SMOKE_DARK = hexcol("#B9B3AA")
SMOKE_LINE = hexcol("#7A716A")
SPARK = hexcol("#FFE08A")
SPARK_CORE = hexcol("#FFFBEA")
SPARK_DARK = hexcol("#F2A93B")
STAR = hexcol("#FFD23F")
STAR_LIGHT = hexcol("#FFF1A8")
STAR_DARK = hexcol("#E89B1E")
WOOD = hexcol("#A47B50")
WOOD_LIGHT = hexcol("#BE9870")
WOOD_DARK = hexcol("#7B5735")
RAIN = hexcol("#A9D8F2")
RAIN_LIGHT = hexcol("#E4F5FD")
RAIN_DARK = hexcol("#6FB3DA")
RAIN_LINE = hexcol("#3F6F8E")
POW = hexcol("#FFD23F")
POW_LIGHT = hexcol("#FFF1A8")
POW_DARK = hexcol("#F08A24")
POW_RED = hexcol("#E4483A")
POOF = hexcol("#E9E0F7")
POOF_LIGHT = hexcol("#FFFFFF")
POOF_DARK = hexcol("#B9A6DE")
POOF_LINE = hexcol("#5E4B86")
HEART = hexcol("#F27383")
HEART_LIGHT = hexcol("#FFB3BE")
HEART_DARK = hexcol("#C94A5C")
SWEAT = hexcol("#9FD8F5")
SWEAT_LIGHT = hexcol("#E4F5FD")
SWEAT_DARK = hexcol("#5FAAD6")
ANGER = hexcol("#E4483A")
ANGER_DARK = hexcol("#A92E22")
WHITE = hexcol("#FFFFFF")


def star_points(cx, cy, outer, inner, points, turn=0.0):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn - math.pi / 2 + i * math.pi / points
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def frame(width, height, draw, outline=None):
    p = Painter(width, height, "colour", line=LINE)
    if outline is not None:
        p.outline = outline
    draw(p)
    return p.rgba()


def puff(p, cx, cy, r, fill, light, dark, line_colour, bumps=5, seed=0.0):
    """A cloud: a ring of round bumps around a body, one outline."""
    def path(cr):
        cr.new_sub_path()
        cr.arc(cx, cy, r * 0.78, 0, 2 * math.pi)
        for i in range(bumps):
            a = seed + i * 2 * math.pi / bumps
            br = r * (0.46 + 0.08 * math.sin(i * 2.3 + seed))
            cr.new_sub_path()
            cr.arc(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.5, br, 0, 2 * math.pi)
    old = p.outline
    p.outline = line_colour
    p.shape(path, fill, light=light, dark=dark, shade=(r * 0.12, r * 0.16),
            glint=ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.28, r * 0.16, -0.4), under=True)
    p.outline = old


# --------------------------------------------------------------------------


def smoke_frames():
    frames = []
    for i in range(6):
        t = smoothstep((i + 1) / 6)
        r = lerp(7, 19, t)
        frames.append(frame(48, 48, lambda p, r=r, i=i: puff(p, 24, 25, r, SMOKE, SMOKE_LIGHT, SMOKE_DARK,
                                                            SMOKE_LINE, seed=0.4 + i * 0.05)))
    return frames


def spark_frames():
    frames = []
    for size in (5, 11, 9, 7):
        def draw(p, s=size):
            # A warm glow behind a bright four-pointed star with an amber rim.
            cr = p.cr
            glow = cairo.RadialGradient(12, 12, 0, 12, 12, s * 0.9)
            glow.add_color_stop_rgba(0, SPARK[0], SPARK[1], SPARK[2], 0.8)
            glow.add_color_stop_rgba(1, SPARK[0], SPARK[1], SPARK[2], 0.0)
            cr.set_source(glow)
            cr.arc(12, 12, s * 0.9, 0, 2 * math.pi)
            cr.fill()
            pts = star_points(12, 12, s, s * 0.34, 4)
            p.shape(polygon(pts), SPARK, light=SPARK_CORE, dark=SPARK_DARK, shade=(0.8, 1),
                    glint=ellipse(12, 12, s * 0.38, s * 0.38), line=1.3)
        frames.append(frame(24, 24, draw, outline=hexcol("#B8641C")))
    return frames


def star_frames():
    def draw(p):
        p.shape(polygon(star_points(12, 13, 10.5, 4.6, 5)), STAR, light=STAR_LIGHT, dark=STAR_DARK,
                shade=(1.2, 1.6), glint=ellipse(10, 9, 2.5, 1.6, -0.5), line=1.8)
    return [frame(24, 24, draw)]


def splinter_frames():
    def draw(p):
        pts = [(3, 14), (9, 8), (20, 5), (21, 9), (13, 15), (5, 19)]
        p.shape(polygon(pts, smooth=0.2), WOOD, light=WOOD_LIGHT, dark=WOOD_DARK, shade=(1.2, 1.6),
                glint=ellipse(13, 9, 5, 1.2, -0.4), line=1.8)
        p.line_path(lambda cr: (cr.move_to(8, 14), cr.line_to(16, 9)), colour=WOOD_DARK, width=1.0)
    return [frame(24, 24, draw)]


def raindrop_frames():
    def draw(p):
        def path(cr):
            cr.move_to(6, 2)
            cr.curve_to(7.5, 8, 10.5, 12, 10.5, 16.5)
            cr.arc(6, 16.5, 4.5, 0, math.pi)
            cr.curve_to(1.5, 12, 4.5, 8, 6, 2)
            cr.close_path()
        old = p.outline
        p.outline = RAIN_LINE
        p.shape(path, RAIN, light=RAIN_LIGHT, dark=RAIN_DARK, shade=(1, 1.2),
                glint=ellipse(4.8, 15, 1.2, 2.4), line=1.4)
        p.outline = old
    return [frame(12, 24, draw)]


def pow_frames():
    frames = []
    for scale in (0.35, 0.7, 1.08, 1.0):
        def draw(p, s=scale):
            cr = p.cr
            cx, cy = 64, 48
            outer = [(cx + x * s, cy + y * s * 0.8) for x, y in
                     [(math.cos(a) * (58 if i % 2 == 0 else 36), math.sin(a) * (58 if i % 2 == 0 else 36))
                      for i, a in ((i, -math.pi / 2 + i * math.pi / 9 + 0.08 * math.sin(i * 3.1)) for i in range(18))]]
            p.shape(polygon(outer), POW, light=POW_LIGHT, dark=POW_DARK, shade=(2.5, 3),
                    glint=ellipse(cx - 18 * s, cy - 16 * s, 14 * s, 6 * s, -0.3), line=3.0)
            inner = [(cx + x * s, cy + y * s * 0.8) for x, y in
                     [(math.cos(a) * (40 if i % 2 == 0 else 27), math.sin(a) * (40 if i % 2 == 0 else 27))
                      for i, a in ((i, -math.pi / 2 + 0.17 + i * math.pi / 7) for i in range(14))]]
            p.shape(polygon(inner), POW_RED, dark=mix(POW_RED, (0, 0, 0), 0.2), shade=(1.5, 2), line=2.0)
            # The word, white with the dark outline.
            cr.save()
            cr.select_font_face("Comic Neue", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
            cr.set_font_size(30 * s)
            text = "POW!"
            ext = cr.text_extents(text)
            cr.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
            cr.rotate(-0.12)
            cr.text_path(text)
            cr.set_line_join(cairo.LINE_JOIN_ROUND)
            cr.set_source_rgb(*p.outline)
            cr.set_line_width(4.0 * s)
            cr.stroke_preserve()
            cr.set_source_rgb(*WHITE)
            cr.fill()
            cr.restore()
        frames.append(frame(128, 96, draw))
    return frames


def poof_frames():
    frames = []
    for i in range(8):
        t = smoothstep((i + 1) / 8)

        def draw(p, t=t, i=i):
            ring = lerp(6, 20, t)
            r = lerp(9, 6, t)
            for k in range(6):
                a = k * math.pi / 3 + 0.3 + t * 0.6
                puff(p, 32 + math.cos(a) * ring, 32 + math.sin(a) * ring, r, POOF, POOF_LIGHT, POOF_DARK,
                     POOF_LINE, bumps=4, seed=k)
            if t < 0.75:
                puff(p, 32, 32, lerp(13, 5, t), POOF, POOF_LIGHT, POOF_DARK, POOF_LINE, bumps=5, seed=1.0)
            # A few twinkles about it.
            for k in range(3):
                a = k * 2 * math.pi / 3 + t * 1.5
                s = 4.5 * (1 - abs(t - 0.5))
                pts = star_points(32 + math.cos(a) * (ring + 8), 32 + math.sin(a) * (ring + 8), s, s * 0.35, 4)
                p.shape(polygon(pts), SPARK_CORE, line=1.2)
        frames.append(frame(64, 64, draw))
    return frames


def heart_frames():
    frames = []
    for s in (0.5, 1.12, 1.0):
        def draw(p, s=s):
            def path(cr):
                cr.save()
                cr.translate(12, 13)
                cr.scale(s, s)
                cr.move_to(0, 8)
                cr.curve_to(-11, 0, -9, -10, -3.5, -9)
                cr.curve_to(-1.5, -8.6, 0, -7, 0, -5)
                cr.curve_to(0, -7, 1.5, -8.6, 3.5, -9)
                cr.curve_to(9, -10, 11, 0, 0, 8)
                cr.close_path()
                cr.restore()
            p.shape(path, HEART, light=HEART_LIGHT, dark=HEART_DARK, shade=(1, 1.3),
                    glint=ellipse(12 - 4.5 * s, 13 - 4.5 * s, 2.2 * s, 1.4 * s, -0.6), line=1.8)
        frames.append(frame(24, 24, draw))
    return frames


def sweat_frames():
    frames = []
    for s in (0.6, 1.1, 1.0):
        def draw(p, s=s):
            def path(cr):
                cr.save()
                cr.translate(8, 14)
                cr.scale(s, s)
                cr.move_to(0, -11)
                cr.curve_to(2, -5, 6, -1, 6, 3)
                cr.arc(0, 3, 6, 0, math.pi)
                cr.curve_to(-6, -1, -2, -5, 0, -11)
                cr.close_path()
                cr.restore()
            p.shape(path, SWEAT, light=SWEAT_LIGHT, dark=SWEAT_DARK, shade=(1, 1.2),
                    glint=ellipse(8 - 2.5 * s, 17, 1.3 * s, 2.4 * s), line=1.6)
        frames.append(frame(16, 24, draw))
    return frames


def anger_frames():
    frames = []
    for s in (0.55, 1.1, 1.0):
        def draw(p, s=s):
            # Four bent strokes around the centre: the cross-vein mark.
            for k in range(4):
                a = k * math.pi / 2 + math.pi / 4

                def path(cr, a=a):
                    cr.save()
                    cr.translate(12, 12)
                    cr.rotate(a)
                    cr.scale(s, s)
                    cr.move_to(3, -6)
                    cr.curve_to(4, -3, 4, -1, 9, 0)
                    cr.line_to(9, 3.4)
                    cr.curve_to(3, 3, 1, 1, 0, -6)
                    cr.close_path()
                    cr.restore()
                p.shape(path, ANGER, dark=ANGER_DARK, shade=(0.8, 1), line=1.6)
        frames.append(frame(24, 24, draw))
    return frames


def build(work, save_frames, save_image):
    def colour_only(path, frames):
        save_frames(work, "Particles/" + path, [(f, None) for f in frames], normals=False)

    colour_only("smoke", smoke_frames())
    colour_only("spark", spark_frames())
    colour_only("star", star_frames())
    colour_only("splinter", splinter_frames())
    colour_only("raindrop", raindrop_frames())
    colour_only("pow", pow_frames())
    poof = poof_frames()
    colour_only("poof_out", poof)
    colour_only("poof_in", list(reversed(poof)))
    colour_only("heart", heart_frames())
    colour_only("sweat", sweat_frames())
    colour_only("anger", anger_frames())
