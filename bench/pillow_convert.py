#!/usr/bin/python3
"""The same conversion written with Pillow, as a user might script it: each picture given on
the command line becomes a .86s file beside it (pure white and fully transparent pixels stay
clear, anything else is set). Used by bench/run.sh to compare with brindlewick-convert."""
import os
import struct
import sys

from PIL import Image


def calc_file(name, width_bytes, height, rows):
    n = len(rows)
    name = name.encode()[:8]
    data = struct.pack("<HHBB", 12, n + 4, 12, len(name)) + name.ljust(8, b" ")
    data += struct.pack("<HHBB", n + 4, n + 2, width_bytes * 8, height) + rows
    header = b"**TI86**\x1a\x0a\x00" + bytes(42) + struct.pack("<H", n + 20)
    return header + data + struct.pack("<H", sum(data) & 0xFFFF)


def is_set(pixel):
    return pixel[:3] != (255, 255, 255) and (len(pixel) == 3 or pixel[3] != 0)


def convert(path):
    image = Image.open(path)
    # Pictures with transparency keep their alpha; the others need none.
    has_alpha = image.mode in ("RGBA", "LA", "PA") or "transparency" in image.info
    image = image.convert("RGBA" if has_alpha else "RGB")
    width, height = image.size
    if width > 128 or height > 64:
        raise ValueError(f"{path}: larger than 128 x 64 pixels")
    width_bytes = (width + 7) // 8
    pixels = image.load()
    rows = bytearray(width_bytes * height)
    for y in range(height):
        for x in range(width):
            if is_set(pixels[x, y]):
                rows[y * width_bytes + x // 8] |= 0x80 >> (x % 8)
    base = os.path.splitext(path)[0]
    with open(base + ".86s", "wb") as f:
        f.write(calc_file(os.path.basename(base), width_bytes, height, bytes(rows)))


if __name__ == "__main__":
    for p in sys.argv[1:]:
        convert(p)
