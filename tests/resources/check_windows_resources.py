#!/usr/bin/env python3
"""Compiles the Windows resource script with windres and checks what Windows will find in the
executable: the group icon MAINICON with the 16-colour images of mainicon.ico (16, 20, 24, 32,
40 and 48 pixels, icons 1 to 6, each the bytes of its image in the file) and the version information of the project's version, all in German
(language 1031).

Usage: check_windows_resources.py WINDRES RC_FILE ICO_FILE PROJECT_VERSION
"""

import struct
import subprocess
import sys
import tempfile
from pathlib import Path

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
GERMAN = 0x0407


def read_id(data, position):
    """A resource type or name: a number after 0xFFFF, or a NUL-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, position)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, position + 2)[0], position + 4
    end = position
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[position:end].decode("utf-16-le"), end + 2


def resources(data):
    """(type, name, language, data) of every entry of a .res file, the empty first one left out."""
    entries, position = [], 0
    while position < len(data):
        size, header_size = struct.unpack_from("<II", data, position)
        kind, after = read_id(data, position + 8)
        name, after = read_id(data, after)
        after = (after + 3) & ~3
        (language,) = struct.unpack_from("<H", data, after + 6)
        body = data[position + header_size:position + header_size + size]
        if size:
            entries.append((kind, name, language, body))
        position = (position + header_size + size + 3) & ~3
    return entries


def utf16(text):
    return text.encode("utf-16-le")


def main():
    windres, rc_file, ico_file = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    version = sys.argv[4]
    major, minor, patch, tweak = (list(map(int, version.split("."))) + [0, 0, 0])[:4]
    four_parts = f"{major}.{minor}.{patch}.{tweak}"
    with tempfile.TemporaryDirectory() as scratch:
        res_file = Path(scratch) / "kalorix.res"
        subprocess.run([windres, "-O", "res", str(rc_file), str(res_file)], check=True)
        entries = resources(res_file.read_bytes())

    problems = []

    def expect(condition, what):
        if not condition:
            problems.append(what)

    by_type = {}
    for kind, name, language, body in entries:
        by_type.setdefault(kind, []).append((name, language, body))
        expect(language == GERMAN, f"resource {kind}/{name} has language {language:#06x}")
    expect(sorted(by_type) == [RT_ICON, RT_GROUP_ICON, RT_VERSION],
           f"resource types {sorted(by_type, key=str)}")

    ico = ico_file.read_bytes()
    (count,) = struct.unpack_from("<H", ico, 4)
    # Each image of the file: its directory entry without the offset, and its bytes.
    images = []
    for i in range(count):
        entry = ico[6 + 16 * i:6 + 16 * (i + 1)]
        size, offset = struct.unpack_from("<II", entry, 8)
        images.append((entry[:12], ico[offset:offset + size]))
    sizes = [entry[0] for entry, _ in images]
    expect(sizes == [16, 20, 24, 32, 40, 48], f"mainicon.ico holds the sizes {sizes}")
    icons = by_type.get(RT_ICON, [])
    expect([name for name, _, _ in icons] == list(range(1, count + 1)),
           f"the icon images are not numbered 1 to {count}")
    expect([body for _, _, body in icons] == [image for _, image in images],
           "the icon images are not those of mainicon.ico")

    groups = by_type.get(RT_GROUP_ICON, [])
    expect([name for name, _, _ in groups] == ["MAINICON"], "no single group icon MAINICON")
    listed = struct.pack("<HHH", 0, 1, count) + b"".join(
        entry + struct.pack("<H", number) for number, (entry, _) in enumerate(images, 1))
    for _, _, body in groups:
        expect(body == listed, "MAINICON does not list the images of mainicon.ico as icons 1 to "
               f"{count}")

    versions = by_type.get(RT_VERSION, [])
    expect(len(versions) == 1, "not exactly one version resource")
    for _, _, body in versions:
        fixed = body.find(struct.pack("<I", 0xFEEF04BD))
        numbers = (major << 16 | minor, patch << 16 | tweak) * 2
        expect(fixed >= 0 and struct.unpack_from("<IIIII", body, fixed + 4)[1:] == numbers,
               f"file and product version are not {four_parts}")
        for text in ("040704E4", "Kalorix", "Kalorix-Entwickler", "kalorix.exe",
                     "Temperaturumrechnung Celsius/Fahrenheit", four_parts + "\0", version + "\0"):
            expect(utf16(text) in body, f"version information lacks {text!r}")
        expect(utf16("Translation") in body and struct.pack("<HH", GERMAN, 1252) in body,
               "version information is not marked German, Windows-1252")

    for problem in problems:
        print(problem)
    print(f"{len(entries)} resources, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
