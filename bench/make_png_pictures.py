#!/usr/bin/python3
"""make_png_pictures.py BMP FOLDER COUNT: saves the BMP picture as a PNG sprite the way a paint
program does (RGBA, white made transparent, compressed by Pillow's zlib) and writes COUNT
copies of it, p000000.png ..., into FOLDER, for whole-process comparisons."""
import sys

from PIL import Image

bmp, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
image = Image.open(bmp).convert("RGBA")
image.putdata([(r, g, b, 0) if (r, g, b) == (255, 255, 255) else (r, g, b, 255) for r, g, b, _ in image.getdata()])
image.save(f"{folder}/p000000.png")
with open(f"{folder}/p000000.png", "rb") as f:
    data = f.read()
for i in range(1, count):
    with open(f"{folder}/p{i:06d}.png", "wb") as f:
        f.write(data)
