#!/usr/bin/python3
"""Gives a Wine prefix the fonts of a Windows dialog, Arial and MS Sans Serif, which Debian does
not have: Liberation Sans, which has Arial's metrics and which the program draws its window in on
Linux, in each of its four styles, renamed to each of them. The fonts go into the prefix's font
folder, and their entries for the registry's list of installed fonts into a .reg file, for
`wine reg import`. That list is what Wine's DirectWrite, which Qt 6.8 takes its fonts from, reads
the system's fonts from; Wine's font replacements reach only GDI.
  windows_fonts.py FONT-FOLDER REG-FILE
"""
import os
import subprocess
import sys

from fontTools.ttLib import TTFont

# Each family as Windows names its files; each style as Windows names it in the list of fonts.
FAMILIES = {"Arial": "arial", "MS Sans Serif": "mssansserif"}
STYLES = {"Regular": "", "Bold": "bd", "Italic": "i", "Bold Italic": "bi"}
# The names that carry the family: family, unique, full and PostScript name, and the
# typographic and WWS family and style, which would otherwise keep the original's.
FAMILY_NAME_IDS = (1, 3, 4, 6, 16, 17, 21, 22)


def liberation_sans(style):
    """The file of Liberation Sans in STYLE that fontconfig gives programs on Linux."""
    found = subprocess.run(["fc-match", "-f", "%{family}\n%{style}\n%{file}",
                            f"Liberation Sans:style={style}"],
                           capture_output=True, text=True, check=True).stdout.split("\n")
    if found[0].split(",")[0] != "Liberation Sans" or style not in found[1].split(","):
        sys.exit(f"windows_fonts.py: no Liberation Sans {style} (fonts-liberation2)")
    return found[2]


def renamed(source, family, style):
    font = TTFont(source)
    names = font["name"]
    for name_id in FAMILY_NAME_IDS:
        names.removeNames(nameID=name_id)
    full = family if style == "Regular" else f"{family} {style}"
    postscript = family.replace(" ", "") + ("" if style == "Regular" else "-" + style.replace(" ", ""))
    for name_id, text in ((1, family), (3, f"{full} (Kalorix tests)"), (4, full), (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    return font


def main():
    folder, reg_file = sys.argv[1:]
    entries = []
    for style, ending in STYLES.items():
        source = liberation_sans(style)
        for family, stem in FAMILIES.items():
            file = stem + ending + ".ttf"
            renamed(source, family, style).save(os.path.join(folder, file))
            label = family if style == "Regular" else f"{family} {style}"
            entries.append(f'"{label} (TrueType)"="{file}"')
    with open(reg_file, "w", newline="\r\n") as reg:
        reg.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n")
        reg.write("".join(entry + "\n" for entry in entries))


if __name__ == "__main__":
    main()
