#!/usr/bin/env python3
"""Fails when the pictures in the source tree are not what app/resources/draw.py draws now, so
that a changed pixel map cannot land without the files it writes.

Usage: check_generated.py SOURCE_TREE

PNGs are compared by their chunks with the pixel data decompressed, since another zlib may pack
the same pixels into other bytes; every other file byte for byte.
"""

import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

DRAWN_FOLDERS = ("ui/resources/icons", "ui/resources/glyphs", "app/resources/icons")


def png_content(data):
    chunks, pixels, position = [], b"", 8
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IDAT":
            pixels += body
        else:
            chunks.append((kind, body))
    return data[:8], chunks, zlib.decompress(pixels)


def content(path):
    data = path.read_bytes()
    return png_content(data) if path.suffix == ".png" else data


def drawn_files(folder):
    return {path.relative_to(folder) for name in DRAWN_FOLDERS
            for path in (folder / name).rglob("*") if path.is_file()}


def main():
    tree = Path(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        fresh = Path(scratch)
        subprocess.run([sys.executable, str(tree / "app/resources/draw.py"), str(fresh)], check=True)
        expected, present = drawn_files(fresh), drawn_files(tree)
        problems = [f"missing: {path}" for path in sorted(expected - present)]
        problems += [f"not drawn by draw.py: {path}" for path in sorted(present - expected)]
        problems += [f"out of date: {path}" for path in sorted(expected & present)
                     if content(fresh / path) != content(tree / path)]
    for problem in problems:
        print(problem)
    if problems:
        print("run app/resources/draw.py and commit the files it writes")
        return 1
    print(f"{len(expected)} pictures match draw.py")
    return 0


if __name__ == "__main__":
    sys.exit(main())
