#!/usr/bin/env python3
"""Interrupts brindlewick-convert at random moments of a batch and counts what it leaves.

usage: scripts/measure-interruptions.py CONVERTER [RUNS_PER_SIGNAL [SIGNAL,...]] [--new]

Converts 300 pictures of 128 x 64 pixels in a fresh folder, sends each signal (SIGINT,
SIGTERM, SIGHUP by default; SIGKILL may be named) after 0 to 30 ms, and counts the runs that
ended by the signal, those that left a temporary file (".~brindlewick-..." or "~..."), and calculator files that are
not whole. The calculator files of one run are replaced by the next; with --new they are
removed before each run, so that every one is new. The figures of docs/reliability.md come
from here.
"""
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time


def checkerboard_bmp(width=128, height=64):
    stride = (width * 3 + 3) // 4 * 4
    rows = bytearray()
    for y in range(height):
        row = b"".join(b"\0\0\0" if (x ^ y) & 1 else b"\xff\xff\xff" for x in range(width))
        rows += row + b"\0" * (stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(rows), 0, 0, 14 + len(info)) + info + rows


def main():
    args = [a for a in sys.argv[1:] if a != "--new"]
    new = len(args) < len(sys.argv) - 1
    converter = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) > 1 else 100
    names = args[2].split(",") if len(args) > 2 else ["SIGINT", "SIGTERM", "SIGHUP"]
    folder = tempfile.mkdtemp(prefix="brindlewick-interrupt.")
    try:
        picture = checkerboard_bmp()
        files = [os.path.join(folder, f"p{i}.bmp") for i in range(300)]
        for path in files:
            with open(path, "wb") as f:
                f.write(picture)
        chance = random.Random(20261222)
        for name in names:
            sig = getattr(signal, name)
            ended = left = broken = 0
            for _ in range(runs):
                if new:
                    for n in os.listdir(folder):
                        if n.endswith(".86s"):
                            os.unlink(os.path.join(folder, n))
                child = subprocess.Popen([converter] + files, stderr=subprocess.DEVNULL)
                time.sleep(chance.uniform(0, 0.03))
                child.send_signal(sig)
                ended += child.wait() == -sig
                # ".~brindlewick-...", or "~..." where that name would be too long.
                temporary = [n for n in os.listdir(folder) if n.startswith(("~", ".~"))]
                left += bool(temporary)
                for n in temporary:
                    os.unlink(os.path.join(folder, n))
                broken += sum(1 for n in os.listdir(folder)
                              if n.endswith(".86s") and os.path.getsize(os.path.join(folder, n)) != 77 + 1024)
            print(f"{name}: {runs} runs, {ended} ended by the signal, {left} left a temporary file, "
                  f"{broken} calculator files not whole")
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
