#!/usr/bin/env python3
"""Draws the game's pointer, a little magic wand with a star at its tip, and
writes it as a 32 x 32 Windows cursor file (32-bit colour with alpha).

Usage: make_wand_cur.py OUTPUT.cur
"""
import math
import struct
import sys

SIZE = 32


def draw():
    px = [[(0, 0, 0, 0) for _ in range(SIZE)] for _ in range(SIZE)]

    def plot(x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = c

    # The wand: a dark outlined stick from the tip (near the hot spot) down-right.
    for t in range(0, 200):
        f = t / 199.0
        cx = 6 + f * 22
        cy = 6 + f * 22
        for dx in range(-2, 3):
            for dy in range(-2, 3):
                d = math.hypot(dx, dy)
                x, y = int(round(cx + dx)), int(round(cy + dy))
                if d <= 1.0:
                    colour = (250, 250, 250, 255) if f < 0.25 else (120, 60, 200, 255)
                    plot(x, y, colour)
                elif d <= 2.2 and px[y % SIZE][x % SIZE][3] == 0:
                    plot(x, y, (20, 10, 40, 255))
    # A yellow five-pointed star around the tip.
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - 5.0, y - 5.0
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            edge = 2.2 + 2.3 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
            if r <= edge:
                px[y][x] = (255, 220, 40, 255)
            elif r <= edge + 1.0 and px[y][x][3] == 0:
                px[y][x] = (90, 60, 0, 255)
    return px


def cur_bytes(px, hot_x, hot_y):
    # DIB: BITMAPINFOHEADER with doubled height (colour rows then AND mask), bottom-up.
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(struct.pack('BBBB', b, g, r, a)
                      for row in reversed(px) for (r, g, b, a) in row)
    mask_row_bytes = ((SIZE + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(px):
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    image = header + colour + bytes(mask)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hot_x, hot_y, len(image), 6 + 16)
    return directory + entry + image


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as out:
        out.write(cur_bytes(draw(), 5, 5))
