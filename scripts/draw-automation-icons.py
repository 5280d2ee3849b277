#!/usr/bin/env python3
# Draws the automation program's tray icons (32 x 32, transparent): 538 waiting (a clock), 530 downloading (an arrow
# into a tray), 554 scheduler not running (a grey clock with a pause sign), 553 processing (a gear); and writes its
# new-orders sound, two short rising tones. Usage: draw-automation-icons.py <seed folder>
import math
import struct
import sys
import wave
import zlib

CLEAR = (0, 0, 0, 0)


class Icon:
    def __init__(self, size=32):
        self.n = size
        self.px = [[CLEAR] * size for _ in range(size)]

    def dot(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n: self.px[y][x] = c

    def disc(self, cx, cy, r, c, inner=-1.0):
        for y in range(self.n):
            for x in range(self.n):
                if inner < math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r: self.dot(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1): self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=2.0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
        for i in range(steps + 1):
            px, py = x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps
            self.disc(px, py, width / 2.0, c) if width > 1.5 else self.dot(int(px), int(py), c)

    def png(self, path):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.n, self.n, 8, 6, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def clock(rim, face, hands):
    icon = Icon()
    icon.disc(16, 16, 15, rim)
    icon.disc(16, 16, 12.5, face)
    for hour in range(12):
        a = hour * math.pi / 6
        icon.dot(int(16 + 11 * math.sin(a)), int(16 - 11 * math.cos(a)), rim)
    icon.line(16, 16, 16, 7, hands)
    icon.line(16, 16, 22, 19, hands)
    icon.disc(16, 16, 2, hands)
    return icon


def main(folder):
    clock((0, 120, 60, 255), (235, 250, 240, 255), (20, 60, 40, 255)).png(folder + "/Icons/538.png")

    arrow = Icon()
    arrow.rect(4, 22, 28, 29, (40, 80, 160, 255))
    arrow.rect(7, 22, 25, 25, (200, 220, 250, 255))
    arrow.rect(13, 2, 19, 14, (30, 110, 220, 255))
    for row in range(9):
        arrow.rect(7 + row, 14 + row, 25 - row, 15 + row, (30, 110, 220, 255))
    arrow.png(folder + "/Icons/530.png")

    paused = clock((120, 120, 120, 255), (230, 230, 230, 255), (90, 90, 90, 255))
    paused.disc(23, 23, 8.5, (200, 40, 40, 255))
    paused.rect(19, 19, 22, 28, (255, 255, 255, 255))
    paused.rect(24, 19, 27, 28, (255, 255, 255, 255))
    paused.png(folder + "/Icons/554.png")

    gear = Icon()
    for tooth in range(8):
        a = tooth * math.pi / 4
        gear.line(16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 16 + 14 * math.cos(a), 16 + 14 * math.sin(a),
                  (210, 120, 20, 255), 5.0)
    gear.disc(16, 16, 10.5, (230, 140, 30, 255))
    gear.disc(16, 16, 4, CLEAR)
    gear.png(folder + "/Icons/553.png")

    rate = 22050
    frames = bytearray()
    for freq, length in ((660, 0.12), (0, 0.04), (880, 0.18)):
        count = int(rate * length)
        for i in range(count):
            fade = min(1.0, i / 200.0, (count - i) / 400.0)
            value = int(9000 * fade * math.sin(2 * math.pi * freq * i / rate)) if freq else 0
            frames += struct.pack("<h", value)
    with wave.open(folder + "/neworder.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


if __name__ == "__main__":
    main(sys.argv[1])
