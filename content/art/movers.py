"""Things that carry, fly, float, roll, suck and teleport: an iron rail and
the trolley hook that hangs on it, a little bird that flaps across the
level, a balloon that tugs upwards on its string, a round pill-bug that
rolls along slopes, a suction fan and the sponge it pulls, and a teleporter
pad whose swirl opens, spins and closes.

Creatures are warm and saturated, gadgets iron and brass; each reads by its
outline: a girder, a hook, a bird, a balloon on a string, a ball with
plates, a fan in a cowl, a holey sponge, a ring on a pedestal.
"""

import math

from artlib import Painter, bevel, capsule, ellipse, glow_mask, hexcol, mix, polygon, rounded_rect

IRON = hexcol("#5D6168")
IRON_LIGHT = hexcol("#7E838B")
IRON_DARK = hexcol("#41444A")
BRASS = hexcol("#C8A044")
BRASS_LIGHT = hexcol("#E3C56E")
BRASS_DARK = hexcol("#96762C")
BIRD = hexcol("#E8783C")
BIRD_LIGHT = hexcol("#F6A36C")
BIRD_DARK = hexcol("#B8552A")
BEAK = hexcol("#F2C23C")
BALLOON = hexcol("#E0465A")
BALLOON_LIGHT = hexcol("#F27A88")
BALLOON_DARK = hexcol("#A8303F")
BUG = hexcol("#7C6CC4")
BUG_LIGHT = hexcol("#A193DE")
BUG_DARK = hexcol("#594C96")
SPONGE = hexcol("#F2D35A")
SPONGE_LIGHT = hexcol("#FBE796")
SPONGE_DARK = hexcol("#C8A534")
PORTAL = hexcol("#3FB8C8")
PORTAL_LIGHT = hexcol("#A8EEF4")
PORTAL_DARK = hexcol("#23808E")
WHITE = hexcol("#FFFFFF")
BLACK = hexcol("#241A14")


def both(width, height, draw, depth=6, detail=0.5):
    colour = Painter(width, height, "colour")
    draw(colour)
    relief = Painter(width, height, "height")
    draw(relief)
    rgba = colour.rgba()
    h = bevel(rgba[:, :, 3] >= 112, depth) * (1 - detail) + relief.heights() * detail
    return rgba, h


def frames(width, height, draws, depth=6):
    return [both(width, height, d, depth=depth) for d in draws]


def cycle(n):
    """Phases 0 .. 1 (exclusive) of an n-frame loop."""
    return [i / n for i in range(n)]


# --------------------------------------------------------------------------
# Rail and hook


def draw_rail(p):
    """One 64 x 32 tile of a girder; its middle is the object's position.
    Hooks hang 40 units below it."""
    p.shape(rounded_rect(-4, 6, 72, 20, 3), IRON, light=IRON_LIGHT, dark=IRON_DARK, shade=(0, 4),
            glint=rounded_rect(0, 9, 64, 3, 1.5), relief=0.4, base=0.4)
    # Cross bracing of the girder.
    for x0 in (0, 32):
        p.line_path(lambda cr, x0=x0: (cr.move_to(x0 + 2, 10), cr.line_to(x0 + 30, 22), cr.move_to(x0 + 30, 10),
                                       cr.line_to(x0 + 2, 22)), colour=IRON_DARK, width=2.2, height=0.3)
    for x in (6, 58):
        p.flat(ellipse(x, 16, 2.2, 2.2), BRASS, height=0.8)
    p.line_path(lambda cr: (cr.move_to(-4, 6), cr.line_to(68, 6), cr.move_to(-4, 26), cr.line_to(68, 26)),
                width=3.0, height=0.15)


def draw_hook(p, phase):
    """48 x 64: a trolley on top (its wheels ride on the rail) and a hook
    that swings a little under it."""
    swing = 0.12 * math.sin(2 * math.pi * phase)
    # Trolley.
    p.shape(rounded_rect(8, 8, 32, 10, 4), BRASS, light=BRASS_LIGHT, dark=BRASS_DARK, shade=(0, 2),
            glint=rounded_rect(11, 10, 18, 2, 1), relief=0.4, base=0.4, line=2.4)
    for x in (14, 34):
        p.shape(ellipse(x, 8, 5, 5), IRON, light=IRON_LIGHT, dark=IRON_DARK, shade=(1, 1.5),
                glint=ellipse(x - 1.5, 6.5, 1.5, 1), relief=0.5, base=0.4, line=2.2)
        p.line_path(lambda cr, x=x: (cr.move_to(x + 3 * math.cos(phase * 6.28), 8 + 3 * math.sin(phase * 6.28)),
                                     cr.line_to(x - 3 * math.cos(phase * 6.28), 8 - 3 * math.sin(phase * 6.28))),
                    colour=IRON_DARK, width=1.5, height=0.6)
    # Rod and hook, turned about the pin under the trolley.
    cr = p.cr
    cr.save()
    cr.translate(24, 18)
    cr.rotate(swing)
    p.shape(capsule(0, 0, 0, 26, 2.6), IRON, light=IRON_LIGHT, dark=IRON_DARK, shade=(1, 0), relief=0.3,
            base=0.4, line=2.2)

    def hook(cr):
        cr.new_sub_path()
        cr.arc(0, 34, 9, -math.pi / 2 - 0.2, math.pi * 1.15)
        cr.arc_negative(0, 34, 4.5, math.pi * 1.15, -math.pi / 2 - 0.2)
        cr.close_path()
    p.shape(hook, IRON, light=IRON_LIGHT, dark=IRON_DARK, shade=(1, 1.5), relief=0.4, base=0.4, line=2.4)
    p.flat(ellipse(-2, 29, 2, 1.2), IRON_LIGHT, height=0.9)
    cr.restore()
    p.shape(ellipse(24, 18, 3, 3), BRASS, relief=0.3, base=0.5, line=2.0)


# --------------------------------------------------------------------------
# Bird


def draw_bird(p, phase):
    """64 x 48, facing left (the way it flies unless flipped); the wings beat
    once per loop and the body bobs with them."""
    beat = math.sin(2 * math.pi * phase)
    bob = 2.5 * math.sin(2 * math.pi * phase + 0.8)
    cy = 26 + bob
    # Far wing, behind the body.
    far = polygon([(34, cy - 4), (44, cy - 4 - 16 * beat), (52, cy - 2 - 18 * beat), (42, cy + 2)], smooth=0.5)
    p.shape(far, BIRD_DARK, relief=0.2, base=0.3, line=2.4)
    # Tail.
    p.shape(polygon([(44, cy - 2), (60, cy - 8 - 2 * beat), (62, cy + 2), (46, cy + 5)], smooth=0.3), BIRD,
            dark=BIRD_DARK, shade=(1, 2), relief=0.3, base=0.35, line=2.6)
    # Body and head.
    p.shape(ellipse(36, cy + 1, 15, 11, 0.1), BIRD, light=BIRD_LIGHT, dark=BIRD_DARK, shade=(2, 3),
            glint=ellipse(32, cy - 4, 6, 2.5), relief=0.5, base=0.35, under=True)
    p.shape(ellipse(20, cy - 6, 10, 9), BIRD, light=BIRD_LIGHT, dark=BIRD_DARK, shade=(2, 2.5),
            glint=ellipse(17, cy - 11, 4, 2), relief=0.5, base=0.4)
    # Belly.
    p.flat(ellipse(33, cy + 6, 9, 4), BIRD_LIGHT, height=0.7)
    # Beak and eye.
    p.shape(polygon([(11, cy - 8), (2, cy - 4), (11, cy - 1)], smooth=0.2), BEAK, relief=0.3, base=0.5, line=2.2)
    p.flat(ellipse(17, cy - 8, 3.2, 3.6), WHITE, height=0.8)
    p.flat(ellipse(16.2, cy - 7.6, 1.8, 2.2), BLACK, height=0.6)
    p.flat(ellipse(15.6, cy - 8.6, 0.7, 0.7), WHITE, height=0.9)
    # Near wing.
    near = polygon([(28, cy - 3), (38, cy - 5 - 20 * beat), (48, cy - 3 - 22 * beat), (44, cy + 3)], smooth=0.5)
    p.shape(near, BIRD, light=BIRD_LIGHT, dark=BIRD_DARK, shade=(1, 2), glint=ellipse(38, cy - 3 - 10 * beat, 4, 1.5),
            relief=0.4, base=0.45, line=2.6)


# --------------------------------------------------------------------------
# Balloon


def draw_balloon(p, phase):
    """48 x 96: the balloon in the upper half, its string hanging below to a
    small weight; the string sways as the balloon tugs. The position is the
    frame's middle."""
    sway = math.sin(2 * math.pi * phase)
    squash = 1 + 0.03 * math.sin(4 * math.pi * phase)
    cx = 24 + 1.2 * sway

    def string(cr):
        cr.move_to(cx, 56)
        cr.curve_to(cx + 6 * sway, 66, 24 - 6 * sway, 78, 24, 88)
    p.line_path(string, colour=IRON_DARK, width=1.8, height=0.3)
    p.shape(ellipse(24, 90, 4, 3.5), IRON, light=IRON_LIGHT, dark=IRON_DARK, shade=(1, 1), relief=0.3, base=0.4,
            line=2.0)
    p.shape(polygon([(cx - 4, 57), (cx + 4, 57), (cx, 51)]), BALLOON_DARK, relief=0.2, base=0.4, line=2.0)
    p.shape(ellipse(cx, 28, 19 / squash, 24 * squash), BALLOON, light=BALLOON_LIGHT, dark=BALLOON_DARK,
            shade=(3, 3), glint=ellipse(cx - 8, 16, 4, 7, 0.4), relief=0.6, base=0.35)
    p.flat(ellipse(cx - 5, 11, 2, 3, 0.4), WHITE, height=1.0)


# --------------------------------------------------------------------------
# Rolling pill-bug


def draw_rollbug(p, phase):
    """48 x 48: curled up into a ball of plates; the plates turn once per
    loop (it rolls to the right), the face peeks out between them."""
    turn = 2 * math.pi * phase
    p.shape(ellipse(24, 24, 21, 21), BUG, light=BUG_LIGHT, dark=BUG_DARK, shade=(3, 3),
            glint=ellipse(17, 14, 6, 3, -0.5), relief=0.6, base=0.35)
    cr = p.cr
    cr.save()
    cr.arc(24, 24, 20, 0, 2 * math.pi)
    cr.clip()
    for k in range(5):
        a = turn + k * 2 * math.pi / 5
        x, y = 24 + 26 * math.cos(a), 24 + 26 * math.sin(a)
        p.line_path(lambda cr, x=x, y=y: (cr.new_sub_path(), cr.arc(x, y, 22, 0, 2 * math.pi)),
                    colour=BUG_DARK, width=2.2, height=0.3)
    cr.restore()
    # The face turns with the plates.
    fx, fy = 24 + 10 * math.cos(turn - 0.6), 24 + 10 * math.sin(turn - 0.6)
    p.flat(ellipse(fx, fy, 7, 6), BUG_LIGHT, height=0.7)
    for dx in (-2.5, 2.5):
        ex = fx + dx * math.cos(turn - 0.6 + math.pi / 2)
        ey = fy + dx * math.sin(turn - 0.6 + math.pi / 2)
        p.flat(ellipse(ex, ey, 1.6, 1.6), BLACK, height=0.5)
    p.line_path(lambda cr: (cr.new_sub_path(), cr.arc(24, 24, 21, 0, 2 * math.pi)), width=3.0, height=0.15)


# --------------------------------------------------------------------------
# Suction fan and sponge


def draw_vacuum(p, phase):
    """64 x 64: a brass cowl open to the left on an iron foot; the fan
    blades spin and rings of pulled air run into the mouth."""
    spin = 2 * math.pi * phase
    # Air rings moving towards the mouth.
    for k in range(2):
        t = (phase + k * 0.5) % 1.0
        x = 20 - 18 * (1 - t)
        r = 14 - 8 * t
        p.line_path(lambda cr, x=x, r=r: (cr.move_to(x + 1, 32 - r), cr.curve_to(x - 4, 32 - r / 2, x - 4, 32 + r / 2,
                                                                           x + 1, 32 + r)),
                    colour=mix(PORTAL_LIGHT, WHITE, 0.3), width=2.0, height=0.4)
    # Foot.
    p.shape(polygon([(30, 46), (54, 46), (60, 62), (24, 62)], smooth=0.2), IRON, light=IRON_LIGHT, dark=IRON_DARK,
            shade=(1, 2), relief=0.3, base=0.4)
    # Motor box behind the cowl.
    p.shape(rounded_rect(40, 20, 22, 24, 6), IRON, light=IRON_LIGHT, dark=IRON_DARK, shade=(2, 2),
            glint=rounded_rect(44, 23, 10, 3, 1.5), relief=0.4, base=0.4)
    # The cowl, its mouth to the left.
    p.shape(polygon([(16, 10), (44, 18), (44, 46), (16, 54)], smooth=0.25), BRASS, light=BRASS_LIGHT,
            dark=BRASS_DARK, shade=(2, 2), glint=polygon([(20, 15), (38, 20), (38, 23), (20, 19)]), relief=0.5,
            base=0.4)
    p.shape(ellipse(17, 32, 6, 21), IRON_DARK, relief=0.1, base=0.2, line=2.6)
    # Blades seen from the side: three narrow ellipses turning.
    for k in range(3):
        a = spin + k * 2 * math.pi / 3
        p.flat(ellipse(17, 32 + 15 * math.sin(a), 3, 4 + 2 * abs(math.cos(a))), mix(IRON_LIGHT, WHITE, 0.2),
               height=0.6)
    p.flat(ellipse(17, 32, 2.5, 2.5), BRASS_LIGHT, height=0.8)


def draw_sponge(p, phase):
    """40 x 32: a soft yellow block with holes; it squishes and breathes."""
    s = 1 + 0.05 * math.sin(2 * math.pi * phase)
    w, h = 34 * s, 24 / s
    x0, y0 = 20 - w / 2, 30 - h
    p.shape(rounded_rect(x0, y0, w, h, 6), SPONGE, light=SPONGE_LIGHT, dark=SPONGE_DARK, shade=(2, 2.5),
            glint=rounded_rect(x0 + 4, y0 + 3, w * 0.5, 3, 1.5), relief=0.5, base=0.4)
    for hx, hy, r in ((0.25, 0.45, 2.6), (0.6, 0.35, 2.0), (0.78, 0.7, 2.8), (0.4, 0.75, 1.8), (0.15, 0.8, 1.5)):
        p.flat(ellipse(x0 + hx * w, y0 + hy * h, r * s, r / s), SPONGE_DARK, height=0.2)


# --------------------------------------------------------------------------
# Teleporter


def draw_teleporter(p, opening, phase):
    """64 x 80: an iron pedestal with a brass ring; inside the ring a swirl
    that is closed (opening 0), wide open (1) or between, turning with the
    phase. The position is the frame's middle."""
    # Pedestal.
    p.shape(polygon([(14, 66), (50, 66), (58, 78), (6, 78)], smooth=0.2), IRON, light=IRON_LIGHT, dark=IRON_DARK,
            shade=(1, 2), glint=rounded_rect(16, 68, 20, 2.5, 1), relief=0.3, base=0.4)
    p.shape(rounded_rect(27, 56, 10, 12, 2), IRON, dark=IRON_DARK, shade=(1, 0), relief=0.3, base=0.4, line=2.4)
    # Ring.

    def ring(cr):
        cr.new_sub_path()
        cr.arc(32, 32, 27, 0, 2 * math.pi)
        cr.new_sub_path()
        cr.arc_negative(32, 32, 20, 2 * math.pi, 0)
    p.shape(ring, BRASS, light=BRASS_LIGHT, dark=BRASS_DARK, shade=(2, 2), glint=ellipse(20, 12, 7, 2.5, -0.6),
            relief=0.5, base=0.4)
    # Inside: dark, or the swirl opening out from the middle.
    p.flat(ellipse(32, 32, 20, 20), mix(PORTAL_DARK, BLACK, 0.45), height=0.1)
    if opening > 0:
        r = 19 * opening
        p.flat(ellipse(32, 32, r, r), PORTAL, height=0.3)
        for k in range(3):
            a0 = 2 * math.pi * phase + k * 2 * math.pi / 3

            def arm(cr, a0=a0):
                steps = 14
                for i in range(steps + 1):
                    t = i / steps
                    a = a0 + 2.6 * t
                    x, y = 32 + r * t * math.cos(a), 32 + r * t * math.sin(a)
                    (cr.move_to if i == 0 else cr.line_to)(x, y)
            p.line_path(arm, colour=PORTAL_LIGHT, width=2.4 * opening + 0.5, height=0.5)
        p.flat(ellipse(32, 32, 3 * opening, 3 * opening), WHITE, height=0.6)
    # Studs on the ring.
    for k in range(6):
        a = k * math.pi / 3 + 0.3
        p.flat(ellipse(32 + 23.5 * math.cos(a), 32 + 23.5 * math.sin(a), 1.6, 1.6), BRASS_DARK, height=0.8)


def build(work, save_frames, save_image):
    save_frames(work, "Movers/rail", frames(64, 32, [draw_rail], depth=4))
    save_frames(work, "Movers/hook", frames(48, 64, [lambda p, t=t: draw_hook(p, t) for t in cycle(12)], depth=4))
    save_frames(work, "Movers/bird", frames(64, 48, [lambda p, t=t: draw_bird(p, t) for t in cycle(8)]))
    save_frames(work, "Movers/balloon", frames(48, 96, [lambda p, t=t: draw_balloon(p, t) for t in cycle(16)]))
    save_frames(work, "Movers/rollbug", frames(48, 48, [lambda p, t=t: draw_rollbug(p, t) for t in cycle(10)]))
    save_frames(work, "Movers/vacuum", frames(64, 64, [lambda p, t=t: draw_vacuum(p, t) for t in cycle(8)]))
    save_frames(work, "Movers/sponge", frames(40, 32, [lambda p, t=t: draw_sponge(p, t) for t in cycle(12)], depth=4))
    # (opening, phase) of each frame; the open swirl glows in the dark.
    idle = [(0.15, t) for t in cycle(8)]
    start = [(0.15 + 0.85 * k / 5, k / 12) for k in range(6)]
    middle = [(1.0, t) for t in cycle(8)]
    end = [(1.0 - 0.85 * k / 5, k / 12) for k in range(6)]
    for name, steps in (("idle", idle), ("start", start), ("middle", middle), ("end", end)):
        save_frames(work, "Movers/teleporter_" + name,
                    [both(64, 80, lambda p, o=o, t=t: draw_teleporter(p, o, t)) +
                     (glow_mask(64, 80, ellipse(32, 32, 19 * o + 0.5, 19 * o + 0.5)),) for o, t in steps])
