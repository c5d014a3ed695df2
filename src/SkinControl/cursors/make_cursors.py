#!/usr/bin/env python3
"""Draws the builder's five cursors (32x32 PNG, black outline on white) into this folder."""
import math
import struct
import zlib

N = 32


def canvas():
    return [[(0, 0, 0, 0) for _ in range(N)] for _ in range(N)]


def put(img, x, y, c):
    if 0 <= x < N and 0 <= y < N:
        img[y][x] = c


WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)


def disc(img, cx, cy, r, c):
    for y in range(N):
        for x in range(N):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                put(img, x, y, c)


def rect(img, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(img, x, y, c)


def outline(img):
    """Black one-pixel border around every opaque white area."""
    src = [row[:] for row in img]
    for y in range(N):
        for x in range(N):
            if src[y][x][3] == 0:
                near = any(
                    0 <= x + dx < N and 0 <= y + dy < N and src[y + dy][x + dx] == WHITE
                    for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                if near:
                    img[y][x] = BLACK


def magnifier(sign):
    img = canvas()
    disc(img, 12, 12, 9, WHITE)
    for t in range(0, 12):
        rect(img, 18 + t, 18 + t, 20 + t, 20 + t, WHITE)
    outline(img)
    for y in range(N):
        for x in range(N):
            d = math.hypot(x - 12, y - 12)
            if 7.5 <= d <= 9:
                put(img, x, y, BLACK)
    for t in range(0, 11):
        rect(img, 19 + t, 19 + t, 20 + t, 20 + t, BLACK)
    if sign in "+-":
        rect(img, 8, 11, 16, 13, BLACK)
    if sign == "+":
        rect(img, 11, 8, 13, 16, BLACK)
    return img


def hand(closed):
    img = canvas()
    rect(img, 8, 14, 23, 27, WHITE)  # palm
    if closed:
        for i in range(4):
            rect(img, 9 + i * 4, 10, 11 + i * 4, 14, WHITE)
    else:
        tops = (4, 2, 3, 6)
        for i, top in enumerate(tops):
            rect(img, 9 + i * 4, top, 11 + i * 4, 14, WHITE)
        for t in range(6):
            rect(img, 3 + t, 12 + t, 5 + t, 14 + t, WHITE)  # thumb
    outline(img)
    return img


def write_png(path, img):
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *px) for px in row) for row in img)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    write_png("zoom.png", magnifier(""))
    write_png("zoom_in.png", magnifier("+"))
    write_png("zoom_out.png", magnifier("-"))
    write_png("hand_opened.png", hand(False))
    write_png("hand_closed.png", hand(True))
