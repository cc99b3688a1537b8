#!/usr/bin/env python3
"""Compiles the Windows resource script with windres and checks what Windows will find in the
executable: the group icon MAINICON with its single 32x32 16-colour image (icon 1, 744 bytes,
the image of mainicon.ico), the version information of the project's version and the application
manifest (resource 1, the one Windows reads as it starts a program), all in German (language
1031).

Usage: check_windows_resources.py WINDRES RC_FILE ICO_FILE PROJECT_VERSION MANIFEST_FILE
"""

import struct
import subprocess
import sys
import tempfile
from pathlib import Path

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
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
    version, manifest_file = sys.argv[4], Path(sys.argv[5])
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
    expect(sorted(by_type) == [RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST],
           f"resource types {sorted(by_type, key=str)}")

    ico = ico_file.read_bytes()
    icons = by_type.get(RT_ICON, [])
    expect([name for name, _, _ in icons] == [1], "not exactly one icon image, numbered 1")
    expect(all(len(body) == 744 and body == ico[22:] for _, _, body in icons),
           "icon image is not the 744 bytes of mainicon.ico")

    groups = by_type.get(RT_GROUP_ICON, [])
    expect([name for name, _, _ in groups] == ["MAINICON"], "no single group icon MAINICON")
    for _, _, body in groups:
        expect(body == struct.pack("<HHHBBBBHHIH", 0, 1, 1, 32, 32, 16, 0, 1, 4, 744, 1),
               "MAINICON does not list one 32x32 16-colour image of 744 bytes as icon 1")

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

    manifests = by_type.get(RT_MANIFEST, [])
    expect([name for name, _, _ in manifests] == [1], "not exactly one manifest, numbered 1")
    expect(all(body == manifest_file.read_bytes() for _, _, body in manifests),
           f"the manifest is not {manifest_file.name}")

    for problem in problems:
        print(problem)
    print(f"{len(entries)} resources, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
