"""Puffbot, the robot walker: a tin box on two stubby legs with a chimney that
puffs, one big eye and a boxing glove on a spring that thwacks whatever it
runs into. Frames are 128 x 128, facing right, soles on the bottom row (the
object's position is the frame centre, the feet 64 units below it).
"""

import math

from artlib import Painter, capsule, ellipse, hexcol, lerp, mix, polygon, rounded_rect, smoothstep

SIZE = 128
GROUND = 126.0
CX = 64.0
BASE = hexcol("#3E9CC4")
LIGHT = hexcol("#7CC8E4")
DARK = hexcol("#2A6E8E")
METAL = hexcol("#9AA3AD")
METAL_DARK = hexcol("#6B737C")
COPPER = hexcol("#D98A3D")
COPPER_DARK = hexcol("#A9612A")
GLOVE = hexcol("#B457C8")
GLOVE_LIGHT = hexcol("#D58BE3")
GLOVE_DARK = hexcol("#83369A")
EYE = hexcol("#FFE36B")
EYE_DARK = hexcol("#E0A92E")
PUPIL = hexcol("#2A1D1A")
SMOKE = hexcol("#E9E6E1")
MARK = hexcol("#FFD23F")
WHITE = hexcol("#FFFFFF")


def rest():
    return dict(x=0.0, y=0.0, sq=0.0, lean=0.0, rot=0.0, jx=0.0, jy=0.0,
                feet=[(-10.0, 0.0), (10.0, 0.0)], punch=0.0, wind=0.0, eye=1.0, look=1.5,
                smoke=0.0, extras=[])


def blend(a, b, t):
    out = {}
    for k, va in a.items():
        vb = b[k]
        if k == "feet":
            out[k] = [(lerp(p[0], q[0], t), lerp(p[1], q[1], t)) for p, q in zip(va, vb)]
        elif isinstance(va, float):
            out[k] = lerp(va, vb, t)
        else:
            out[k] = vb if t >= 0.5 else va
    return out


def draw(p, pose):
    cr = p.cr
    sq = pose["sq"]
    w, h = 46.0 * (1 + sq), 44.0 * (1 - sq)
    bx = CX + pose["x"] + pose["jx"]
    bottom = GROUND - 15.0 + pose["y"] + pose["jy"]
    cr.save()
    if pose["rot"]:
        cr.translate(bx, bottom - h / 2)
        cr.rotate(pose["rot"])
        cr.translate(-bx, -(bottom - h / 2))
    # Legs: short pistons with flat feet.
    for i, (fx, lift) in enumerate(pose["feet"]):
        hx = bx + (-10 if i == 0 else 10)
        fxw = CX + pose["jx"] + fx
        fy = GROUND - 3.5 - lift + pose["jy"]
        p.shape(capsule(hx, bottom - 4, fxw, fy - 3, 4.0), METAL if i else METAL_DARK, dark=METAL_DARK,
                shade=(1, 1), relief=0.3, base=0.2)
        p.shape(rounded_rect(fxw - 9, fy - 4, 20, 8, 3.5), DARK if i == 0 else BASE, dark=DARK, shade=(1.5, 1.5),
                relief=0.3, base=0.3)
    cr.save()
    cr.translate(bx, bottom)
    cr.rotate(pose["lean"])
    # Chimney.
    p.shape(rounded_rect(-14, -h - 14, 10, 17, 2.5), COPPER, light=mix(COPPER, WHITE, 0.35), dark=COPPER_DARK,
            shade=(2, 0), glint=rounded_rect(-12.5, -h - 12, 2.5, 10, 1), relief=0.4, base=0.3)
    p.shape(rounded_rect(-16, -h - 17, 14, 5, 2), COPPER_DARK, relief=0.3, base=0.35)
    # Antenna with a light.
    p.line_path(lambda cr: (cr.move_to(10, -h + 1), cr.line_to(13, -h - 10)), width=2.4, height=0.4)
    p.shape(ellipse(13, -h - 12, 3.2, 3.2), MARK if pose["eye"] > 1.2 else COPPER, relief=0.3, base=0.5, line=2.2)
    # Body.
    body = rounded_rect(-w / 2, -h, w, h, 11)
    p.shape(body, BASE, light=LIGHT, dark=DARK, shade=(4, 4.5), glint=rounded_rect(-w / 2 + 5, -h + 5, 8, h * 0.45, 4),
            relief=0.6, base=0.3)
    # Belt of rivets.
    p.shape(rounded_rect(-w / 2 + 2, -14, w - 4, 7, 3), METAL, dark=METAL_DARK, shade=(1, 1.5), relief=0.2, base=0.5,
            line=2.4)
    for k in range(4):
        rx = -w / 2 + 9 + k * (w - 18) / 3
        p.flat(ellipse(rx, -10.5, 1.5, 1.5), METAL_DARK, height=0.6)
    # The eye: a round lens with a slit pupil.
    ex, ey = 9.0, -h + 17
    r = 10.5 * (1.15 if pose["eye"] > 1.2 else 1.0)
    p.shape(ellipse(ex, ey, r + 3, r + 3), METAL, dark=METAL_DARK, shade=(1.5, 1.5), relief=0.3, base=0.5)
    open_ = min(pose["eye"], 1.0)
    if open_ > 0.1:
        p.shape(ellipse(ex, ey, r, r * open_), EYE, light=WHITE, dark=EYE_DARK, shade=(1.5, 2),
                glint=ellipse(ex - 3, ey - 4 * open_, 2.5, 1.8 * open_), relief=0.3, base=0.7, line=2.2)
        p.flat(rounded_rect(ex + pose["look"] - 2.2, ey - r * 0.6 * open_, 4.4, r * 1.2 * open_, 2), PUPIL, height=0.85)
    else:
        p.line_path(lambda cr: (cr.move_to(ex - r, ey), cr.line_to(ex + r, ey)), width=3, height=0.4)
    # Mouth grille.
    for k in range(3):
        gx = 1.0 + k * 5.5
        p.line_path(lambda cr, gx=gx: (cr.move_to(gx, -22), cr.line_to(gx, -17.5)), width=2.0, height=0.2)
    # The spring arm and the glove.
    reach = 6 + 15 * pose["punch"] - 6 * pose["wind"]
    sx, sy = w / 2 - 6, -20.0
    coils = 6
    if reach > 2:
        def spring(cr):
            cr.move_to(sx, sy)
            for k in range(coils * 2 + 1):
                cr.line_to(sx + reach * k / (coils * 2), sy + (-4 if k % 2 else 4))
        p.line_path(spring, colour=METAL_DARK, width=5.5, height=0.4)
        p.line_path(spring, colour=METAL, width=2.5, height=0.5)
    gx = sx + max(reach, 0) + 6
    glove = lambda cr: (cr.new_sub_path(), cr.arc(gx, sy, 9.5, 0, 2 * math.pi),
                        cr.new_sub_path(), cr.arc(gx - 3, sy - 8, 5, 0, 2 * math.pi))
    p.shape(glove, GLOVE, light=GLOVE_LIGHT, dark=GLOVE_DARK, shade=(2.5, 2.5), glint=ellipse(gx - 3, sy - 3, 3, 2),
            relief=0.5, base=0.45, under=True, line=3.2)
    p.shape(rounded_rect(gx - 14, sy - 5, 5, 10, 2), WHITE, relief=0.2, base=0.45, line=2.2)
    cr.restore()
    cr.restore()
    # Smoke from the chimney and marks.
    for extra in pose["extras"]:
        kind, t = extra
        if kind == "smoke":
            top = bottom - h - 18
            for k in range(2):
                u = (t + k * 0.5) % 1.0
                x = bx - 9 - u * 10 + math.sin(u * 6) * 2
                y = top - u * 26
                r = 3 + 5 * u
                puff = lambda cr, x=x, y=y, r=r: (cr.new_sub_path(), cr.arc(x, y, r, 0, 2 * math.pi),
                                                  cr.new_sub_path(), cr.arc(x - r * 0.8, y + r * 0.3, r * 0.7, 0, 2 * math.pi))
                p.shape(puff, SMOKE, relief=0.2, base=0.5, line=1.5, under=True)
        elif kind == "pow":
            x, y = bx + 47, bottom - 40
            pts = []
            for j in range(16):
                rr = (11 if j % 2 == 0 else 5) * (0.7 + 0.3 * t)
                a = j * math.pi / 8
                pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
            p.shape(polygon(pts), MARK, relief=0.3, base=0.6, line=2.4)
        elif kind == "bang":
            x, y = bx + 20, bottom - h - 24
            cr.save()
            cr.translate(x, y)
            cr.scale(0.6 + 0.4 * t, 0.6 + 0.4 * t)
            p.shape(polygon([(-4, -16), (4, -16), (2, 2), (-2, 2)], smooth=0.3), MARK, relief=0.3, base=0.6, line=3)
            p.shape(ellipse(0, 8, 3.5, 3.5), MARK, relief=0.3, base=0.6, line=3)
            cr.restore()
        elif kind == "sparks":
            for k in range(4):
                a = t * 4 + k * math.pi / 2
                x, y = bx + math.cos(a) * 30, bottom - h / 2 - 10 + math.sin(a) * 14
                p.shape(polygon([(x, y - 5), (x + 2, y - 1), (x + 6, y), (x + 2, y + 1), (x, y + 5), (x - 2, y + 1),
                                 (x - 6, y), (x - 2, y - 1)]), MARK, relief=0.3, base=0.6, line=1.6)


def render(pose, mode):
    p = Painter(SIZE, SIZE, mode)
    draw(p, pose)
    return p


def walk():
    frames = 12
    out = []
    for i in range(frames):
        ph = 2 * math.pi * i / frames
        pose = rest()
        pose["feet"] = [(-1 + 11 * math.cos(ph), 6 * max(0.0, math.sin(ph))),
                        (1 - 11 * math.cos(ph), 6 * max(0.0, -math.sin(ph)))]
        pose["y"] = -2.0 * abs(math.sin(ph))
        pose["lean"] = 0.05 * math.sin(ph)
        pose["extras"] = [("smoke", i / frames)]
        out.append(pose)
    return out


def stand():
    frames = 24
    out = []
    for i in range(frames):
        t = i / frames
        pose = rest()
        pose["y"] = 0.8 * math.sin(2 * math.pi * t * 2)
        pose["look"] = 2.5 * math.sin(2 * math.pi * t)
        pose["eye"] = {16: 0.5, 17: 0.05, 18: 0.5}.get(i, 1.0)
        pose["extras"] = [("smoke", t)]
        out.append(pose)
    return out


def thwack():
    """Wind-up (frames 0-3), the glove out and striking (4-8), back (9-11)."""
    frames = 12
    start = walk()[0]
    out = []
    for i in range(frames):
        pose = dict(start)
        if i < 4:
            t = smoothstep(i / 3)
            pose.update(wind=t, lean=-0.12 * t, eye=1.0)
        elif i < 9:
            pose.update(punch=1.0 if i < 8 else 0.8, lean=0.12, eye=1.3, look=3.0)
            pose["extras"] = [("smoke", i / frames)] + ([("pow", (i - 4) / 4)] if i < 7 else [])
        else:
            t = smoothstep((i - 8) / 3)
            pose.update(punch=0.8 * (1 - t), lean=0.12 * (1 - t))
        pose["feet"] = [(-1 + 11 * math.cos(2 * math.pi * i / frames), 6 * max(0.0, math.sin(2 * math.pi * i / frames))),
                        (1 - 11 * math.cos(2 * math.pi * i / frames), 6 * max(0.0, -math.sin(2 * math.pi * i / frames)))]
        out.append(pose)
    out[-1] = dict(start)
    return out


def rise():
    frames = 6
    squat = rest()
    squat.update(y=6.0, sq=0.15, eye=0.3)
    squat["feet"] = [(-14.0, 0.0), (14.0, 0.0)]
    target = walk()[0]
    out = [blend(squat, target, smoothstep(i / (frames - 1))) for i in range(frames)]
    out[-1] = target
    return out


def knock():
    frames = 10
    out = []
    for i in range(frames):
        t = i / frames
        pose = rest()
        s = math.sin(math.pi * min(1.0, t / 0.8))
        pose.update(rot=-0.9 * s, y=-10 * s, eye=0.05 if t < 0.8 else 1.0)
        pose["feet"] = [(-10.0, 10 * s), (10.0, 14 * s)]
        pose["extras"] = [("sparks", t)]
        out.append(pose)
    out[-1] = rest()
    return out


def jump_begin():
    frames = 6
    start = walk()[0]
    crouch = rest()
    crouch.update(y=7.0, sq=0.16, lean=0.15, look=3.0)
    crouch["feet"] = [(-12.0, 0.0), (12.0, 0.0)]
    return [blend(start, crouch, smoothstep(i / (frames - 1))) for i in range(frames)]


def jump_end():
    frames = 8
    crouch = jump_begin()[-1]
    leap = rest()
    leap.update(y=-18.0, sq=-0.1, lean=0.2, look=3.0)
    leap["feet"] = [(-8.0, 18.0), (8.0, 22.0)]
    end = rest()
    out = []
    for i in range(frames):
        t = i / (frames - 1)
        out.append(blend(crouch, leap, smoothstep(t / 0.4)) if t < 0.4 else blend(leap, end, smoothstep((t - 0.4) / 0.6)))
    out[-1] = end
    return out


def alert():
    frames = 10
    start = rest()
    target = walk()[0]
    out = []
    for i in range(frames):
        t = i / (frames - 1)
        hop = math.sin(math.pi * min(1.0, t / 0.6))
        pose = blend(start, target, smoothstep(t))
        pose["y"] -= 8 * hop
        pose["feet"] = [(fx, lift + 7 * hop) for fx, lift in pose["feet"]]
        pose["eye"] = 1.3 if t < 0.7 else 1.0
        pose["extras"] = [("bang", min(1.0, t / 0.3))] if t < 0.85 else []
        out.append(pose)
    out[-1] = target
    return out


ANIMATIONS = [
    ("stand", stand), ("walk", walk), ("thwack", thwack), ("rise", rise), ("knock", knock),
    ("jump_begin", jump_begin), ("jump_end", jump_end), ("alert", alert),
]
