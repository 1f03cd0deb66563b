#!/usr/bin/env python3
"""Draws Brindlewick's example pictures from the text art below and writes them as BMP files.

Run it from anywhere: python3 examples/make_examples.py. It needs nothing beyond Python 3.
Each picture is stored in a different BMP form, so the examples also show the forms the
converter reads. In the art, '#' is black ink and '.' is white paper.

The pictures in paint/ are saved as paint programs often save them, for the command line's
reduction options: coin.png is shaded, on a transparent background with soft edges, and
negative.bmp is a one-bit picture whose colour table lists white first.

The pictures in groups/ are for the group files: a sheet of tiles, an animation (a GIF), a sprite with
transparent surroundings and a grey picture; their art also uses ' ' for a fully transparent
pixel and '+' and '-' for dark and light grey.
"""
import math
import os
import struct
import zlib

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

# Eight 8 x 8 tiles, drawn one by one and laid out four to a row by tiles_sheet(): a wall,
# grass, nothing, the wall again, a coin, nothing, grass again, a door.
WALL = """
########
#...#...
########
..#...#.
########
#...#...
########
..#...#.
"""
GRASS = """
........
........
.#...#..
.#.#.#.#
.#.#.#.#
##.####.
########
########
"""
BLANK = "\n".join(["........"] * 8)
COIN = """
..####..
.#....#.
#..##..#
#.#..#.#
#.#..#.#
#..##..#
.#....#.
..####..
"""
DOOR = """
.######.
.#....#.
.#....#.
.#....#.
.#..#.#.
.#....#.
.#....#.
.######.
"""
TILES = [[WALL, GRASS, BLANK, WALL], [COIN, BLANK, GRASS, DOOR]]

# A ghost with transparent surroundings: its mask lets the background show around it.
GHOST = """
     ######     
   ##......##   
  #..........#  
 #...##..##...# 
 #...##..##...# 
#..............#
#..............#
#...#......#...#
#....######....#
#..............#
#..............#
#..............#
#..............#
#.##..##..##..##
##  ##  ##  ## #
#               
"""

# A shaded ball in four greys.
SHADE = """
....------......
..--++++++--....
.-++######++-...
-++###++###++-..
-+###+--+###+-..
.-++######++-...
..--++++++--....
....------......
"""

# A ball bouncing across the ground, in three frames drawn over the first.
BALL = """
........
..####..
.#....#.
#......#
#......#
.#....#.
..####..
"""

GREYS = {"#": (0, 0, 0), "+": (85, 85, 85), "-": (170, 170, 170), ".": (255, 255, 255)}


def rows_of(art):
    return [line for line in art.strip("\n").splitlines()]


def file_header(pixel_offset, pixel_bytes):
    return b"BM" + struct.pack("<IHHI", pixel_offset + len(pixel_bytes), 0, 0, pixel_offset)


def info_header(width, height, bpp, compression=0, image_size=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression, image_size, 2835, 2835, colours, 0)


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def write(name, data):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def ship_24bit():
    """24 bits per pixel, bottom-up; the ink in a few colours, the paper pure white."""
    inks = [(40, 40, 160), (200, 30, 30), (20, 120, 20)]
    rgb24("ship.bmp", rows_of(SHIP), lambda c, x, y: inks[(x + y) % 3] if c == "#" else (255, 255, 255))


def one_bit(name, art, ink_index):
    """1 bit per pixel, bottom-up, at most 8 pixels wide: black ink on white paper, the ink
    being colour-table entry ink_index (0 or 1) and the paper the other."""
    w, h = len(art[0]), len(art)
    pixels = b""
    for y in reversed(range(h)):
        bits = 0
        for x, c in enumerate(art[y]):
            bits |= (ink_index if c == "#" else 1 - ink_index) << (7 - x)
        pixels += padded(bytes((bits,)))
    black, white = bytes((0, 0, 0, 0)), bytes((255, 255, 255, 0))
    palette = black + white if ink_index == 0 else white + black
    write(name, file_header(62, pixels) + info_header(w, h, 1, image_size=len(pixels), colours=2) + palette + pixels)


def heart_1bit():
    """1 bit per pixel: colour-table entry 0 black, entry 1 white."""
    one_bit("heart.bmp", rows_of(HEART), ink_index=0)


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


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rgb24(name, art, colour):
    """24 bits per pixel, bottom-up, each pixel's (r, g, b) from colour(character, x, y)."""
    w, h = len(art[0]), len(art)
    pixels = b""
    for y in reversed(range(h)):
        pixels += padded(b"".join(bytes(reversed(colour(c, x, y))) for x, c in enumerate(art[y])))
    write(name, file_header(54, pixels) + info_header(w, h, 24, image_size=len(pixels)) + pixels)


def tiles_sheet():
    rows = []
    for tile_row in TILES:
        drawn = [rows_of(tile) for tile in tile_row]
        rows += ["".join(tile[y] for tile in drawn) for y in range(8)]
    rgb24("groups/tiles.bmp", rows, lambda c, x, y: GREYS[c])


def shade_grey():
    rgb24("groups/shade.bmp", rows_of(SHADE), lambda c, x, y: GREYS[c])


def ghost_32bit_alpha():
    """32 bits per pixel with an alpha channel (a version 4 header's bit fields)."""
    art = rows_of(GHOST)
    w, h = len(art[0]), len(art)
    colours = {"#": (0, 0, 0, 255), ".": (255, 255, 255, 255), " ": (255, 255, 255, 0)}
    pixels = b""
    for y in reversed(range(h)):
        for c in art[y]:
            r, g, b, a = colours[c]
            pixels += bytes((b, g, r, a))
    header = struct.pack("<IiiHHIIiiII", 108, w, h, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += b"BGRs" + bytes(36 + 12)  # sRGB; no endpoints or gamma
    write("groups/ghost.bmp", file_header(14 + len(header), pixels) + header + pixels)


def coin_shaded():
    """8-bit RGBA PNG: a disk shaded from dark grey at its top left to light grey at its bottom
    right, on a transparent background; its edge is anti-aliased as paint programs draw it, each
    edge pixel's alpha being how much of it the disk covers (from 4 x 4 samples)."""
    size = 16
    centre, radius = size / 2, size / 2 - 0.5
    raw = b""
    for y in range(size):
        raw += b"\0"  # filter: none
        for x in range(size):
            inside = sum(
                math.hypot(x + (i + 0.5) / 4 - centre, y + (j + 0.5) / 4 - centre) <= radius for i in range(4) for j in range(4)
            )
            shade = round(40 + 170 * (x + y) / (2 * (size - 1)))
            raw += bytes((shade, shade, shade, round(inside / 16 * 255)))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8 bits, RGBA, not interlaced
    png = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")
    write(os.path.join("paint", "coin.png"), png)


def heart_1bit_white_first():
    """The heart as a one-bit picture whose colour table lists white first: entry 0 white, 1 black."""
    one_bit(os.path.join("paint", "negative.bmp"), rows_of(HEART), ink_index=1)


def gif_image_data(indices):
    """LZW data that never compresses: every index its own 9-bit code, a clear code before the
    code table would grow wider. Any decoder reads it; it is only larger than need be."""
    clear, end, per_clear = 256, 257, 512 - 256 - 2
    bits = count = 0
    packed = bytearray()
    codes = []
    for i, index in enumerate(indices):
        if i % per_clear == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    for code in codes:
        bits |= code << count
        count += 9
        while count >= 8:
            packed.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        packed.append(bits & 0xFF)
    out = bytes((8,))
    for at in range(0, len(packed), 255):
        block = packed[at:at + 255]
        out += bytes((len(block),)) + block
    return out + b"\0"


def bounce_gif():
    """An animated GIF: the ground as the first frame, kept; then the ball in three places, each
    frame only the ball's 8 x 7 pixels with a transparent surround, restored to the frame before
    it once shown (disposal 3), so that the ball never leaves a trail."""
    width, height = 24, 8
    palette = bytes((0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0))  # black, white, unused, unused
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80 | 0x70 | 1, 1, 0) + palette

    def frame(left, top, w, h, indices, disposal, transparent=None):
        flags = disposal << 2 | (1 if transparent is not None else 0)
        control = b"\x21\xf9\x04" + bytes((flags, 10, 0, transparent or 0, 0))  # 0.1 s each
        return control + b"\x2c" + struct.pack("<HHHHB", left, top, w, h, 0) + gif_image_data(indices)

    ground = [1] * (width * (height - 1)) + [0] * width
    out += frame(0, 0, width, height, ground, 1)
    ball = [0 if c == "#" else 2 for row in rows_of(BALL) for c in row]
    for left in (0, 8, 16):
        out += frame(left, 0, 8, 7, ball, 3, transparent=2)
    write("groups/bounce.gif", out + b"\x3b")


if __name__ == "__main__":
    os.makedirs(os.path.join(HERE, "paint"), exist_ok=True)
    coin_shaded()
    heart_1bit_white_first()
    heart_1bit()
    robot_8bit_top_down()
    ship_24bit()
    tiles_sheet()
    ghost_32bit_alpha()
    shade_grey()
    bounce_gif()
