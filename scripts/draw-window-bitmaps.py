#!/usr/bin/env python3
# Draws the main window's bitmaps: toolbar strips 191 (normal) and 192 (disabled), row images 199,
# the customer manager's row images 201, and the Quick Setup Wizard's header 197 and watermark 198.
# Magenta (255, 0, 255) is the transparent colour of every strip. Usage: draw-window-bitmaps.py <Bitmaps folder>
import math
import struct
import sys
import zlib

MAGENTA = (255, 0, 255)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[MAGENTA] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h: self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1): self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c)
        self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c)
        self.rect(x1 - 1, y0, x1, y1, c)

    def disc(self, cx, cy, r, c, inner=-1.0):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner < d <= r: self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1.0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
        r = width / 2.0
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for yy in range(int(y - r), int(y + r) + 1):
                for xx in range(int(x - r), int(x + r) + 1):
                    if math.hypot(xx + 0.5 - x, yy + 0.5 - y) <= r: self.dot(xx, yy, c)

    def polygon(self, points, c):
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= yc < by) or (by <= yc < ay): xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1): self.dot(x, y, c)

    def png(self, path):
        raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


INK, PAPER, BLUE, GREEN, RED = (40, 40, 48), (250, 250, 250), (40, 100, 200), (40, 150, 60), (200, 40, 40)
ORANGE, YELLOW, GREY, BROWN = (230, 130, 20), (240, 190, 20), (120, 120, 120), (170, 120, 60)


def page(c, x, s):  # a sheet of paper with text lines
    c.rect(x + 6 * s, 3 * s, x + 23 * s, 29 * s, PAPER)
    c.frame(x + 6 * s, 3 * s, x + 23 * s, 29 * s, INK)
    for y in range(8, 26, 4): c.rect(x + 9 * s, y * s, x + 20 * s, y * s + s, GREY)


def arrow(c, x, y0, y1, colour, down):  # a thick vertical arrow
    c.rect(x - 3, min(y0, y1), x + 3, max(y0, y1), colour)
    tip = y1 + (5 if down else -5)
    c.polygon([(x - 8, y1), (x + 8, y1), (x, tip)], colour)


def toolbar(c):
    x = 0
    # 32778 new order: a page with a green plus
    page(c, x, 1)
    c.rect(x + 18, 21, x + 30, 25, GREEN); c.rect(x + 22, 17, x + 26, 29, GREEN)
    x += 32  # 32879 open site: a house
    c.polygon([(x + 3, 15), (x + 16, 3), (x + 29, 15)], RED)
    c.rect(x + 7, 15, x + 25, 29, PAPER); c.frame(x + 7, 15, x + 25, 29, INK); c.rect(x + 13, 20, x + 19, 29, BROWN)
    x += 32  # 32782 import: an arrow down into a tray
    arrow(c, x + 16, 2, 16, GREEN, True)
    c.rect(x + 4, 24, x + 28, 29, INK); c.rect(x + 4, 18, x + 7, 29, INK); c.rect(x + 25, 18, x + 28, 29, INK)
    x += 32  # 32783 export: an arrow up out of a tray
    arrow(c, x + 16, 20, 8, BLUE, False)
    c.rect(x + 4, 24, x + 28, 29, INK); c.rect(x + 4, 18, x + 7, 29, INK); c.rect(x + 25, 18, x + 28, 29, INK)
    x += 32  # 32794 options: a cog
    for k in range(8):
        a = k * math.pi / 4
        c.line(x + 16 + 9 * math.cos(a), 16 + 9 * math.sin(a), x + 16 + 14 * math.cos(a), 16 + 14 * math.sin(a), GREY,
               4.5)
    c.disc(x + 16, 16, 11, GREY, 4.5)
    x += 32  # 32793 customise view: a grid of columns
    c.rect(x + 3, 5, x + 29, 27, PAPER); c.frame(x + 3, 5, x + 29, 27, INK); c.rect(x + 3, 5, x + 29, 10, BLUE)
    for cx in (11, 20): c.rect(x + cx, 5, x + cx + 1, 27, INK)
    for cy in (15, 21): c.rect(x + 3, cy, x + 29, cy + 1, GREY)
    x += 32  # 32862 customers: a person
    c.disc(x + 16, 10, 6, ORANGE)
    c.polygon([(x + 5, 29), (x + 8, 19), (x + 24, 19), (x + 27, 29)], BLUE)
    x += 32  # 32842 products: a box
    c.polygon([(x + 4, 10), (x + 16, 4), (x + 28, 10), (x + 16, 16)], (220, 180, 120))
    c.polygon([(x + 4, 10), (x + 16, 16), (x + 16, 29), (x + 4, 23)], BROWN)
    c.polygon([(x + 16, 16), (x + 28, 10), (x + 28, 23), (x + 16, 29)], (140, 95, 45))
    x += 32  # 1021 refresh: a circular arrow
    c.disc(x + 16, 16, 12, GREEN, 8)
    c.rect(x + 16, 2, x + 30, 16, MAGENTA)
    c.polygon([(x + 16, 0), (x + 16, 12), (x + 23, 6)], GREEN)


def disabled(normal):
    c = Canvas(normal.w, normal.h)
    for y in range(normal.h):
        for x in range(normal.w):
            p = normal.px[y][x]
            if p != MAGENTA:
                g = 150 + int((0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * 0.35)
                c.px[y][x] = (g, g, g)
    return c


def rows(c):
    # 0 an order: a small page
    c.rect(3, 1, 13, 15, PAPER); c.frame(3, 1, 13, 15, INK)
    for y in (4, 7, 10): c.rect(5, y, 11, y + 1, GREY)
    x = 16  # 1 shipped: a green tick
    c.line(x + 2, 8, x + 6, 12, GREEN, 2.5); c.line(x + 6, 12, x + 14, 3, GREEN, 2.5)
    x += 16  # 2 deleted: a red cross
    c.line(x + 3, 3, x + 13, 13, RED, 2.5); c.line(x + 13, 3, x + 3, 13, RED, 2.5)
    x += 16  # 3 refund: an orange arrow back
    c.line(x + 5, 8, x + 14, 8, ORANGE, 3); c.polygon([(x + 1, 8), (x + 7, 3), (x + 7, 13)], ORANGE)
    x += 16  # 4 on hold: pause bars
    c.rect(x + 4, 3, x + 7, 13, YELLOW); c.rect(x + 9, 3, x + 12, 13, YELLOW)
    c.frame(x + 4, 3, x + 7, 13, BROWN); c.frame(x + 9, 3, x + 12, 13, BROWN)
    x += 16  # 5 cancelled: a circle with a bar
    c.disc(x + 8, 8, 6.5, RED, 4.5); c.line(x + 4, 12, x + 12, 4, RED, 2)
    x += 16  # 6 archived: a blue box
    c.rect(x + 2, 3, x + 14, 6, BLUE); c.rect(x + 3, 6, x + 13, 14, (120, 160, 230)); c.rect(x + 6, 8, x + 10, 9, INK)
    x += 16  # 7 a purple diamond
    c.polygon([(x + 8, 2), (x + 14, 8), (x + 8, 14), (x + 2, 8)], (130, 60, 170))
    x += 16  # 8 a grey dot
    c.disc(x + 8, 8, 4, GREY)


def customers(c):
    # 0 an address card; 1 a live customer: a person; 2 a deleted customer: the person crossed out
    c.rect(2, 3, 14, 13, PAPER); c.frame(2, 3, 14, 13, INK)
    for y in (6, 9): c.rect(5, y, 12, y + 1, GREY)
    for x, colour in ((16, BLUE), (32, GREY)):
        c.disc(x + 8, 5, 3, colour)
        c.polygon([(x + 3, 15), (x + 4, 10), (x + 8, 8.5), (x + 12, 10), (x + 13, 15)], colour)
    c.line(32 + 2, 2, 32 + 14, 14, RED, 2.5); c.line(32 + 14, 2, 32 + 2, 14, RED, 2.5)


def wizard_header(c):
    # white with a blue band at the right holding a page and a tick
    c.rect(0, 0, c.w, c.h, (255, 255, 255))
    c.rect(c.w - 90, 0, c.w, c.h, (225, 235, 250))
    c.rect(c.w - 62, 10, c.w - 30, 66, PAPER); c.frame(c.w - 62, 10, c.w - 30, 66, INK)
    for y in range(20, 56, 8): c.rect(c.w - 56, y, c.w - 36, y + 2, GREY)
    c.line(c.w - 50, 50, c.w - 42, 60, GREEN, 4); c.line(c.w - 42, 60, c.w - 24, 34, GREEN, 4)


def wizard_watermark(c):
    # a blue panel fading downwards with three stacked pages
    for y in range(c.h):
        shade = 160 + y * 80 // c.h
        c.rect(0, y, c.w, y + 1, (40, 90, shade))
    for k, (x, y) in enumerate(((60, 90), (90, 120), (120, 150))):
        c.rect(x, y, x + 150, y + 200, PAPER); c.frame(x, y, x + 150, y + 200, INK)
        for ly in range(y + 30, y + 180, 20): c.rect(x + 20, ly, x + 130, ly + 4, GREY)
    c.disc(260, 330, 40, GREEN)
    c.line(240, 330, 255, 348, PAPER, 8); c.line(255, 348, 282, 310, PAPER, 8)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/seed/Bitmaps"
    bar = Canvas(9 * 32, 32)
    toolbar(bar)
    bar.png(folder + "/191.png")
    disabled(bar).png(folder + "/192.png")
    images = Canvas(9 * 16, 16)
    rows(images)
    images.png(folder + "/199.png")
    people = Canvas(3 * 16, 16)
    customers(people)
    people.png(folder + "/201.png")
    header = Canvas(588, 76)
    wizard_header(header)
    header.png(folder + "/197.png")
    watermark = Canvas(741, 460)
    wizard_watermark(watermark)
    watermark.png(folder + "/198.png")
