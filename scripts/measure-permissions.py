#!/usr/bin/env python3
"""Replaces a calculator file of every permission mode (0000 to 0777) and checks what comes out.

usage: scripts/measure-permissions.py CONVERTER

For each mode, pic.86s is given that mode and pic.bmp converted. A file its user may replace
must come out with the same mode; a write-protected one (no one may write to it, or this user
may not) must be refused and kept as it was. Run it as root and as an ordinary user, e.g.
`setpriv --reuid=nobody --regid=nogroup --clear-groups /usr/bin/python3 THIS CONVERTER`. The
figures of docs/reliability.md come from here.
"""
import os
import shutil
import subprocess
import sys
import tempfile

PICTURE = (b"BM" + (62 + 8).to_bytes(4, "little") + bytes(4) + (62).to_bytes(4, "little")
           + (40).to_bytes(4, "little") + (8).to_bytes(4, "little") + (2).to_bytes(4, "little")
           + (1).to_bytes(2, "little") + (1).to_bytes(2, "little") + bytes(24)
           + b"\0\0\0\0\xff\xff\xff\0" + b"\x0f\0\0\0\xf0\0\0\0")


def main():
    converter = os.path.abspath(sys.argv[1])
    root = os.geteuid() == 0
    folder = tempfile.mkdtemp(prefix="brindlewick-modes.")
    kept = refused = wrong = 0
    try:
        picture, output = os.path.join(folder, "pic.bmp"), os.path.join(folder, "pic.86s")
        with open(picture, "wb") as f:
            f.write(PICTURE)
        for mode in range(0o1000):
            if os.path.exists(output):
                os.chmod(output, 0o600)
                os.unlink(output)
            with open(output, "wb") as f:
                f.write(b"old")
            os.chmod(output, mode)
            status = subprocess.run([converter, picture], stderr=subprocess.DEVNULL).returncode
            st = os.stat(output)
            replaceable = mode & 0o222 and (root or mode & 0o200)
            if replaceable and status == 0 and st.st_mode & 0o777 == mode:
                kept += 1
            elif not replaceable and status != 0 and st.st_mode & 0o777 == mode and st.st_size == 3:
                refused += 1
            else:
                wrong += 1
    finally:
        shutil.rmtree(folder)
    print(f"uid {os.geteuid()}: {kept} modes replaced and kept, {refused} write-protected modes "
          f"refused and kept, {wrong} wrong")


if __name__ == "__main__":
    main()
