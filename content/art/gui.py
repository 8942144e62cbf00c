"""The user interface: round icon buttons, pill buttons with their words,
panels, the toolbar, the radial menu's icons and the scroll bar's parts.

Every button has four motions, drawn on one canvas size so that they join:
"default" (one frame), "enter" (it swells and brightens as the pointer
arrives), "exit" (the same backwards) and "click" (it is pressed in and
springs back). Words are set in the game's own font, Comic Neue Bold.
Each piece gets a blueprint "gui_<name>" that the screen files show through
their object widgets.
"""

import math
import os

import cairo
import numpy as np

from artlib import OUTLINE, Painter, capsule, ellipse, hexcol, mix, polygon, rounded_rect

WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)
GREEN = hexcol("#5DBB4C")
RED = hexcol("#E0533D")
AMBER = hexcol("#F2A93B")
BLUE = hexcol("#4FA3D9")
SUN = hexcol("#FFD23F")
TEAL = hexcol("#45B5A4")
PLUM = hexcol("#9C6FD6")
CREAM = hexcol("#F6E7C1")
CREAM_DARK = hexcol("#DCC79A")
WOOD = hexcol("#A47B50")
WOOD_LIGHT = hexcol("#BE9870")
WOOD_DARK = hexcol("#7B5735")
WELL = hexcol("#FFF8E6")
TIP = hexcol("#FFF3B0")
FACE = hexcol("#FFB43C")

# Hover swells to 110 %: the canvas leaves room for it.
SWELL = 1.10
ENTER = [(1.025, 0.25), (1.05, 0.5), (1.075, 0.75), (SWELL, 1.0)]
EXIT = list(reversed([(1.0, 0.0)] + ENTER[:-1]))
CLICK = [(0.93, -0.35), (0.90, -0.45), (0.97, -0.15)]


def shade(colour, t):
    """t > 0 towards white (hover), t < 0 towards a darker tone (pressed)."""
    return mix(colour, WHITE, 0.22 * t) if t >= 0 else mix(colour, BLACK, -0.5 * t)


def scaled(p, cx, cy, s):
    p.cr.save()
    p.cr.translate(cx, cy)
    p.cr.scale(s, s)
    p.cr.translate(-cx, -cy)


def disc(p, cx, cy, r, fill, t):
    f = shade(fill, t)
    p.shape(ellipse(cx, cy, r, r), f, light=mix(f, WHITE, 0.35), dark=mix(f, BLACK, 0.22),
            glint=ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.32, r * 0.18, -0.5))


def words(p, text, cx, cy, size, colour=OUTLINE, bold=True):
    cr = p.cr
    cr.select_font_face("Comic Neue", cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    ext = cr.text_extents(text)
    cr.move_to(cx - ext.x_advance / 2, cy + size * 0.35)
    cr.set_source_rgb(*colour)
    cr.show_text(text)
    cr.new_path()


# --------------------------------------------------------------------------
# Icons, drawn white with the dark outline into a circle of radius r


def icon_play(p, cx, cy, r):
    k = r * 0.5
    p.shape(polygon([(cx - k * 0.7, cy - k), (cx + k, cy), (cx - k * 0.7, cy + k)], smooth=0.85), WHITE)


def icon_stop(p, cx, cy, r):
    k = r * 0.42
    p.shape(rounded_rect(cx - k, cy - k, 2 * k, 2 * k, k * 0.25), WHITE)


def icon_menu(p, cx, cy, r):
    for dy in (-0.34, 0, 0.34):
        p.shape(capsule(cx - r * 0.42, cy + dy * r, cx + r * 0.42, cy + dy * r, r * 0.1), WHITE)


def chevrons(n):
    def draw(p, cx, cy, r):
        k = r * 0.36
        step = r * 0.34
        x0 = cx - (n - 1) * step / 2
        for i in range(n):
            x = x0 + i * step
            p.shape(polygon([(x - k * 0.55, cy - k), (x + k * 0.55, cy), (x - k * 0.55, cy + k),
                             (x - k * 0.05, cy)]), WHITE, line=2.6)
    return draw


def icon_arrow(direction):
    def draw(p, cx, cy, r):
        k = r * 0.5
        pts = [(0, -k), (k, k * 0.7), (-k, k * 0.7)]
        a = {"up": 0, "right": math.pi / 2, "down": math.pi, "left": -math.pi / 2}[direction]
        rot = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in pts]
        p.shape(polygon(rot, smooth=0.85), WHITE, line=2.2)
    return draw


def icon_stretch(p, cx, cy, r):
    k = r * 0.62
    h = r * 0.3
    p.shape(polygon([(cx - k, cy), (cx - k + h * 1.2, cy - h * 1.1), (cx - k + h * 1.2, cy - h * 0.4),
                     (cx + k - h * 1.2, cy - h * 0.4), (cx + k - h * 1.2, cy - h * 1.1), (cx + k, cy),
                     (cx + k - h * 1.2, cy + h * 1.1), (cx + k - h * 1.2, cy + h * 0.4),
                     (cx - k + h * 1.2, cy + h * 0.4), (cx - k + h * 1.2, cy + h * 1.1)]), WHITE, line=2.4)


def icon_flip(p, cx, cy, r):
    k = r * 0.55
    p.shape(polygon([(cx - r * 0.12, cy - k), (cx - r * 0.12, cy + k), (cx - k - r * 0.1, cy + k)]), WHITE, line=2.4)
    p.shape(polygon([(cx + r * 0.12, cy - k), (cx + r * 0.12, cy + k), (cx + k + r * 0.1, cy + k)]), SUN, line=2.4)


def icon_rotate(p, cx, cy, r):
    cr = p.cr
    rad = r * 0.45
    cr.new_path()
    cr.arc(cx, cy, rad, math.radians(-60), math.radians(210))
    cr.set_line_width(r * 0.26 + 3.4 * 2)
    cr.set_source_rgb(*OUTLINE)
    cr.stroke_preserve()
    cr.set_line_width(r * 0.26)
    cr.set_source_rgb(*WHITE)
    cr.stroke()
    a = math.radians(-60)
    hx, hy = cx + rad * math.cos(a), cy + rad * math.sin(a)
    k = r * 0.3
    p.shape(polygon([(hx - k, hy - k * 0.2), (hx + k * 0.9, hy - k * 0.6), (hx + k * 0.1, hy + k)]), WHITE, line=2.4)


def icon_lock(p, cx, cy, r, open_=False):
    cr = p.cr
    w, h = r * 0.9, r * 0.62
    cr.new_path()
    sx = cx + (r * 0.28 if open_ else 0)
    cr.arc(sx, cy - h * 0.3, r * 0.3, math.pi, 0)
    for width, colour in ((r * 0.16 + 6.8, OUTLINE), (r * 0.16, WHITE)):
        cr.set_line_width(width)
        cr.set_source_rgb(*colour)
        cr.stroke_preserve()
    cr.new_path()
    p.shape(rounded_rect(cx - w / 2, cy - h * 0.3, w, h, r * 0.12), SUN, line=2.4)
    p.shape(ellipse(cx, cy + h * 0.05, r * 0.08, r * 0.1), OUTLINE, outline=False)


def icon_face(p, cx, cy, r):
    k = r * 0.58
    p.shape(ellipse(cx, cy, k, k), FACE, line=2.4)
    for dx in (-0.22, 0.22):
        p.shape(ellipse(cx + dx * r, cy - 0.12 * r, r * 0.07, r * 0.11), OUTLINE, outline=False)
    cr = p.cr
    cr.new_path()
    cr.arc(cx, cy + 0.02 * r, r * 0.3, math.radians(25), math.radians(155))
    cr.set_line_width(2.6)
    cr.set_source_rgb(*OUTLINE)
    cr.stroke()


def icon_platform(p, cx, cy, r):
    p.shape(rounded_rect(cx - r * 0.6, cy - r * 0.05, r * 1.2, r * 0.38, r * 0.12), WOOD_LIGHT, line=2.4)
    p.shape(rounded_rect(cx - r * 0.66, cy - r * 0.25, r * 1.32, r * 0.24, r * 0.1), hexcol("#8FA35E"), line=2.4)
    p.shape(ellipse(cx + r * 0.3, cy - r * 0.55, r * 0.16, r * 0.16), SUN, line=2.0)


def gear_path(cx, cy, r, teeth=8, phase=0.0):
    pts = []
    for i in range(teeth * 4):
        a = phase + 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (1, 2) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


def icon_gear(p, cx, cy, r):
    p.shape(gear_path(cx, cy, r * 0.62), WHITE, line=2.4)
    p.shape(ellipse(cx, cy, r * 0.2, r * 0.2), OUTLINE, outline=False)


# --------------------------------------------------------------------------
# Buttons


def round_frames(diameter, fill, icon, ring=False):
    """The four motions of a round button: {motion: [rgba, ...]}."""
    size = int(math.ceil(diameter * SWELL)) + 8
    size += size % 2
    c = size / 2
    r = diameter / 2 - 2

    def frame(s, t):
        p = Painter(size, size)
        scaled(p, c, c, s)
        if ring:
            p.shape(ellipse(c, c, r, r), WHITE, line=3.4)
            disc(p, c, c, r - 5, fill, t)
        else:
            disc(p, c, c, r, fill, t)
        icon(p, c, c, r)
        p.cr.restore()
        return p.rgba()

    return motions(frame)


def pill_frames(width, height, fill, label, size):
    w = int(math.ceil(width * SWELL)) + 8
    h = int(math.ceil(height * SWELL)) + 8
    w += w % 2
    h += h % 2

    def frame(s, t):
        p = Painter(w, h)
        scaled(p, w / 2, h / 2, s)
        f = shade(fill, t)
        x0, y0 = (w - width) / 2, (h - height) / 2
        p.shape(rounded_rect(x0, y0, width, height, height / 2), f, light=mix(f, WHITE, 0.4),
                dark=mix(f, BLACK, 0.2),
                glint=capsule(x0 + height * 0.45, y0 + height * 0.25, x0 + width * 0.45, y0 + height * 0.25,
                              height * 0.08))
        words(p, label, w / 2, h / 2, size)
        p.cr.restore()
        return p.rgba()

    return motions(frame)


def motions(frame):
    return {
        "default": [frame(1.0, 0.0)],
        "enter": [frame(s, t) for s, t in ENTER],
        "exit": [frame(s, t) for s, t in EXIT],
        "click": [frame(s, t) for s, t in CLICK],
    }


# --------------------------------------------------------------------------
# The level map's buttons: a golden frame round a card; won levels carry a
# gold star, locked ones a padlock on a grey card.

GOLD = hexcol("#E8B83A")
GOLD_LIGHT = hexcol("#FFE58A")
GOLD_DARK = hexcol("#A8761C")
STONE = hexcol("#BDB6AC")


def star(cx, cy, r, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        k = r if i % 2 == 0 else r * 0.45
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a)))
    return polygon(pts, smooth=0.3)


def level_frames(width, height, state):
    w = int(math.ceil(width * SWELL)) + 8
    h = int(math.ceil(height * SWELL)) + 8
    w += w % 2
    h += h % 2
    locked = state == "locked"
    card = {"won": hexcol("#FFF1C4"), "open": CREAM, "locked": STONE}[state]
    gold = mix(GOLD, STONE, 0.55) if locked else GOLD

    def frame(s, t):
        p = Painter(w, h)
        scaled(p, w / 2, h / 2, s)
        x0, y0 = (w - width) / 2, (h - height) / 2
        g = shade(gold, t)
        p.shape(rounded_rect(x0, y0, width, height, 18), g, light=mix(g, GOLD_LIGHT if not locked else WHITE, 0.6),
                dark=mix(g, GOLD_DARK if not locked else BLACK, 0.5), shade=(2, 3),
                glint=capsule(x0 + 22, y0 + 5, x0 + width * 0.55, y0 + 5, 2.2))
        c = shade(card, t)
        p.shape(rounded_rect(x0 + 8, y0 + 8, width - 16, height - 16, 11), c, light=mix(c, WHITE, 0.5),
                shade=(-2, -2), line=2.2)
        if state == "won":
            p.shape(star(x0 + width - 20, y0 + 20, 17), SUN, dark=mix(SUN, BLACK, 0.2), light=mix(SUN, WHITE, 0.5),
                    line=2.4)
        elif locked:
            icon_lock(p, x0 + width - 21, y0 + 22, 24)
        else:
            p.shape(ellipse(x0 + width - 20, y0 + 20, 9, 9), GREEN, light=mix(GREEN, WHITE, 0.4), line=2.4)
        p.cr.restore()
        return p.rgba()

    return motions(frame)


LEVELS = [
    # name, help header, help text (shown as the pointer rests on it)
    ("level_won", "", ""),
    ("level_open", "", ""),
    ("level_locked", "Locked", "Win the level before this one to open it."),
]


ROUND = [
    # name, diameter, fill, icon, selected ring
    ("play", 84, GREEN, icon_play, False),
    ("stop", 84, RED, icon_stop, False),
    ("menu", 60, AMBER, icon_menu, False),
    ("speed_slow", 46, BLUE, chevrons(1), False),
    ("speed_medium", 46, BLUE, chevrons(2), False),
    ("speed_fast", 46, BLUE, chevrons(3), False),
    ("speed_slow_selected", 46, SUN, chevrons(1), True),
    ("speed_medium_selected", 46, SUN, chevrons(2), True),
    ("speed_fast_selected", 46, SUN, chevrons(3), True),
    ("radial_stretch", 52, TEAL, icon_stretch, False),
    ("radial_flip", 52, TEAL, icon_flip, False),
    ("radial_rotate", 52, TEAL, icon_rotate, False),
    ("radial_lock", 52, TEAL, icon_lock, False),
    ("radial_emotion", 52, TEAL, icon_face, False),
    ("radial_platform", 52, TEAL, icon_platform, False),
    ("default_lock", 52, PLUM, lambda p, cx, cy, r: icon_lock(p, cx, cy, r, True), False),
    ("properties", 52, PLUM, icon_gear, False),
    ("arrow_up", 28, AMBER, icon_arrow("up"), False),
    ("arrow_down", 28, AMBER, icon_arrow("down"), False),
    ("arrow_left", 28, AMBER, icon_arrow("left"), False),
    ("arrow_right", 28, AMBER, icon_arrow("right"), False),
    ("page_previous", 60, AMBER, icon_arrow("left"), False),
    ("page_next", 60, AMBER, icon_arrow("right"), False),
]

PILLS = [
    # name, width, height, fill, label, font size
    ("start", 260, 76, GREEN, "Play!", 40),
    ("quit", 200, 60, AMBER, "Quit", 30),
    ("yes", 140, 50, GREEN, "Yes", 26),
    ("no", 140, 50, RED, "No", 26),
    ("ok", 140, 50, GREEN, "OK", 26),
    ("cancel", 140, 50, AMBER, "Cancel", 24),
    ("back", 140, 50, AMBER, "Back", 24),
    ("new", 180, 50, GREEN, "New player", 24),
    ("accept", 140, 50, GREEN, "Accept", 24),
    ("apply", 140, 50, GREEN, "Apply", 24),
    ("continue", 150, 56, GREEN, "Next!", 30),
    ("menu_return", 260, 52, GREEN, "Back to the game", 24),
    ("menu_open", 260, 52, AMBER, "Open a level", 24),
    ("menu_save", 260, 52, AMBER, "Save the level", 24),
    ("menu_hint", 260, 52, AMBER, "A hint, please", 24),
    ("menu_main", 260, 52, AMBER, "Main menu", 24),
    ("menu_exit", 260, 52, RED, "Quit the game", 24),
    ("background", 260, 52, AMBER, "Background picture", 22),
    ("foreground", 260, 52, AMBER, "Foreground picture", 22),
    ("music", 260, 52, AMBER, "Build music", 22),
    ("done", 260, 52, GREEN, "Done", 24),
    ("menu_map", 260, 52, AMBER, "Level map", 24),
    ("play_on", 180, 56, GREEN, "Play on!", 30),
]


# --------------------------------------------------------------------------
# Panels


def panel(width, height, fill=CREAM, edge=CREAM_DARK, radius=26):
    p = Painter(width, height)
    m = 4
    p.shape(rounded_rect(m, m, width - 2 * m, height - 2 * m, radius), edge, dark=mix(edge, BLACK, 0.18),
            shade=(3, 4))
    inset = 12
    p.shape(rounded_rect(m + inset, m + inset, width - 2 * (m + inset), height - 2 * (m + inset), radius - 8),
            fill, light=mix(fill, WHITE, 0.5), outline=False)
    return p.rgba()


def well(width, height, fill=WELL):
    p = Painter(width, height)
    p.shape(rounded_rect(3, 3, width - 6, height - 6, 12), fill, dark=mix(fill, BLACK, 0.12), shade=(-3, -4),
            line=2.6)
    return p.rgba()


def toolbar(width, height):
    """The wooden shelf along the bottom with the conveyor's trough."""
    p = Painter(width, height)
    p.shape(rounded_rect(-20, 6, width + 40, height + 30, 30), WOOD, dark=WOOD_DARK, light=WOOD_LIGHT,
            shade=(0, 5))
    for x in range(40, width, 180):
        p.shape(ellipse(x, 22, 4, 4), WOOD_DARK, outline=False)
    p.shape(rounded_rect(180, 20, 600, height - 34, 18), hexcol("#6B5139"), dark=hexcol("#4E3A28"), shade=(-3, -4),
            line=2.6)
    return p.rgba()


def control_strip(width, height):
    p = Painter(width, height)
    p.shape(rounded_rect(-20, 6, width + 40, height + 30, 30), WOOD, dark=WOOD_DARK, light=WOOD_LIGHT,
            shade=(0, 5))
    return p.rgba()


def title_sign(width, height):
    p = Painter(width, height)
    p.shape(rounded_rect(6, 6, width - 12, height - 12, 36), SUN, dark=mix(SUN, BLACK, 0.2), shade=(3, 4),
            light=mix(SUN, WHITE, 0.5), glint=capsule(50, 26, width * 0.5, 26, 6))
    words(p, "Zubo", width / 2, height * 0.42, 84)
    words(p, "build it, then let Zubo walk", width / 2, height * 0.8, 22, bold=False)
    return p.rgba()


def title_plate(height=32, cap=32, middle=8):
    """The plate under the level's name on the building screen, in three
    pieces: the rounded ends keep their size and the plain middle (every
    column alike) stretches to the length of the name. Each piece is a
    whole power of two wide and high, as the textures are laid out."""
    width = 2 * cap + middle
    p = Painter(width, height)
    p.shape(rounded_rect(2, 1.5, width - 4, height - 3.5, 13), TIP, dark=mix(TIP, BLACK, 0.14),
            shade=(0, 3), line=2.6)
    rgba = p.rgba()
    return {"left": rgba[:, :cap], "middle": rgba[:, cap:cap + middle], "right": rgba[:, cap + middle:]}


TITLE_PLATE = title_plate()


def thumb(width, height):
    p = Painter(width, height)
    p.shape(rounded_rect(3, 3, width - 6, height - 6, min(width, height) / 2 - 3), SUN,
            dark=mix(SUN, BLACK, 0.2), shade=(2, 2), line=2.6)
    return p.rgba()


def contraption_frames(n=8):
    frames = []
    for i in range(n):
        p = Painter(96, 96)
        a = 2 * math.pi * i / (n * 8)
        p.shape(gear_path(38, 54, 30, 8, a), hexcol("#918C84"), dark=hexcol("#6E6A63"), shade=(2, 3))
        p.shape(ellipse(38, 54, 9, 9), hexcol("#5D6168"))
        p.shape(gear_path(70, 30, 20, 6, -a * 1.5 + 0.3), hexcol("#B07A45"), dark=hexcol("#7B5735"),
                shade=(2, 3))
        p.shape(ellipse(70, 30, 6, 6), hexcol("#5D6168"))
        frames.append(p.rgba())
    return frames


PANELS = [
    ("panel_small", lambda: panel(440, 230)),
    ("panel_medium", lambda: panel(460, 300)),
    ("panel_tall", lambda: panel(460, 470)),
    ("panel_win", lambda: panel(460, 280, fill=hexcol("#FFF1C4"), edge=SUN)),
    ("panel_map", lambda: panel(980, 720, fill=CREAM, edge=GOLD)),
    # Stretched over the tooltip: its picture fills its whole texture.
    ("panel_tooltip", lambda: panel(256, 128, fill=TIP, edge=hexcol("#E8C872"), radius=16)),
    ("panel_toolbar", lambda: toolbar(1024, 140)),
    ("panel_control", lambda: control_strip(1024, 96)),
    ("panel_title", lambda: title_sign(520, 170)),
    ("well_list", lambda: well(380, 250)),
    ("well_edit", lambda: well(380, 48)),
    ("panel_hint", lambda: well(580, 44, TIP)),
    ("scroll_thumb", lambda: thumb(40, 22)),
    ("plate_title_left", lambda: TITLE_PLATE["left"]),
    ("plate_title_middle", lambda: TITLE_PLATE["middle"]),
    ("plate_title_right", lambda: TITLE_PLATE["right"]),
]


# --------------------------------------------------------------------------
# Blueprints


def blueprint(name, motions_, help_header="", help_text=""):
    lines = ["-- Built by content/art/gui.py: the interface piece \"%s\"." % name]
    if help_header:
        lines.append('help_text_header = "%s"' % help_header)
        lines.append('help_text = "%s"' % help_text)
    lines += ["", "ObjectData =", "{", "\tMotionModel =", "\t{", "\t\tMotions =", "\t\t{"]
    for motion, archive in motions_:
        lines.append('\t\t\t{ Name = "%s", Animations = { { Name = "%s", Path = "DATA:Animations/GUI/%s.anim", '
                     'MinFreq = 1, MaxFreq = 1 } } },' % (motion, motion, archive))
    lines += ["\t\t},", '\t\tDefaultAnimation = "%s",' % motions_[0][0], "\t},", "\tExtensions = { },", "}", ""]
    return "\n".join(lines) + SCRIPT


# Every object's script has these; interface pieces do nothing in them.
SCRIPT = "function OnInit()\nend\n\nfunction Update()\nend\n\nfunction OnDestroy()\nend\n"


def build(work, save_frames, save_image):
    objects = os.path.join(work, "objects")
    os.makedirs(objects, exist_ok=True)

    def write_blueprint(name, text):
        with open(os.path.join(objects, "gui_%s.lua" % name), "w") as f:
            f.write(text)

    def button(name, frames, help_header="", help_text=""):
        order = []
        for motion in ("default", "enter", "exit", "click"):
            save_frames(work, "GUI/%s_%s" % (name, motion), [(f, None) for f in frames[motion]], normals=False)
            order.append((motion, "%s_%s" % (name, motion)))
        write_blueprint(name, blueprint(name, order, help_header, help_text))

    for name, diameter, fill, icon, ring in ROUND:
        button(name, round_frames(diameter, fill, icon, ring))
    for name, width, height, fill, label, size in PILLS:
        button(name, pill_frames(width, height, fill, label, size))
    for name, header, text in LEVELS:
        button(name, level_frames(170, 112, name[len("level_"):]), header, text)
    for name, draw in PANELS:
        save_frames(work, "GUI/%s" % name, [(draw(), None)], normals=False)
        # The profile dialog sits on the medium panel and plays "new" or
        # "old" on it, whether a name is being made or chosen again.
        looks = [("default", name)] + ([("new", name), ("old", name)] if name == "panel_medium" else [])
        write_blueprint(name, blueprint(name, looks))
    save_frames(work, "GUI/contraption", [(f, None) for f in contraption_frames()], normals=False)
    write_blueprint("contraption", blueprint("contraption", [("default", "contraption")]))
    # The main character's head on the control panel, with its moods.
    head = ["-- Built by content/art/gui.py: Zubo's head for the control panel, one motion a mood.",
            "", "ObjectData =", "{", "\tMotionModel =", "\t{", "\t\tMotions =", "\t\t{"]
    for motion, archive in (("Happy", "head_happy"), ("Scared", "head_scared"), ("Angry", "head_angry"),
                            ("ScaredTransition", "head_scared_change"), ("AngryTransition", "head_angry_change")):
        head.append('\t\t\t{ Name = "%s", Animations = { { Name = "%s", Path = "DATA:Animations/Zubo/%s.anim", '
                    'MinFreq = 1, MaxFreq = 1 } } },' % (motion, motion, archive))
    head += ["\t\t},", '\t\tDefaultAnimation = "Happy",', "\t},", "\tExtensions = { },", "}", ""]
    write_blueprint("zubo_head", "\n".join(head) + SCRIPT)
