"""Zubo, the main character, in its three moods, and every motion the game
plays on it. Each frame is a pose: a few numbers (where the body sits, how it
squashes and leans, where the feet and hands are, what the face does) that
`draw_zubo` turns into a picture. Motions are written as functions of time
that return poses, so walk cycles loop and every motion begins and ends in a
pose that joins the motions around it.

Frames are 128 x 128 with Zubo facing right. The game turns frames about
their centre, so the soles are drawn on the bottom row: the object's position
is the frame centre and the feet are 64 units below it.
"""

import math

from artlib import (Painter, capsule, ellipse, hexcol, lerp, mix, polygon, smoothstep)

SIZE = 128
GROUND = 126.0      # bottom of the soles (the outline reaches the last row)
CX = 64.0
BODY_Y = 88.0       # body centre at rest
RX, RY = 27.0, 24.0

MOODS = {
    "happy": dict(base="#FFB02E", light="#FFD873", dark="#E07F17", foot="#C8691A",
                  cheek="#FF7F5C"),
    "scared": dict(base="#A9DCCB", light="#D6F2E8", dark="#72B3A3", foot="#5C9A8C",
                   cheek="#C7E7F0"),
    "angry": dict(base="#E4452E", light="#F5785C", dark="#AE2A1D", foot="#8E2218",
                  cheek="#B9261A"),
}
LEAF = hexcol("#7DBF52")
LEAF_LIGHT = hexcol("#A8DD7C")
LEAF_DARK = hexcol("#568E36")
WHITE = hexcol("#FFFFFF")
PUPIL = hexcol("#2A1D1A")
MOUTH = hexcol("#6B1E2A")
TONGUE = hexcol("#F27383")
SWEAT = hexcol("#9FD8F5")
STEAM = hexcol("#F3EEE8")
MARK = hexcol("#FFD23F")


def rest_pose(mood):
    """The standing pose of a mood; every motion starts from it."""
    pose = dict(x=0.0, y=0.0, sq=0.0, lean=0.0, rot=0.0, jx=0.0, jy=0.0,
                feet=[(-9.0, 0.0, 0.0), (10.0, 0.0, 0.0)],   # x, lift, tilt
                arms=[(0.35, 14.0), (-0.35, 14.0)],            # back arm, front arm: angle from down, length
                fists=False, eyes="open", lid=1.0, look=(1.5, 0.0), mouth="smile", mouth_open=0.55,
                brow=None, leaf=0.0, extras=[], cheeks=True)
    if mood == "scared":
        pose.update(y=4.0, sq=0.08, lean=0.18, eyes="wide", mouth="wavy", mouth_open=0.3,
                    brow="worried", leaf=-1.0, arms=[(2.2, 12.0), (2.55, 12.0)], look=(-1.0, -0.5),
                    cheeks=False, feet=[(-8.0, 0.0, 0.0), (8.0, 0.0, 0.0)])
    elif mood == "angry":
        pose.update(y=1.0, sq=0.03, lean=0.12, eyes="narrow", mouth="teeth", mouth_open=0.5,
                    brow="angry", leaf=0.5, fists=True, arms=[(0.55, 13.0), (-0.2, 13.0)],
                    look=(2.0, 1.0), cheeks=False, feet=[(-11.0, 0.0, 0.0), (11.0, 0.0, 0.0)])
    return pose


def blend(a, b, t):
    """A pose between a and b; names and lists of words switch half way."""
    out = {}
    for key, va in a.items():
        vb = b[key]
        if isinstance(va, float) or isinstance(va, int) and not isinstance(va, bool):
            out[key] = lerp(va, vb, t)
        elif key in ("feet", "arms"):
            out[key] = [tuple(lerp(p, q, t) for p, q in zip(pa, pb)) for pa, pb in zip(va, vb)]
        elif key == "look":
            out[key] = tuple(lerp(p, q, t) for p, q in zip(va, vb))
        else:
            out[key] = vb if t >= 0.5 else va
    return out


# --------------------------------------------------------------------------
# Drawing one pose


def draw_zubo(p, mood, pose, only_head=False):
    colours = {k: hexcol(v) for k, v in MOODS[mood].items()}
    base, light, dark, foot_colour = colours["base"], colours["light"], colours["dark"], colours["foot"]
    cr = p.cr
    sq = pose["sq"]
    rx, ry = RX * (1 + sq), RY * (1 - sq)
    bx = CX + pose["x"] + pose["jx"]
    by = BODY_Y + pose["y"] + pose["jy"] + (RY - ry)   # squashing keeps the bottom of the body in place
    hip = (bx, by + ry)

    cr.save()
    if pose["rot"]:
        cr.translate(bx, by)
        cr.rotate(pose["rot"])
        cr.translate(-bx, -by)

    def body_space():
        cr.translate(hip[0], hip[1])
        cr.rotate(pose["lean"])
        cr.translate(0, -ry)

    def to_world(lx, ly):
        c, s = math.cos(pose["lean"]), math.sin(pose["lean"])
        y = ly - ry
        return hip[0] + lx * c - y * s, hip[1] + lx * s + y * c

    if not only_head:
        # Legs and feet, the far foot first.
        for i, (fx, lift, tilt) in enumerate(pose["feet"]):
            hx, hy = to_world(-9.0 if i == 0 else 9.0, ry - 5)
            fxw = CX + pose["jx"] + fx
            fyw = GROUND - 4.5 - lift + pose["jy"]
            leg = capsule(hx, hy, fxw, fyw - 2, 5.0)
            p.shape(leg, foot_colour, dark=mix(foot_colour, PUPIL, 0.25), shade=(1.5, 1.5), relief=0.3, base=0.25)
            foot = ellipse(fxw + 3.0, fyw, 9.0, 5.2, tilt)
            p.shape(foot, foot_colour, light=mix(foot_colour, WHITE, 0.3), dark=mix(foot_colour, PUPIL, 0.3),
                    shade=(1.5, 2.0), glint=ellipse(fxw + 1.0, fyw - 2.0, 4.0, 1.5), relief=0.35, base=0.3)
        # The far arm, behind the body.
        draw_arm(p, pose, to_world, -rx + 7, 9.0, pose["arms"][0], mix(base, dark, 0.6), dark, far=True)

    # Body.
    cr.save()
    body_space()
    body = ellipse(0, 0, rx, ry)
    p.shape(body, base, light=light, dark=dark, shade=(4.0, 5.0),
            glint=ellipse(-rx * 0.42, -ry * 0.5, rx * 0.28, ry * 0.2, -0.5), relief=0.7, base=0.3)
    # The leaf on top.
    draw_leaf(p, pose, ry)
    # The face.
    draw_face(p, mood, pose, rx, ry, colours)
    cr.restore()

    if not only_head:
        draw_arm(p, pose, to_world, rx - 13, 19.0, pose["arms"][1], base, dark, far=False)
    cr.restore()

    if not only_head:
        draw_extras(p, mood, pose, bx, by, rx, ry)


def draw_arm(p, pose, to_world, lx, ly, arm, colour, dark, far):
    angle, length = arm
    sx, sy = to_world(lx, ly)
    a = angle + pose["lean"]
    hx, hy = sx + math.sin(a) * length, sy + math.cos(a) * length
    limb = capsule(sx, sy, hx, hy, 4.2)
    p.shape(limb, colour, dark=dark, shade=(1.2, 1.2), relief=0.3, base=0.35 if not far else 0.2)
    r = 5.8 if pose["fists"] else 5.0
    hand = ellipse(hx, hy, r, r * 0.92)
    p.shape(hand, colour, light=mix(colour, WHITE, 0.35), dark=dark, shade=(1.5, 1.8),
            glint=ellipse(hx - 1.5, hy - 1.8, 1.8, 1.2), relief=0.35, base=0.4 if not far else 0.25)
    if pose["fists"] and not far:
        # Knuckle marks.
        p.line_path(lambda cr: (cr.move_to(hx + 0.5, hy - 2.5), cr.line_to(hx + 2.5, hy - 0.5)), width=1.4)


def draw_leaf(p, pose, ry):
    cr = p.cr
    cr.save()
    cr.translate(1.0, -ry + 2.0)
    cr.rotate(0.15 + pose["leaf"] * 0.6)
    stem = capsule(0, 0, 0, -7, 1.6)
    p.shape(stem, LEAF_DARK, relief=0.2, base=0.5, line=2.2)
    cr.translate(0, -7)
    cr.rotate(0.7)
    leaf = polygon([(0, 0), (5, -3.5), (11, -1.5), (15, 0), (11, 2.5), (5, 3)], smooth=0.9)
    p.shape(leaf, LEAF, light=LEAF_LIGHT, dark=LEAF_DARK, shade=(1.0, 1.5),
            glint=ellipse(6, -1.2, 3.0, 1.0), relief=0.3, base=0.5, line=2.6)
    p.line_path(lambda cr: (cr.move_to(2, 0), cr.line_to(11, 0.2)), colour=LEAF_DARK, width=1.2)
    cr.restore()


def draw_face(p, mood, pose, rx, ry, colours):
    sq = pose["sq"]
    ex = [2.0 * (1 + sq), 16.0 * (1 + sq)]
    ey = -6.0 * (1 - sq)
    look = pose["look"]
    eyes = pose["eyes"]
    # Cheeks under the eyes.
    if pose["cheeks"]:
        for x in ex:
            p.flat(ellipse(x - 1 + 2.0, ey + 11.5, 4.2, 2.4), colours["cheek"])
    for i, x in enumerate(ex):
        size = 0.9 if i == 0 else 1.0    # the far eye a little smaller
        if eyes == "closed" or pose["lid"] < 0.15:
            if mood == "angry":
                p.line_path(lambda cr, x=x: (cr.move_to(x - 6, ey - 1 + (2 if i == 0 else -2)),
                                             cr.line_to(x + 6, ey + 1 + (-2 if i == 0 else 2))), width=3.0, height=0.2)
            else:
                p.line_path(lambda cr, x=x: (cr.move_to(x - 6 * size, ey + 1),
                                             cr.curve_to(x - 3, ey + 4, x + 3, ey + 4, x + 6 * size, ey + 1)),
                            width=3.0, height=0.2)
            continue
        if eyes == "happy":
            p.line_path(lambda cr, x=x: (cr.move_to(x - 6 * size, ey + 2),
                                         cr.curve_to(x - 3, ey - 4, x + 3, ey - 4, x + 6 * size, ey + 2)),
                        width=3.2, height=0.2)
            continue
        erx, ery, pr = 6.8 * size, 9.2 * size, 3.9 * size
        if eyes == "wide":
            erx, ery, pr = 8.0 * size, 10.5 * size, 2.2 * size
        elif eyes == "narrow":
            erx, ery, pr = 7.0 * size, 7.5 * size, 3.0 * size
        if eyes == "dizzy":
            eye = ellipse(x, ey, erx, ery)
            p.shape(eye, WHITE, relief=0.2, base=0.75, line=2.6)
            p.line_path(lambda cr, x=x: (cr.move_to(x - 3.5, ey - 3.5), cr.line_to(x + 3.5, ey + 3.5),
                                         cr.move_to(x + 3.5, ey - 3.5), cr.line_to(x - 3.5, ey + 3.5)),
                        width=2.4, height=0.4)
            continue
        open_ = pose["lid"]
        eye = ellipse(x, ey + ery * (1 - open_) * 0.5, erx, ery * max(open_, 0.15))
        p.shape(eye, WHITE, relief=0.25, base=0.75, line=2.6)
        px = x + look[0] * (1.6 if eyes == "wide" else 1.0)
        py = ey + look[1] + ery * (1 - open_) * 0.5
        pupil = ellipse(px, py, pr, pr * 1.12 * max(open_, 0.3))
        p.flat(pupil, PUPIL, height=0.8)
        if pr > 2.5:
            p.flat(ellipse(px - pr * 0.35, py - pr * 0.4, pr * 0.33, pr * 0.33), WHITE, height=0.9)
        if eyes == "narrow":
            # The lid comes down to the nose: a slanting cut of body colour.
            inner = 1 if i == 0 else -1   # the inner corner is towards the other eye
            top = ey - ery - 2
            left_y = ey - ery * 0.1 + (2.5 if inner < 0 else -1.0)
            right_y = ey - ery * 0.1 + (2.5 if inner > 0 else -1.0)
            lid = polygon([(x - erx - 2, top), (x + erx + 2, top), (x + erx + 2, right_y), (x - erx - 2, left_y)])
            p.flat(lid, colours["base"], height=0.9)
            p.line_path(lambda cr, x=x: (cr.move_to(x - erx - 0.5, left_y), cr.line_to(x + erx + 0.5, right_y)),
                        width=3.0, height=0.5)
    # Brows.
    brow = pose["brow"]
    if brow == "worried":
        for i, x in enumerate(ex):
            inner = 4.0 if i == 0 else -4.0
            p.line_path(lambda cr, x=x, inner=inner: (cr.move_to(x - inner, ey - 13), cr.line_to(x + inner, ey - 17.5)),
                        width=2.8, height=0.55)
    elif brow == "angry":
        for i, x in enumerate(ex):
            inner = 5.5 if i == 0 else -5.5
            p.line_path(lambda cr, x=x, inner=inner: (cr.move_to(x - inner, ey - 13.5), cr.line_to(x + inner, ey - 7.5)),
                        width=4.0, height=0.55)
    # Mouth.
    mx, my = 8.5 * (1 + sq), 6.5 * (1 - sq)
    kind, amount = pose["mouth"], pose["mouth_open"]
    if kind == "smile":
        w = 11.0 + 2 * amount
        depth = 3.0 + 9.0 * amount
        outer = lambda cr: (cr.move_to(mx - w, my - 1), cr.curve_to(mx - w * 0.5, my, mx + w * 0.5, my, mx + w, my - 2),
                            cr.curve_to(mx + w * 0.8, my + depth, mx - w * 0.8, my + depth, mx - w, my - 1),
                            cr.close_path())
        p.shape(outer, MOUTH, relief=0.0, base=0.12, line=2.8)
        if amount > 0.3:
            tongue = ellipse(mx + 1, my + depth * 0.62, w * 0.45, depth * 0.26)
            p.flat(tongue, TONGUE, height=0.2)
            p.line_path(outer, width=2.8, height=None)
    elif kind == "chomp":
        # Wide open for a bite, or shut with full cheeks.
        if amount > 0.1:
            h = 2 + 14 * amount
            outer = ellipse(mx + 1, my + 1, 11 + 3 * amount, h * 0.6)
            p.shape(outer, MOUTH, relief=0.0, base=0.1, line=2.8)
            p.flat(ellipse(mx + 1, my + 1 + h * 0.3, 6, h * 0.18), TONGUE, height=0.15)
        else:
            p.line_path(lambda cr: (cr.move_to(mx - 9, my + 1), cr.curve_to(mx - 4, my + 5, mx + 4, my + 5, mx + 11, my)),
                        width=3.0, height=0.2)
    elif kind == "wavy":
        h = 2.5 + 5 * amount
        outer = lambda cr: (cr.move_to(mx - 8, my + 2), cr.curve_to(mx - 4, my - h, mx + 4, my - h, mx + 8, my + 2),
                            cr.curve_to(mx + 4, my + h * 0.6, mx - 4, my + h * 0.6, mx - 8, my + 2), cr.close_path())
        p.shape(outer, MOUTH, relief=0.0, base=0.12, line=2.6)
        # A row of chattering teeth.
        p.flat(lambda cr: (cr.rectangle(mx - 5, my - h * 0.45, 10, 2.2)), WHITE, height=0.3)
        p.line_path(outer, width=2.6)
    elif kind == "o":
        r = 3 + 5 * amount
        p.shape(ellipse(mx, my + 2, r * 0.8, r), MOUTH, relief=0.0, base=0.12, line=2.6)
    elif kind == "teeth":
        w, h = 11.0, 4.5 + 5 * amount
        outer = lambda cr: (cr.move_to(mx - w, my + 2), cr.curve_to(mx - w * 0.5, my - 2.5, mx + w * 0.5, my - 2.5, mx + w, my + 2),
                            cr.line_to(mx + w * 0.9, my + h), cr.curve_to(mx + w * 0.4, my + h - 2.5, mx - w * 0.4, my + h - 2.5,
                                                                          mx - w * 0.9, my + h), cr.close_path())
        p.shape(outer, WHITE, relief=0.1, base=0.35, line=2.8)
        p.line_path(lambda cr: (cr.move_to(mx - w * 0.92, my + h * 0.55), cr.line_to(mx + w * 0.92, my + h * 0.55),
                                cr.move_to(mx - 3.5, my - 0.5), cr.line_to(mx - 3.5, my + h),
                                cr.move_to(mx + 3.5, my - 0.5), cr.line_to(mx + 3.5, my + h)), width=1.5)
        p.line_path(outer, width=2.8)


def draw_extras(p, mood, pose, bx, by, rx, ry):
    cr = p.cr
    for extra in pose["extras"]:
        kind = extra[0]
        if kind == "sweat":
            _, t = extra
            x, y = bx - rx * 0.55, by - ry * 0.75 + t * 8
            drop = lambda cr, x=x, y=y: (cr.move_to(x, y - 6), cr.curve_to(x + 5, y, x + 4, y + 5, x, y + 5),
                                         cr.curve_to(x - 4, y + 5, x - 5, y, x, y - 6), cr.close_path())
            p.shape(drop, SWEAT, light=WHITE, shade=(1, 1), glint=ellipse(x - 1, y + 1, 1.2, 2), relief=0.3,
                    base=0.4, line=2.2)
        elif kind == "steam":
            _, t = extra
            if t < 1.0:
                for side in (-1, 1):
                    x = bx + side * (rx * 0.45 + t * 7)
                    y = by - ry - 2 - t * 12
                    r = 2.5 + 3.0 * t
                    puff = lambda cr, x=x, y=y, r=r, side=side: (
                        cr.new_sub_path(), cr.arc(x, y, r, 0, 2 * math.pi),
                        cr.new_sub_path(), cr.arc(x + side * r * 0.9, y - r * 0.5, r * 0.8, 0, 2 * math.pi),
                        cr.new_sub_path(), cr.arc(x - side * r * 0.3, y - r * 0.9, r * 0.7, 0, 2 * math.pi))
                    p.shape(puff, STEAM, relief=0.2, base=0.5, line=1.6, under=True)
        elif kind == "bang":
            _, t = extra
            x, y = bx + 18, by - ry - 22 - 4 * t
            s = 0.6 + 0.4 * t
            cr.save()
            cr.translate(x, y)
            cr.scale(s, s)
            bar = polygon([(-4, -16), (4, -16), (2, 2), (-2, 2)], smooth=0.3)
            p.shape(bar, MARK, relief=0.3, base=0.6, line=3.0)
            p.shape(ellipse(0, 8, 3.5, 3.5), MARK, relief=0.3, base=0.6, line=3.0)
            cr.restore()
        elif kind == "stars":
            _, t = extra
            for k in range(3):
                a = t * 2 * math.pi + k * 2 * math.pi / 3
                x, y = bx + math.cos(a) * 20, by - ry - 6 + math.sin(a) * 5
                pts = []
                for j in range(10):
                    r = 5.0 if j % 2 == 0 else 2.2
                    b = j * math.pi / 5 - math.pi / 2
                    pts.append((x + math.cos(b) * r, y + math.sin(b) * r))
                p.shape(polygon(pts), MARK, relief=0.3, base=0.6, line=2.0)
        elif kind == "shake":
            _, t = extra
            for side in (-1, 1):
                x = bx + side * (rx + 7)
                p.line_path(lambda cr, x=x, side=side: (cr.move_to(x, by - 10), cr.line_to(x + side * 3, by - 6),
                                                        cr.move_to(x + side * 1, by + 2), cr.line_to(x + side * 4, by + 6)),
                            width=2.2)


# --------------------------------------------------------------------------
# Motions: each returns the list of poses, one per frame.


def shake(mood, i, amount=1.0):
    """The scared mood trembles: a small jitter that never repeats twice in a row."""
    if mood != "scared":
        return 0.0, 0.0
    pattern = [(1, 0), (-1, 0.5), (0.5, -0.5), (-0.5, 0), (1, 0.5), (-1, -0.5), (0, 0), (0.5, 0.5)]
    dx, dy = pattern[i % len(pattern)]
    return dx * amount, dy * amount * 0.5


def walk(mood):
    frames = {"happy": 16, "scared": 16, "angry": 12}[mood]
    out = []
    for i in range(frames):
        t = i / frames
        ph = 2 * math.pi * t
        pose = rest_pose(mood)
        if mood == "happy":
            stride, liftmax = 10.0, 7.0
            s = math.sin(ph)
            bounce = abs(math.sin(ph))
            pose.update(y=-6.0 * bounce + 1.0, sq=0.07 * (1 - bounce) - 0.05 * bounce, lean=0.06,
                        leaf=-0.5 * math.cos(2 * ph))
            pose["feet"] = [(-1 + stride * math.cos(ph), liftmax * max(0.0, math.sin(ph)), 0.15 * math.sin(ph)),
                            (1 - stride * math.cos(ph), liftmax * max(0.0, -math.sin(ph)), -0.15 * math.sin(ph))]
            swing = 0.7 * math.cos(ph)
            pose["arms"] = [(0.2 - swing, 14.0), (-0.2 + swing, 14.0)]
            pose["look"] = (1.5, -0.5 * bounce)
            pose["mouth_open"] = 0.6 + 0.2 * bounce
        elif mood == "scared":
            stride, liftmax = 5.0, 3.5
            # Quick shuffling steps, two to a cycle of each foot.
            pose.update(y=4.0 - 1.5 * abs(math.sin(2 * ph)), lean=0.2)
            pose["feet"] = [(-1 + stride * math.cos(ph), liftmax * max(0.0, math.sin(ph)), 0.0),
                            (3 - stride * math.cos(ph), liftmax * max(0.0, -math.sin(ph)), 0.0)]
            pose["arms"] = [(2.2 + 0.12 * math.sin(2 * ph), 12.0), (2.55 + 0.12 * math.sin(2 * ph + 1), 12.0)]
            pose["look"] = (-1.5 if (i // 4) % 2 == 0 else 1.5, -0.5)
            pose["mouth_open"] = 0.2 + 0.2 * ((i // 2) % 2)
            pose["jx"], pose["jy"] = shake(mood, i, 1.2)
            pose["extras"] = [("sweat", (t * 2) % 1.0)] if True else []
            pose["leaf"] = -1.0 + 0.15 * math.sin(4 * ph)
        else:
            stride, liftmax = 13.0, 9.0
            s = math.sin(ph)
            # Down hard on each foot, up as it swings.
            down = max(0.0, 1 - abs(math.sin(ph)) * 3)
            pose.update(y=1.0 + 3.0 * down - 2.5 * abs(math.sin(ph)), sq=0.03 + 0.1 * down, lean=0.16)
            pose["feet"] = [(-1 + stride * math.cos(ph), liftmax * max(0.0, math.sin(ph)) ** 1.5, 0.25 * max(0, math.sin(ph))),
                            (1 - stride * math.cos(ph), liftmax * max(0.0, -math.sin(ph)) ** 1.5, 0.25 * max(0, -math.sin(ph)))]
            swing = 0.8 * math.cos(ph)
            pose["arms"] = [(0.5 - swing, 13.0), (0.3 + swing, 13.0)]
            pose["mouth_open"] = 0.3 + 0.4 * down
            step = (i % (frames // 2)) / (frames // 2)
            pose["extras"] = [("steam", step)] if step < 0.85 else []
            pose["leaf"] = 0.5 + 0.3 * down
        out.append(pose)
    return out


def stand(mood, blink=False):
    frames = 24
    out = []
    for i in range(frames):
        t = i / frames
        breath = math.sin(2 * math.pi * t)
        pose = rest_pose(mood)
        pose["sq"] += 0.03 * breath
        pose["arms"] = [(a + 0.06 * breath, l) for a, l in pose["arms"]]
        pose["leaf"] += 0.2 * math.sin(2 * math.pi * t - 0.8)
        if mood == "scared":
            pose["jx"], pose["jy"] = shake(mood, i, 1.0)
            pose["look"] = (-2.0, -0.5) if (i // 6) % 2 == 0 else (2.0, 0.0)
            pose["extras"] = [("sweat", t)] + ([("shake", t)] if (i // 3) % 2 == 0 else [])
        elif mood == "angry":
            pose["sq"] += 0.02 * breath
            pose["mouth_open"] = 0.4 + 0.2 * max(0.0, breath)
            if blink:
                # The angry variant huffs steam instead of blinking.
                pose["extras"] = [("steam", t * 1.4)] if t < 0.7 else []
        if blink and mood != "angry":
            lid = {10: 0.5, 11: 0.0, 12: 0.0, 13: 0.5}.get(i, 1.0)
            pose["lid"] = lid
        out.append(pose)
    return out


def rise(mood):
    """Getting up after landing: from a squashed crouch into the walk."""
    frames = 8
    crouch = rest_pose(mood)
    crouch.update(y=7.0, sq=0.22, lean=0.0, eyes="closed" if mood != "scared" else "wide")
    crouch["arms"] = [(1.3, 12.0), (-1.3, 12.0)]
    crouch["feet"] = [(-14.0, 0.0, 0.0), (14.0, 0.0, 0.0)]
    crouch["mouth_open"] = 0.1
    target = walk(mood)[0]
    out = []
    for i in range(frames):
        t = i / (frames - 1)
        # Overshoot: a small stretch before settling.
        pose = blend(crouch, target, smoothstep(t))
        pose["sq"] -= 0.12 * math.sin(math.pi * t) * (1 - t)
        pose["y"] -= 4.0 * math.sin(math.pi * t) * (1 - t * 0.5)
        pose["jx"], pose["jy"] = shake(mood, i)
        out.append(pose)
    out[-1] = target
    return out


def knock(mood):
    """Knocked over: a backward tumble with stars, ending on its feet."""
    frames = 12
    start = rest_pose(mood)
    out = []
    for i in range(frames):
        t = i / frames
        pose = rest_pose(mood)
        spin = smoothstep(min(1.0, t / 0.75))
        pose["rot"] = -2 * math.pi * spin
        pose["y"] = -16.0 * math.sin(math.pi * min(1.0, t / 0.75))
        pose["sq"] = -0.08 * math.sin(math.pi * min(1.0, t / 0.75))
        pose["eyes"] = "dizzy"
        pose["mouth"] = "o"
        pose["mouth_open"] = 0.6
        pose["brow"] = None
        pose["feet"] = [(-12.0, 6.0 * math.sin(math.pi * min(1.0, t / 0.75)), 0.3), (12.0, 8.0 * math.sin(math.pi * min(1.0, t / 0.75)), -0.3)]
        pose["arms"] = [(2.4, 14.0), (-2.4, 14.0)]
        pose["extras"] = [("stars", t * 1.5)]
        if t > 0.75:
            settle = (t - 0.75) / 0.25
            pose = blend(pose, start, smoothstep(settle))
            pose["extras"] = [("stars", t * 1.5)]
        out.append(pose)
    return out


def jump_begin(mood):
    """The wind-up before a leap; the last frame is held."""
    frames = 6
    start = walk(mood)[0]
    crouch = rest_pose(mood)
    crouch.update(y=6.0, sq=0.2, lean=0.25)
    crouch["arms"] = [(-1.4, 13.0), (-1.7, 13.0)]
    crouch["feet"] = [(-10.0, 0.0, 0.0), (12.0, 0.0, 0.0)]
    crouch["look"] = (2.5, -2.0)
    if mood == "happy":
        crouch["mouth_open"] = 0.9
    out = []
    for i in range(frames):
        pose = blend(start, crouch, smoothstep(i / (frames - 1)))
        pose["jx"], pose["jy"] = shake(mood, i)
        out.append(pose)
    return out


def jump_end(mood):
    """The leap itself: stretched upwards, legs tucked, then back to rest."""
    frames = 8
    crouch = jump_begin(mood)[-1]
    leap = rest_pose(mood)
    leap.update(y=-20.0, sq=-0.14, lean=0.2)
    leap["arms"] = [(2.6, 14.0), (2.3, 14.0)]
    leap["feet"] = [(-10.0, 19.0, -0.3), (6.0, 23.0, -0.4)]
    leap["look"] = (2.5, -2.5)
    if mood == "happy":
        leap["eyes"] = "happy"
        leap["mouth_open"] = 1.0
    elif mood == "scared":
        leap["mouth"] = "o"
        leap["mouth_open"] = 0.8
    end = rest_pose(mood)
    out = []
    for i in range(frames):
        t = i / (frames - 1)
        if t < 0.4:
            pose = blend(crouch, leap, smoothstep(t / 0.4))
        else:
            pose = blend(leap, end, smoothstep((t - 0.4) / 0.6))
        pose["jx"], pose["jy"] = shake(mood, i)
        out.append(pose)
    out[-1] = end
    return out


def alert(mood):
    """Woken by an alert: a startled hop with a mark, then ready to walk."""
    frames = 10
    start = rest_pose(mood)
    target = walk(mood)[0]
    out = []
    for i in range(frames):
        t = i / (frames - 1)
        hop = math.sin(math.pi * min(1.0, t / 0.6))
        pose = blend(start, target, smoothstep(t))
        pose["y"] -= 10.0 * hop
        pose["feet"] = [(fx, lift + 8.0 * hop, tilt) for fx, lift, tilt in pose["feet"]]
        pose["sq"] -= 0.1 * hop
        pose["lid"] = 1.0
        pose["eyes"] = "wide" if t < 0.7 else target["eyes"]
        pose["look"] = (2.5, -1.0) if t < 0.7 else target["look"]
        pose["arms"] = [(a + 1.2 * hop * (1 if k else -1) * -1, l) for k, (a, l) in enumerate(pose["arms"])]
        pose["jx"], pose["jy"] = shake(mood, i)
        if t < 0.85:
            pose["extras"] = [("bang", min(1.0, t / 0.3))]
        else:
            pose["extras"] = []
        out.append(pose)
    out[-1] = target
    return out


def eat(mood):
    """A bite: a crouch (frames 0-1), a lunge that throws the body forward and
    up with the mouth wide open (2-6), the jaws snapping shut out there
    (7-9), then back to where the walk starts, chewing (10-13). The game catches the
    food that the body touches after frame 5, and it looks for food up to 80
    units ahead of Zubo's middle, so the lunge reaches that far, and up and
    down, in the frames where the bite counts."""
    frames = 14
    start = walk(mood)[0]
    crouch = dict(start)
    crouch.update(x=-3.0, y=start["y"] + 4.0, sq=start["sq"] + 0.12, lean=start["lean"] - 0.05,
                  mouth="chomp", mouth_open=0.4, extras=[])
    crouch["arms"] = [(-0.6, 13.0), (-0.4, 13.0)]
    crouch["eyes"] = "wide" if mood == "scared" else ("narrow" if mood == "angry" else "open")
    crouch["look"] = (3.0, -1.0)
    # A hop forward at the food: the body springs up and out, the feet leave
    # the ground with it and tuck under (legs keep their length, no stilts),
    # the arms reach for the food.
    lunge = dict(crouch)
    lunge.update(x=23.0, y=-17.0, sq=-0.05, lean=0.32, mouth_open=1.0)
    lunge["arms"] = [(1.45, 17.0), (1.7, 18.0)]
    lunge["feet"] = [(12.0, 12.0, 0.35), (30.0, 16.0, -0.25)]
    lunge["look"] = (3.0, -1.5)
    snap = dict(lunge)
    snap.update(mouth_open=0.0, eyes="closed", sq=0.02)
    out = []
    for i in range(frames):
        if i == 0:
            pose = blend(start, crouch, 0.6)
        elif i == 1:
            pose = dict(crouch)
        elif i < 5:
            pose = blend(crouch, lunge, smoothstep((i - 1) / 3))
        elif i < 7:
            pose = dict(lunge)
        elif i < 10:
            pose = dict(snap)
        else:
            t = (i - 9) / 4
            pose = blend(snap, start, smoothstep(t))
            pose["mouth"] = "chomp"
            pose["mouth_open"] = 0.0
            pose["sq"] += 0.04 * math.sin(math.pi * 2 * t * 1.5) * (1 - t)
            pose["eyes"] = "happy" if mood == "happy" else start["eyes"]
            if i == frames - 1:
                pose = dict(start)
        pose["extras"] = []
        pose["jx"], pose["jy"] = shake(mood, i)
        out.append(pose)
    return out


MOTIONS = [
    # motion name, [(entry name, archive name, poses function, MinFreq, MaxFreq)]
    ("standing", [("breathe", "stand", lambda m: stand(m), 1, 1),
                  ("blink", "stand_blink", lambda m: stand(m, blink=True), 2, 4)]),
    ("walking", [("walk", "walk", walk, 1, 1)]),
    ("rise", [("rise", "rise", rise, 1, 1)]),
    ("knock", [("knock", "knock", knock, 1, 1)]),
    ("jump_begin", [("jump_begin", "jump_begin", jump_begin, 1, 1)]),
    ("jump_end", [("jump_end", "jump_end", jump_end, 1, 1)]),
    ("alert", [("alert", "alert", alert, 1, 1)]),
    ("eat", [("eat", "eat", eat, 1, 1)]),
]


def render(mood, pose, mode):
    p = Painter(SIZE, SIZE, mode)
    draw_zubo(p, mood, pose)
    return p


def render_head(mood, size, mode="colour"):
    """The head alone for the control panel: body and face, no limbs."""
    p = Painter(size, size, mode)
    scale = size / 64.0
    p.cr.scale(scale, scale)
    p.cr.translate(32 - CX, 36 - BODY_Y)
    pose = rest_pose(mood)
    pose.update(lean=0.0, y=0.0, sq=0.0, jx=0.0, jy=0.0, extras=[])
    if mood == "scared":
        pose["look"] = (-1.5, -0.5)
    draw_zubo(p, mood, pose, only_head=True)
    return p


# --------------------------------------------------------------------------
# The head on the control panel: one loop per mood (breathing, a blink) and
# a short change from happy into scared or angry that ends on the new face.

HEAD_SIZE = 64


def head_frame(mood, lid=1.0, squash=0.0, look=None):
    p = Painter(HEAD_SIZE, HEAD_SIZE, "colour")
    scale = HEAD_SIZE / 64.0
    p.cr.scale(scale, scale)
    p.cr.translate(32 - CX, 36 - BODY_Y)
    pose = rest_pose(mood)
    pose.update(lean=0.0, y=0.0, sq=squash, jx=0.0, jy=0.0, extras=[], lid=lid)
    if look is not None:
        pose["look"] = look
    elif mood == "scared":
        pose["look"] = (-1.5, -0.5)
    draw_zubo(p, mood, pose, only_head=True)
    return p.rgba()


def head_loop(mood):
    frames = []
    for i in range(24):
        breath = 0.02 * math.sin(2 * math.pi * i / 24)
        lid = {14: 0.5, 15: 0.0, 16: 0.0, 17: 0.5}.get(i, 1.0) if mood != "angry" else 1.0
        look = None
        if mood == "scared":
            look = (-2.0, -0.5) if (i // 6) % 2 == 0 else (2.0, 0.0)
        frames.append(head_frame(mood, lid=lid, squash=breath, look=look))
    return frames


def head_change(mood):
    import numpy as np
    frames = []
    n = 8
    for i in range(n):
        t = i / (n - 1)
        bump = 0.05 * math.sin(math.pi * t)
        a = head_frame("happy", squash=bump).astype(np.float64)
        b = head_frame(mood, squash=bump).astype(np.float64)
        mixed = a * (1 - t) + b * t
        frames.append(np.clip(np.rint(mixed), 0, 255).astype(np.uint8))
    return frames
