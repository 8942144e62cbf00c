"""Shared helpers for the game's drawing scripts.

Every picture is drawn twice from the same code: once in colour and once as a
height picture (white is near the viewer), which becomes the normal map. The
`Painter` hides the difference: a shape filled in colour mode gets its flat
fill, one darker and one lighter shade and the dark outline; in height mode
it gets a dome that is highest in its middle, and the outline becomes a
shallow groove, so that lights show each part's relief.

Files are written without dates so that every run gives the same bytes.
"""

import math
import struct
import zlib

import cairo
import numpy as np

OUTLINE = (0x2A / 255, 0x1D / 255, 0x1A / 255)
OUTLINE_WIDTH = 3.4


def hexcol(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# --------------------------------------------------------------------------
# Files


def surface_to_rgba(surface):
    """Cairo's premultiplied BGRA to straight RGBA, as an H x W x 4 array."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float64)
    a = bgra[:, :, 3]
    out = np.zeros((h, w, 4), dtype=np.float64)
    safe = np.where(a > 0, a, 1)
    for i, src in enumerate((2, 1, 0)):
        out[:, :, i] = np.where(a > 0, bgra[:, :, src] * 255.0 / safe, 0)
    out[:, :, 3] = a
    return np.clip(np.rint(out), 0, 255).astype(np.uint8)


def write_png(path, rgba):
    """A PNG with no date or text chunks: the same array gives the same bytes."""
    rgba = np.ascontiguousarray(rgba, dtype=np.uint8)
    h, w, channels = rgba.shape
    colour_type = {4: 6, 3: 2}[channels]
    rows = rgba.reshape(h, w * channels).astype(np.int16)
    best = None
    for kind in (0, 1, 2):
        if kind == 0:
            filtered = rows
        elif kind == 1:
            filtered = rows.copy()
            filtered[:, channels:] = rows[:, channels:] - rows[:, :-channels]
        else:
            filtered = rows.copy()
            filtered[1:] = rows[1:] - rows[:-1]
        raw = np.concatenate([np.full((h, 1), kind, np.int16), filtered], axis=1)
        data = zlib.compress((raw & 0xFF).astype(np.uint8).tobytes(), 9)
        if best is None or len(data) < len(best):
            best = data

    def chunk(tag, body):
        return (struct.pack(">I", len(body)) + tag + body +
                struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", best)
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def height_to_normals(height, strength=2.0, blur=1):
    """A height picture (floats, 1 near the viewer) to a normal map: red
    along +x, green up the picture, blue towards the viewer."""
    h = height.astype(np.float64)
    for _ in range(blur):
        p = np.pad(h, 1, mode="edge")
        h = (p[:-2, :-2] + p[:-2, 1:-1] + p[:-2, 2:] + p[1:-1, :-2] + p[1:-1, 1:-1] +
             p[1:-1, 2:] + p[2:, :-2] + p[2:, 1:-1] + p[2:, 2:]) / 9.0
    p = np.pad(h, 1, mode="edge")
    dx = (p[1:-1, 2:] - p[1:-1, :-2]) * 0.5
    dy = (p[2:, 1:-1] - p[:-2, 1:-1]) * 0.5  # down the picture
    nx = -dx * strength
    ny = dy * strength  # up the picture
    nz = np.ones_like(h)
    length = np.sqrt(nx * nx + ny * ny + nz * nz)
    out = np.zeros(h.shape + (4,), dtype=np.uint8)
    out[:, :, 0] = np.clip(np.rint((nx / length * 0.5 + 0.5) * 255), 0, 255)
    out[:, :, 1] = np.clip(np.rint((ny / length * 0.5 + 0.5) * 255), 0, 255)
    out[:, :, 2] = np.clip(np.rint((nz / length * 0.5 + 0.5) * 255), 0, 255)
    out[:, :, 3] = 255
    # Textures keep 5 or 6 bits a channel: dropping the lowest two here costs
    # nothing on screen and makes the files much smaller.
    out[:, :, :3] = np.minimum((out[:, :, :3].astype(np.int32) + 2) // 4 * 4, 252).astype(np.uint8)
    return out


def bevel(alpha, depth=12):
    """Height rising from the edge of a silhouette, flat after `depth` pixels
    (a rounded cushion), from a boolean mask."""
    inside = alpha.astype(bool)
    dist = np.where(inside, 0, -1).astype(np.int32)
    current = inside.copy()
    for d in range(1, depth + 1):
        p = np.pad(current, 1, mode="constant", constant_values=False)
        eroded = (p[1:-1, 1:-1] & p[:-2, 1:-1] & p[2:, 1:-1] & p[1:-1, :-2] & p[1:-1, 2:])
        dist[eroded] = d
        current = eroded
    dist = np.where(inside, dist, 0).astype(np.float64)
    t = np.clip(dist / depth, 0, 1)
    return np.where(inside, np.sqrt(1 - (1 - t) ** 2), 0.0)


# --------------------------------------------------------------------------
# Drawing


class Painter:
    """Fills shapes in colour or in height, with one set of drawing calls."""

    def __init__(self, width, height, mode="colour", outline=OUTLINE, line=OUTLINE_WIDTH):
        self.mode = mode
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.cr = cairo.Context(self.surface)
        self.outline = outline
        self.line = line
        self.cr.set_line_join(cairo.LINE_JOIN_ROUND)
        self.cr.set_line_cap(cairo.LINE_CAP_ROUND)
        if mode == "height":
            self.cr.set_source_rgb(0, 0, 0)
            self.cr.paint()

    # Paths are given as functions that add to the current path.
    def shape(self, path, fill, light=None, dark=None, shade=(2.5, 3.5), glint=None,
              relief=0.5, base=0.3, outline=True, line=None, under=False):
        """With `under` the outline is drawn first and covered by the fill,
        so shapes made of several overlapping pieces get one outer line."""
        cr = self.cr
        line = self.line if line is None else line
        if self.mode == "height":
            cr.new_path()
            path(cr)
            x0, y0, x1, y1 = cr.path_extents()
            cx, cy = (x0 + x1) / 2 - (x1 - x0) * 0.08, (y0 + y1) / 2 - (y1 - y0) * 0.1
            r = max(x1 - x0, y1 - y0) * 0.62 + 0.5
            g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
            top = min(1.0, base + relief)
            g.add_color_stop_rgb(0, top, top, top)
            g.add_color_stop_rgb(0.55, base + relief * 0.75, base + relief * 0.75, base + relief * 0.75)
            g.add_color_stop_rgb(1, base, base, base)
            cr.set_source(g)
            cr.fill_preserve()
            if outline:
                cr.set_source_rgb(base * 0.7, base * 0.7, base * 0.7)
                cr.set_line_width(line * 0.6)
                cr.stroke()
            cr.new_path()
            return
        cr.new_path()
        path(cr)
        if under and outline:
            cr.set_source_rgb(*self.outline)
            cr.set_line_width(line * 2)
            cr.stroke_preserve()
            outline = False
        cr.set_source_rgb(*fill)
        cr.fill_preserve()
        if dark is not None or light is not None:
            cr.save()
            cr.clip_preserve()
            if dark is not None:
                # The shade side: everything the shape does not cover when
                # moved up and to the left.
                cr.new_path()
                cr.rectangle(-1000, -1000, 3000, 3000)
                cr.translate(-shade[0], -shade[1])
                path(cr)
                cr.translate(shade[0], shade[1])
                cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
                cr.set_source_rgb(*dark)
                cr.fill()
                cr.set_fill_rule(cairo.FILL_RULE_WINDING)
            if light is not None and glint is not None:
                cr.new_path()
                glint(cr)
                cr.set_source_rgb(*light)
                cr.fill()
            cr.restore()
            cr.new_path()
            path(cr)
        if outline:
            cr.set_source_rgb(*self.outline)
            cr.set_line_width(line)
            cr.stroke()
        cr.new_path()

    def flat(self, path, colour, height=None):
        """A plain fill without outline (details: pupils, glints, marks)."""
        cr = self.cr
        cr.new_path()
        path(cr)
        if self.mode == "height":
            if height is None:
                cr.new_path()
                return
            cr.set_source_rgb(height, height, height)
        else:
            cr.set_source_rgb(*colour)
        cr.fill()

    def line_path(self, path, colour=None, width=None, height=None):
        """A stroked line in the outline colour (mouth lines, brows)."""
        cr = self.cr
        cr.new_path()
        path(cr)
        if self.mode == "height":
            if height is None:
                cr.new_path()
                return
            cr.set_source_rgb(height, height, height)
        else:
            cr.set_source_rgb(*(colour or self.outline))
        cr.set_line_width(width or self.line)
        cr.stroke()

    def rgba(self):
        return surface_to_rgba(self.surface)

    def heights(self):
        return surface_to_rgba(self.surface)[:, :, 0].astype(np.float64) / 255.0


def glow_mask(width, height, path):
    """1 inside the path, 0 outside, soft at the edge: the parts of a piece
    that shine by themselves (see save_frames in build_frames.py)."""
    mask = Painter(width, height, "height")
    mask.flat(path, None, height=1.0)
    return mask.heights()


def ellipse(cx, cy, rx, ry, angle=0.0):
    def path(cr):
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(angle)
        cr.scale(max(rx, 0.01), max(ry, 0.01))
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        cr.close_path()
    return path


def rounded_rect(x, y, w, h, r):
    def path(cr):
        rr = min(r, w / 2, h / 2)
        cr.new_sub_path()
        cr.arc(x + w - rr, y + rr, rr, -math.pi / 2, 0)
        cr.arc(x + w - rr, y + h - rr, rr, 0, math.pi / 2)
        cr.arc(x + rr, y + h - rr, rr, math.pi / 2, math.pi)
        cr.arc(x + rr, y + rr, rr, math.pi, 3 * math.pi / 2)
        cr.close_path()
    return path


def polygon(points, smooth=0.0):
    """A closed polygon; with smooth > 0 its corners are rounded by drawing
    quadratic-like curves through the midpoints."""
    def path(cr):
        n = len(points)
        if smooth <= 0:
            cr.move_to(*points[0])
            for p in points[1:]:
                cr.line_to(*p)
            cr.close_path()
            return
        mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
                for i in range(n)]
        cr.move_to(*mids[-1])
        for i in range(n):
            px, py = points[i]
            ax, ay = mids[i - 1]
            bx, by = mids[i]
            c1 = (ax + (px - ax) * smooth, ay + (py - ay) * smooth)
            c2 = (bx + (px - bx) * smooth, by + (py - by) * smooth)
            cr.curve_to(c1[0], c1[1], c2[0], c2[1], bx, by)
        cr.close_path()
    return path


def capsule(x0, y0, x1, y1, r):
    """A limb: a thick rounded segment."""
    def path(cr):
        dx, dy = x1 - x0, y1 - y0
        a = math.atan2(dy, dx)
        cr.new_sub_path()
        cr.arc(x1, y1, r, a - math.pi / 2, a + math.pi / 2)
        cr.arc(x0, y0, r, a + math.pi / 2, a + 3 * math.pi / 2)
        cr.close_path()
    return path


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return a + (b - a) * t
