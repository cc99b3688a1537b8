#!/usr/bin/env python3
"""Draws Kalorix's pictures from the pixel maps in this file and writes them in the formats that
Qt, Windows and the desktop read.

The window draws its pictures itself (ui/resources); the desktop and Windows take theirs from the
program's files (app/resources):

    ui/resources/icons/mainicon.xpm, mainicon@2x.xpm   MAINICON at 32x32 and 64x64
    ui/resources/icons/mainicon-N.xpm, N = 16, 20,     the same icon at the other sizes of a
                                       24, 40, 48      title bar or task bar
    ui/resources/icons/mainicon-128.xpm                and at 128x128, for docks
    ui/resources/glyphs/bbok.xpm, bbhelp.xpm, ...      36x18: the glyph, then its disabled picture
    ui/resources/glyphs/bbok@2x.xpm, ...               72x36, which Qt picks at ratio 2
    app/resources/icons/mainicon.ico                   MAINICON for the Windows resource
    app/resources/icons/hicolor/NxN/apps/org.example.Kalorix.png
                                                       for N = 16, 24, 32, 48, 64, 128, 256

Usage: draw.py [FOLDER]   writes below FOLDER, by default the source tree this script is in.
Python's standard library is all it needs.

Every map is a grid with one character per pixel, each character one colour of the standard
16-colour Windows palette (PALETTE). In the glyphs "." (olive) is the background, which the
buttons draw transparent; the icons are opaque throughout.
"""

import argparse
import struct
import zlib
from pathlib import Path

# The standard 16-colour palette in its Windows order; the index is the pixel value in the ICO and
# the PNGs.
PALETTE = [
    ("#", "black", (0, 0, 0)),
    ("m", "maroon", (128, 0, 0)),
    ("g", "green", (0, 128, 0)),
    (".", "olive", (128, 128, 0)),
    ("-", "navy", (0, 0, 128)),
    ("p", "purple", (128, 0, 128)),
    ("t", "teal", (0, 128, 128)),
    ("s", "silver", (192, 192, 192)),
    ("x", "grey", (128, 128, 128)),
    ("r", "red", (255, 0, 0)),
    ("l", "lime", (0, 255, 0)),
    ("y", "yellow", (255, 255, 0)),
    ("b", "blue", (0, 0, 255)),
    ("f", "fuchsia", (255, 0, 255)),
    ("a", "aqua", (0, 255, 255)),
    ("W", "white", (255, 255, 255)),
]
INDEX = {char: i for i, (char, _, _) in enumerate(PALETTE)}
RGB = {char: rgb for char, _, rgb in PALETTE}
BACKGROUND = "."
GREY, WHITE = "x", "W"

DESKTOP_ID = "org.example.Kalorix"
HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256)

# The button glyphs. Each map is the picture on an enabled button; draw.py puts the disabled
# picture beside it (see outlined and greyed), as the buttons expect.

# BBOK (converts): a green check mark rising from the lower left to the upper right, lime along
# its upper edges and a navy shadow along its lower edges.
BBOK = """
..................
..................
..................
.............l....
............lgl...
...........lgggl..
..........lggg-...
.........lggg-....
...ll...lggg-.....
..lggl.lggg-......
..-ggglggg-.......
...-ggggg-........
....-ggg-.........
.....-g-..........
......-...........
..................
..................
..................
"""

# BBOK for a screen of ratio 2, with the lit and shaded edges two pixels wide.
BBOK_2X = """
....................................
....................................
....................................
....................................
....................................
....................................
....................................
..........................ll........
.........................llll.......
........................llggll......
.......................llggggll.....
......................llggggggll....
.....................llgggggg--.....
....................llgggggg--......
...................llgggggg--.......
.......l..........llgggggg--........
......lll........llgggggg--.........
.....llgll......llgggggg--..........
....llgggll....llgggggg--...........
...llgggggll..llgggggg--............
...lgggggggllllgggggg--.............
....--ggggggllgggggg--..............
.....--gggggggggggg--...............
......--gggggggggg--................
.......--gggggggg--.................
........--gggggg--..................
.........--gggg--...................
..........--gg--....................
...........----.....................
............--......................
....................................
....................................
....................................
....................................
....................................
....................................
"""

# BBHELP (information): a teal question mark with a separate dot, aqua along its upper edges and
# navy along its lower edges.
BBHELP = """
..................
......aaaaaa......
.....att--tta.....
....att-..-tta....
....ttt....ttt....
....---....ttt....
...........ttt....
..........att-....
.........att-.....
........att-......
.......att-.......
.......ttt........
.......---........
..................
.......aaa........
.......ttt........
.......---........
..................
"""

# BBHELP for a screen of ratio 2, its curves rounded off.
BBHELP_2X = """
....................................
....................................
.............aaaaaaaaaa.............
...........aaaaaaaaaaaaaa...........
...........aatttt--ttttaa...........
.........aatttt------ttttaa.........
.........aatttt--..--ttttaa.........
........attttt-......-ttttta........
........attttt-......-ttttta........
........-tttt-........tttttt........
........------........tttttt........
.........----.........tttttt........
......................tttttt........
.....................attttt-........
.....................attttt-........
...................aatttt--.........
...................aatttt--.........
.................aatttt--...........
.................aatttt--...........
...............aatttt--.............
...............aatttt--.............
..............attttt-...............
..............attttt-...............
..............-tttt-................
..............------................
...............----.................
....................................
....................................
...............aaaa.................
..............aaaaaa................
..............atttta................
..............-tttt-................
..............------................
...............----.................
....................................
....................................
"""

# BBCLOSE (closes the window): an open door seen from the front. A navy frame around a bright
# doorway (white, aqua where the frame shades it), the door leaf in a fuchsia and purple check
# swung open to the left, a small black sign with a green light above, a grey floor line in front.
BBCLOSE = """
..........####....
..........#ll#....
..........####....
..pp...----------.
..fpf..-aaaaaaaa-.
..pfpf.-aWWWWWWW-.
..fpfpf-aWWWWWWW-.
..pfpfp-aWWWWWWW-.
..fpfpf-aWWWWWWW-.
..pfpfp-aWWWWWWW-.
..fpfpf-aWWWWWWW-.
..pfpfp-aWWWWWWW-.
..fpfpf-aWWWWWWW-.
..pfpfp-aWWWWWWW-.
..fpfpf-aWWWWWWW-.
..pfpf.-aWWWWWWW-.
..fpf..-aWWWWWWW-.
..pp.xxxxxxxxxxxxx
"""

# BBCLOSE for a screen of ratio 2, with a rim and a knob on the leaf and a soft edge to the light.
BBCLOSE_2X = """
....................########........
...................##########.......
...................###gllg###.......
...................###gllg###.......
...................##########.......
....................########........
....pp........--------------------..
....ppp.......--------------------..
....pfpp......--aaaaaaaaaaaaaaaa--..
....pfppp.....--aaaaaaaaaaaaaaaa--..
....ppffpp....--aaaWaWaWaWaWaWaW--..
....ppffppp...--aaWWWWWWWWWWWWWW--..
....pfppffpp..--aaaWWWWWWWWWWWWW--..
....pfppffppp.--aaWWWWWWWWWWWWWW--..
....ppffppffpp--aaaWWWWWWWWWWWWW--..
....ppffppffpp--aaWWWWWWWWWWWWWW--..
....pfppffppff--aaaWWWWWWWWWWWWW--..
....pfppffppff--aaWWWWWWWWWWWWWW--..
....ppffppffpp--aaaWWWWWWWWWWWWW--..
....ppffppffpp--aaWWWWWWWWWWWWWW--..
....pfs#ffppff--aaaWWWWWWWWWWWWW--..
....pf##ffppff--aaWWWWWWWWWWWWWW--..
....ppffppffpp--aaaWWWWWWWWWWWWW--..
....ppffppffpp--aaWWWWWWWWWWWWWW--..
....pfppffppff--aaaWWWWWWWWWWWWW--..
....pfppffppff--aaWWWWWWWWWWWWWW--..
....ppffppffpp--aaaWWWWWWWWWWWWW--..
....ppffppffpp--aaWWWWWWWWWWWWWW--..
....pfppffppp.--aaaWWWWWWWWWWWWW--..
....pfppffpp..--aaWWWWWWWWWWWWWW--..
....ppffppp...--aaaWWWWWWWWWWWWW--..
....ppffpp....--aaWWWWWWWWWWWWWW--..
....pfppp.....--aaaWWWWWWWWWWWWW--..
....pfpp......--aaWWWWWWWWWWWWWW--..
....ppp...xxxxxxxxxxxxxxxxxxxxxxxxxx
....pp....xxxxxxxxxxxxxxxxxxxxxxxxxx
"""

# MAINICON, the application icon: a navy square in a rounded teal frame, with "°C" above "°F"
# in white and a short teal bar at the lower right, like a cursor after the text. Every size is
# drawn for itself; 128 and 256 are the 64 map enlarged pixel by pixel.

# 16x16: one-pixel strokes, the degree signs as plain dots.
ICON_16 = """
-tttttttttttttt-
t--------------t
t-WW--WWW------t
t-WW-W---------t
t----W---------t
t----W---------t
t-----WWW------t
t--------------t
t--------------t
t-WW-WWWW------t
t-WW-W---------t
t----WWW-------t
t----W----tttt-t
t----W----tttt-t
t--------------t
-tttttttttttttt-
"""

# 20x20, the small icon at 125 %: a frame of two pixels, the degree signs as squares.
ICON_20 = """
--tttttttttttttttt--
-tttttttttttttttttt-
tt----------------tt
tt-WW--WWWW-------tt
tt-WW-WW----------tt
tt----WW----------tt
tt----WW----------tt
tt-----WWWW-------tt
tt----------------tt
tt----------------tt
tt-WW-WWWWW-------tt
tt-WW-WW----------tt
tt----WWWW--------tt
tt----WW----------tt
tt----WW----ttttt-tt
tt----WW----ttttt-tt
tt----------------tt
tt----------------tt
-tttttttttttttttttt-
--tttttttttttttttt--
"""

# 24x24
ICON_24 = """
------------------------
---tttttttttttttttttt---
--tttttttttttttttttttt--
-tt------------------tt-
-tt--WW---WWWW-------tt-
-tt-W--W-WWWWW-------tt-
-tt-W--W-WW----------tt-
-tt--WW--WW----------tt-
-tt------WW----------tt-
-tt------WWWWW-------tt-
-tt-------WWWW-------tt-
-tt------------------tt-
-tt------------------tt-
-tt--WW--WWWWW-------tt-
-tt-W--W-WWWWW-------tt-
-tt-W--W-WW----------tt-
-tt--WW--WWWW--------tt-
-tt------WW----------tt-
-tt------WW----ttttt-tt-
-tt------WW----ttttt-tt-
-tt------------------tt-
--tttttttttttttttttttt--
---tttttttttttttttttt---
------------------------
"""

# 32x32
ICON_32 = """
--------------------------------
---tttttttttttttttttttttttttt---
--tttttttttttttttttttttttttttt--
-ttt------------------------ttt-
-tt--------------------------tt-
-tt---WW----WWWW-------------tt-
-tt--W--W--WWWWWW------------tt-
-tt--W--W-WW----W------------tt-
-tt---WW--WW-----------------tt-
-tt-------WW-----------------tt-
-tt-------WW-----------------tt-
-tt-------WW-----------------tt-
-tt-------WW----W------------tt-
-tt--------WWWWWW------------tt-
-tt---------WWWW-------------tt-
-tt--------------------------tt-
-tt--------------------------tt-
-tt---WW--WWWWWWW------------tt-
-tt--W--W-WWWWWWW------------tt-
-tt--W--W-WW-----------------tt-
-tt---WW--WW-----------------tt-
-tt-------WWWWWW-------------tt-
-tt-------WWWWWW-------------tt-
-tt-------WW-----------------tt-
-tt-------WW-----------------tt-
-tt-------WW------tttttttt---tt-
-tt-------WW------tttttttt---tt-
-tt--------------------------tt-
-ttt------------------------ttt-
--tttttttttttttttttttttttttttt--
---tttttttttttttttttttttttttt---
--------------------------------
"""

# 40x40, the large icon at 125 %: the lettering of the 48 map in strokes of three pixels,
# narrower and lower.
ICON_40 = """
----------------------------------------
----tttttttttttttttttttttttttttttttt----
--tttttttttttttttttttttttttttttttttttt--
--tttttttttttttttttttttttttttttttttttt--
-tttt------------------------------tttt-
-ttt--------------------------------ttt-
-ttt--------------------------------ttt-
-ttt----WWWW----WWWWW---------------ttt-
-ttt---WWWWWW--WWWWWWW--------------ttt-
-ttt---WW--WW-WWWW---WW-------------ttt-
-ttt---WW--WW-WWW-----W-------------ttt-
-ttt---WWWWWW-WWW-------------------ttt-
-ttt----WWWW--WWW-------------------ttt-
-ttt----------WWW-------------------ttt-
-ttt----------WWW-------------------ttt-
-ttt----------WWW-----W-------------ttt-
-ttt----------WWWW---WW-------------ttt-
-ttt-----------WWWWWWW--------------ttt-
-ttt------------WWWWW---------------ttt-
-ttt--------------------------------ttt-
-ttt--------------------------------ttt-
-ttt----WWWW--WWWWWWWWW-------------ttt-
-ttt---WWWWWW-WWWWWWWWW-------------ttt-
-ttt---WW--WW-WWW-------------------ttt-
-ttt---WW--WW-WWW-------------------ttt-
-ttt---WWWWWW-WWWWWWW---------------ttt-
-ttt----WWWW--WWWWWWW---------------ttt-
-ttt----------WWW-------------------ttt-
-ttt----------WWW-------------------ttt-
-ttt----------WWW-------------------ttt-
-ttt----------WWW--------ttttttttt--ttt-
-ttt----------WWW--------ttttttttt--ttt-
-ttt----------WWW--------ttttttttt--ttt-
-ttt--------------------------------ttt-
-ttt--------------------------------ttt-
-tttt------------------------------tttt-
--tttttttttttttttttttttttttttttttttttt--
--tttttttttttttttttttttttttttttttttttt--
----tttttttttttttttttttttttttttttttt----
----------------------------------------
"""

# 48x48
ICON_48 = """
------------------------------------------------
-----tttttttttttttttttttttttttttttttttttttt-----
----tttttttttttttttttttttttttttttttttttttttt----
---tttttttttttttttttttttttttttttttttttttttttt---
--tttt------------------------------------tttt--
-tttt--------------------------------------tttt-
-ttt----------------------------------------ttt-
-ttt-----WWWW-----WWWWW---------------------ttt-
-ttt----WWWWWW---WWWWWWW--------------------ttt-
-ttt----WW--WW--WWWWWWWWW-------------------ttt-
-ttt----WW--WW-WWWW---WWWW------------------ttt-
-ttt----WWWWWW-WWW-----WWW------------------ttt-
-ttt-----WWWW--WWW--------------------------ttt-
-ttt-----------WWW--------------------------ttt-
-ttt-----------WWW--------------------------ttt-
-ttt-----------WWW--------------------------ttt-
-ttt-----------WWW--------------------------ttt-
-ttt-----------WWW-----WWW------------------ttt-
-ttt-----------WWWW---WWWW------------------ttt-
-ttt------------WWWWWWWWW-------------------ttt-
-ttt-------------WWWWWWW--------------------ttt-
-ttt--------------WWWWW---------------------ttt-
-ttt----------------------------------------ttt-
-ttt----------------------------------------ttt-
-ttt----------------------------------------ttt-
-ttt-----WWWW--WWWWWWWWWWW------------------ttt-
-ttt----WWWWWW-WWWWWWWWWWW------------------ttt-
-ttt----WW--WW-WWWWWWWWWWW------------------ttt-
-ttt----WW--WW-WWW--------------------------ttt-
-ttt----WWWWWW-WWW--------------------------ttt-
-ttt-----WWWW--WWW--------------------------ttt-
-ttt-----------WWWWWWWWWW-------------------ttt-
-ttt-----------WWWWWWWWWW-------------------ttt-
-ttt-----------WWWWWWWWWW-------------------ttt-
-ttt-----------WWW--------------------------ttt-
-ttt-----------WWW--------------------------ttt-
-ttt-----------WWW--------------------------ttt-
-ttt-----------WWW---------tttttttttttt-----ttt-
-ttt-----------WWW---------tttttttttttt-----ttt-
-ttt-----------WWW---------tttttttttttt-----ttt-
-ttt----------------------------------------ttt-
-ttt----------------------------------------ttt-
-tttt--------------------------------------tttt-
--tttt------------------------------------tttt--
---tttttttttttttttttttttttttttttttttttttttttt---
----tttttttttttttttttttttttttttttttttttttttt----
-----tttttttttttttttttttttttttttttttttttttt-----
------------------------------------------------
"""

# 64x64
ICON_64 = """
----------------------------------------------------------------
----------------------------------------------------------------
--------tttttttttttttttttttttttttttttttttttttttttttttttt--------
------tttttttttttttttttttttttttttttttttttttttttttttttttttt------
-----tttttttttttttttttttttttttttttttttttttttttttttttttttttt-----
----tttttttttttttttttttttttttttttttttttttttttttttttttttttttt----
---tttttt----------------------------------------------tttttt---
---tttt--------------------------------------------------tttt---
--ttttt--------------------------------------------------ttttt--
--tttt----------------------------------------------------tttt--
--tttt------WWWW--------WWWWWW----------------------------tttt--
--tttt-----WWWWWW------WWWWWWWW---------------------------tttt--
--tttt----WWW--WWW----WWWWWWWWWW--------------------------tttt--
--tttt----WW----WW---WWWWWWWWWWWW-------------------------tttt--
--tttt----WW----WW--WWWWW----WWWWW------------------------tttt--
--tttt----WWW--WWW--WWWW------WWWW------------------------tttt--
--tttt-----WWWWWW---WWWW----------------------------------tttt--
--tttt------WWWW----WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW------WWWW------------------------tttt--
--tttt--------------WWWWW----WWWWW------------------------tttt--
--tttt---------------WWWWWWWWWWWW-------------------------tttt--
--tttt----------------WWWWWWWWWW--------------------------tttt--
--tttt-----------------WWWWWWWW---------------------------tttt--
--tttt------------------WWWWWW----------------------------tttt--
--tttt----------------------------------------------------tttt--
--tttt----------------------------------------------------tttt--
--tttt----------------------------------------------------tttt--
--tttt----------------------------------------------------tttt--
--tttt------WWWW----WWWWWWWWWWWWWW------------------------tttt--
--tttt-----WWWWWW---WWWWWWWWWWWWWW------------------------tttt--
--tttt----WWW--WWW--WWWWWWWWWWWWWW------------------------tttt--
--tttt----WW----WW--WWWWWWWWWWWWWW------------------------tttt--
--tttt----WW----WW--WWWW----------------------------------tttt--
--tttt----WWW--WWW--WWWW----------------------------------tttt--
--tttt-----WWWWWW---WWWW----------------------------------tttt--
--tttt------WWWW----WWWW----------------------------------tttt--
--tttt--------------WWWWWWWWWWWW--------------------------tttt--
--tttt--------------WWWWWWWWWWWW--------------------------tttt--
--tttt--------------WWWWWWWWWWWW--------------------------tttt--
--tttt--------------WWWWWWWWWWWW--------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW----------------------------------tttt--
--tttt--------------WWWW------------tttttttttttttttt------tttt--
--tttt--------------WWWW------------tttttttttttttttt------tttt--
--tttt--------------WWWW------------tttttttttttttttt------tttt--
--tttt--------------WWWW------------tttttttttttttttt------tttt--
--tttt----------------------------------------------------tttt--
--ttttt--------------------------------------------------ttttt--
---tttt--------------------------------------------------tttt---
---tttttt----------------------------------------------tttttt---
----tttttttttttttttttttttttttttttttttttttttttttttttttttttttt----
-----tttttttttttttttttttttttttttttttttttttttttttttttttttttt-----
------tttttttttttttttttttttttttttttttttttttttttttttttttttt------
--------tttttttttttttttttttttttttttttttttttttttttttttttt--------
----------------------------------------------------------------
----------------------------------------------------------------
"""


def parse(name, text, size):
    rows = text.strip("\n").split("\n")
    if len(rows) != size or any(len(row) != size for row in rows):
        raise ValueError(f"{name}: a map must be {size}x{size} pixels")
    unknown = set("".join(rows)) - INDEX.keys()
    if unknown:
        raise ValueError(f"{name}: characters that are no colour: {''.join(sorted(unknown))}")
    return rows


def scaled(rows, factor):
    return ["".join(char * factor for char in row) for row in rows for _ in range(factor)]


def side_by_side(left, right):
    return [a + b for a, b in zip(left, right)]


def outlined(rows):
    """The disabled form of a mark: its contour in grey, and white on the background just below
    and right of it, so that it looks pressed into the button face."""
    height, width = len(rows), len(rows[0])

    def on_mark(x, y):
        return 0 <= x < width and 0 <= y < height and rows[y][x] != BACKGROUND

    def on_contour(x, y):
        return not all(on_mark(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

    result = []
    for y in range(height):
        line = ""
        for x in range(width):
            if on_mark(x, y):
                line += GREY if on_contour(x, y) else BACKGROUND
            elif on_mark(x - 1, y) or on_mark(x, y - 1):
                line += WHITE
            else:
                line += BACKGROUND
        result.append(line)
    return result


def greyed(rows):
    """The disabled form of a picture: the bright colours turned white, the dark ones grey."""

    def grey_or_white(char):
        if char == BACKGROUND:
            return char
        return WHITE if max(RGB[char]) > 128 else GREY

    return ["".join(grey_or_white(char) for char in row) for row in rows]


def xpm(name, rows, transparent):
    used = sorted(set("".join(rows)), key=INDEX.get)
    lines = ["/* XPM */", f"static const char *const {name}[] = {{",
             f'"{len(rows[0])} {len(rows)} {len(used)} 1",']
    for char in used:
        colour = "None" if transparent and char == BACKGROUND else "#%02X%02X%02X" % RGB[char]
        lines.append(f'"{char} c {colour}",')
    lines += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', "};", ""]
    return "\n".join(lines).encode("ascii")


def packed_nibbles(row):
    values = [INDEX[char] for char in row]
    return bytes(values[i] << 4 | values[i + 1] for i in range(0, len(values), 2))


def padded(row):
    """A bitmap row, which Windows reads in whole 32-bit words."""
    return row + bytes(-len(row) % 4)


def icon_image(rows):
    """One image of a Windows icon file with 4 bits per pixel: the bitmap header (40), the
    16-colour palette (64), the colour pixels bottom row first and the transparency mask, all
    zero because the icon is opaque; each row padded to whole 32-bit words. For 32x32 that is
    744 bytes (512 of pixels, 128 of mask)."""
    size = len(rows)
    pixels = b"".join(padded(packed_nibbles(row)) for row in reversed(rows))
    mask = padded(bytes((size + 7) // 8)) * size
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, len(pixels) + len(mask),
                         0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for _, _, (r, g, b) in PALETTE)
    return header + palette + pixels + mask


def ico(icons):
    """A Windows icon file holding one image of each of the maps ICONS, smallest first: the
    file's own header (6), a directory entry (16) for each image, then the images."""
    images = [icon_image(rows) for rows in icons]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for rows, image in zip(icons, images):
        size = len(rows)
        directory += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def png(rows):
    """A PNG with the 16-colour palette and 4 bits per pixel, no transparency."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data))

    size = len(rows)
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    palette = b"".join(bytes(rgb) for _, _, rgb in PALETTE)
    pixels = b"".join(b"\0" + packed_nibbles(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def pictures():
    """Every file this script writes, by its path below the source tree."""
    icon = {size: parse(f"icon {size}", text, size) for size, text in
            ((16, ICON_16), (20, ICON_20), (24, ICON_24), (32, ICON_32), (40, ICON_40),
             (48, ICON_48), (64, ICON_64))}
    icon[128] = scaled(icon[64], 2)
    icon[256] = scaled(icon[64], 4)

    files = {
        "ui/resources/icons/mainicon.xpm": xpm("mainicon_xpm", icon[32], transparent=False),
        "ui/resources/icons/mainicon@2x.xpm": xpm("mainicon_2x_xpm", icon[64], transparent=False),
        "app/resources/icons/mainicon.ico": ico([icon[32]]),
    }
    for size in (16, 20, 24, 40, 48, 128):
        files[f"ui/resources/icons/mainicon-{size}.xpm"] = xpm(f"mainicon_{size}_xpm", icon[size],
                                                               transparent=False)
    for size in HICOLOR_SIZES:
        files[f"app/resources/icons/hicolor/{size}x{size}/apps/{DESKTOP_ID}.png"] = png(icon[size])

    glyphs = (("bbok", BBOK, BBOK_2X, outlined), ("bbhelp", BBHELP, BBHELP_2X, outlined),
              ("bbclose", BBCLOSE, BBCLOSE_2X, greyed))
    for name, small, large, disabled in glyphs:
        for suffix, text, size in (("", small, 18), ("@2x", large, 36)):
            rows = parse(name + suffix, text, size)
            if rows[-1][0] != BACKGROUND:
                raise ValueError(f"{name}{suffix}: the bottom-left pixel must be background")
            c_name = f"{name}{suffix.replace('@', '_')}_xpm"
            files[f"ui/resources/glyphs/{name}{suffix}.xpm"] = xpm(
                c_name, side_by_side(rows, disabled(rows)), transparent=True)
    return files


def main():
    parser = argparse.ArgumentParser(description="Draws Kalorix's pictures below FOLDER.")
    parser.add_argument("folder", nargs="?", type=Path, metavar="FOLDER",
                        default=Path(__file__).resolve().parents[2],
                        help="where to write them (default: the source tree this script is in)")
    folder = parser.parse_args().folder
    for path, data in pictures().items():
        target = folder / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)


if __name__ == "__main__":
    main()
