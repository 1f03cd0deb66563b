#!/usr/bin/env python3
"""Draws Brindlewick's example pictures from the text art below and writes them as BMP files.

Run it from anywhere: python3 examples/make_examples.py. It needs nothing beyond Python 3.
Each picture is stored in a different BMP form, so the examples also show the forms the
converter reads. In the art, '#' is black ink and '.' is white paper.

The pictures in paint/ are saved as paint programs often save them, for the command line's
reduction options: coin.bmp is shaded and anti-aliased, negative.bmp is a one-bit
picture whose colour table lists white first.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

SHIP = """
.......##.......
......####......
......#..#......
.....######.....
....##.##.##....
...##########...
..####.##.####..
.##############.
##.##########.##
#...##....##...#
.....#....#.....
....##....##....
"""

HEART = """
.##..##.
########
########
########
.######.
..####..
...##...
........
"""

ROBOT = """
........##..............
........##..............
....##############......
....#............#......
....#..###..###..#......
....#..###..###..#......
....#............#......
....#...######...#......
....##############......
......#........#........
..##################....
..#................#....
..#..####....####..#....
..#................#....
..##################....
.....##........##.......
.....##........##.......
....####......####......
"""


def rows_of(art):
    return [line for line in art.strip().splitlines()]


def file_header(pixel_offset, pixel_bytes):
    return b"BM" + struct.pack("<IHHI", pixel_offset + len(pixel_bytes), 0, 0, pixel_offset)


def info_header(width, height, bpp, compression=0, image_size=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression, image_size, 2835, 2835, colours, 0)


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def ship_24bit():
    """24 bits per pixel, bottom-up; the ink in a few colours, the paper pure white."""
    art = rows_of(SHIP)
    w, h = len(art[0]), len(art)
    inks = [(40, 40, 160), (200, 30, 30), (20, 120, 20)]
    pixels = b""
    for y in reversed(range(h)):
        row = b""
        for x, c in enumerate(art[y]):
            r, g, b = inks[(x + y) % 3] if c == "#" else (255, 255, 255)
            row += bytes((b, g, r))
        pixels += padded(row)
    write("ship.bmp", file_header(54, pixels) + info_header(w, h, 24, image_size=len(pixels)) + pixels)


def heart_1bit():
    """1 bit per pixel: colour-table entry 0 black, entry 1 white."""
    art = rows_of(HEART)
    w, h = len(art[0]), len(art)
    pixels = b""
    for y in reversed(range(h)):
        bits = 0
        for x, c in enumerate(art[y]):
            bits |= (0 if c == "#" else 1) << (7 - x)
        pixels += padded(bytes((bits,)))
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    write("heart.bmp", file_header(62, pixels) + info_header(w, h, 1, image_size=len(pixels), colours=2) + palette + pixels)


def robot_8bit_top_down():
    """8 bits per pixel through a small colour table, rows stored top row first."""
    art = rows_of(ROBOT)
    w, h = len(art[0]), len(art)
    palette = bytes((255, 255, 255, 0, 0, 0, 0, 0, 90, 90, 90, 0))  # white, black, grey
    pixels = b""
    for y in range(h):
        row = bytes((1 if c == "#" else (2 if (x + y) % 11 == 0 and c != "." else 0)) for x, c in enumerate(art[y]))
        pixels += padded(row)
    write("robot.bmp", file_header(54 + len(palette), pixels) + info_header(w, -h, 8, image_size=len(pixels), colours=3) + palette + pixels)


def coin_shaded():
    """24 bits per pixel: a disk shaded from dark grey at its top left to light grey at its bottom
    right, its edge anti-aliased against the white paper (each pixel mixed by how much of it the
    disk covers, from 4 x 4 samples)."""
    size = 16
    centre, radius = size / 2, size / 2 - 0.5
    pixels = b""
    for y in reversed(range(size)):
        row = b""
        for x in range(size):
            inside = sum(
                math.hypot(x + (i + 0.5) / 4 - centre, y + (j + 0.5) / 4 - centre) <= radius for i in range(4) for j in range(4)
            )
            shade = 40 + 170 * (x + y) / (2 * (size - 1))
            level = round(255 - inside / 16 * (255 - shade))
            row += bytes((level, level, level))
        pixels += padded(row)
    write(os.path.join("paint", "coin.bmp"), file_header(54, pixels) + info_header(size, size, 24, image_size=len(pixels)) + pixels)


def heart_1bit_white_first():
    """The heart as a one-bit picture whose colour table lists white first: entry 0 white, 1 black."""
    art = rows_of(HEART)
    w, h = len(art[0]), len(art)
    pixels = b""
    for y in reversed(range(h)):
        bits = 0
        for x, c in enumerate(art[y]):
            bits |= (1 if c == "#" else 0) << (7 - x)
        pixels += padded(bytes((bits,)))
    palette = bytes((255, 255, 255, 0, 0, 0, 0, 0))
    write(os.path.join("paint", "negative.bmp"),
          file_header(62, pixels) + info_header(w, h, 1, image_size=len(pixels), colours=2) + palette + pixels)


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "paint"), exist_ok=True)
    coin_shaded()
    heart_1bit_white_first()
    heart_1bit()
    robot_8bit_top_down()
    ship_24bit()
