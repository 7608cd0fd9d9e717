#!/usr/bin/python3
"""Writes FNT font files for the text module's tests from a real bitmap font
(the misc-fixed fonts of Debian's xfonts-base), and prints the picture a
string should make in such a font, as an independent model of the module's
glyph placement.

  fnt_fixture.py write OUT [--font 6x10] [--ink N] [--no-space] [--damage KIND]
  fnt_fixture.py render TEXT [--font 6x10] [--ink N] [--no-space] [--damage cut]
      prints "W H" and then H lines of W palette indexes (hex, two digits each)

Glyphs are stored by code-page-850 index; each glyph is its advance wide, as
high as its ink box, with the rows above it as its top offset. Palette entry 0
is black; ink (default 15) is drawn in entry N of the palette, which holds
(63, 63, 63) at 15, (63, 0, 0) at 4 and a grey ramp elsewhere.

Damage kinds: magic, negative-width, negative-top, past-end (a glyph whose
pixels start just past the end of the file), short-header; wide, tall, low
and many make a map beyond 32768 pixels (one glyph 40000 wide, one 40000
high, one 40000 rows down, every glyph 200 wide), their offsets 0; cut stores
glyph 65 last and leaves out the file's last CUT_BYTES bytes, and render with
--damage cut draws those pixels 0.
"""
import gzip
import struct
import sys

from PIL import PcfFontFile

HEADER = 5452
CUT_GLYPH = 65
CUT_BYTES = 9
MAGIC = b"fnt\x1a\x0d\x0a\x00"


def load(font_name):
    with gzip.open("/usr/share/fonts/X11/misc/%s.pcf.gz" % font_name, "rb") as f:
        font = PcfFontFile.PcfFontFile(f, "cp850")
    ascent = -min(g[1][1] for g in font.glyph if g is not None)
    return font, ascent


def glyphs(font, ascent, ink, no_space):
    """index -> (width, height, top, rows of palette indexes)."""
    out = {}
    for i in range(256):
        g = font.glyph[i]
        if g is None or i < 32 or i == 127:
            continue
        (advance, _), (left, top, _, _), (_, _, w, h), bitmap = g
        if i == 32:
            if not no_space:
                out[i] = (advance, 1, 0, [[0] * advance])
            continue
        rows = []
        for y in range(h):
            row = [0] * advance
            for x in range(w):
                if bitmap.getpixel((x, y)) and 0 <= left + x < advance:
                    row[left + x] = ink
            rows.append(row)
        # Blank rows above and below the ink are left out: the top offset
        # says where the glyph starts.
        first = 0
        while rows and not any(rows[0]):
            rows.pop(0)
            first += 1
        while rows and not any(rows[-1]):
            rows.pop()
        out[i] = (advance, len(rows), ascent + top + first, rows)
    return out


def palette():
    p = bytearray(768)
    for i in range(256):
        p[3 * i:3 * i + 3] = bytes([i % 64, i % 64, i % 64])
    p[0:3] = bytes([0, 0, 0])
    p[15 * 3:15 * 3 + 3] = bytes([63, 63, 63])
    p[4 * 3:4 * 3 + 3] = bytes([63, 0, 0])
    return bytes(p)


def write(path, table, damage):
    header = bytearray(HEADER)
    header[0:7] = MAGIC if damage != "magic" else b"fnx\x1a\x0d\x0a\x00"
    header[7] = 1
    header[8:776] = palette()
    data = bytearray()
    order = sorted(table)
    if damage == "cut":
        order.remove(CUT_GLYPH)
        order.append(CUT_GLYPH)
    for i in order:
        w, h, top, rows = table[i]
        offset = 0
        if h > 0:
            offset = HEADER + len(data)
            for row in rows:
                data += bytes(row)
        header[1356 + 16 * i:1372 + 16 * i] = struct.pack("<4i", w, h, top, offset)
    first = min(i for i in table if table[i][1] > 0)
    at = 1356 + 16 * first
    if damage == "negative-width":
        header[at:at + 4] = struct.pack("<i", -3)
    elif damage == "negative-top":
        header[at + 8:at + 12] = struct.pack("<i", -1)
    elif damage == "past-end":
        header[at + 12:at + 16] = struct.pack("<i", HEADER + len(data))
    elif damage in ("wide", "tall", "low"):
        field = {"wide": 0, "tall": 4, "low": 8}[damage]
        header[at + field:at + field + 4] = struct.pack("<i", 40000)
        header[at + 12:at + 16] = struct.pack("<i", 0)
    elif damage == "many":
        for i in table:
            header[1356 + 16 * i:1372 + 16 * i] = struct.pack("<4i", 200, table[i][1], table[i][2], 0)
    body = bytes(header) + bytes(data)
    if damage == "short-header":
        body = body[:1000]
    elif damage == "cut":
        body = body[:-CUT_BYTES]
    with open(path, "wb") as f:
        f.write(body)


def render(text, table):
    """The picture of text: glyphs side by side at their top offsets, the
    space as its own width or half the mean glyph width."""
    height = max(top + h for (w, h, top, rows) in table.values() if h > 0)
    widths = [w for (w, h, top, rows) in table.values() if w > 0]
    space = 0 if 32 in table else (sum(widths) // len(widths)) >> 1
    columns = []
    for ch in text.encode("cp1252"):
        i = ch if ch < 128 else ch   # the caller passes what the map gives
        if ch == 32 and space:
            columns += [[0] * height for _ in range(space)]
            continue
        if i not in table:
            continue
        w, h, top, rows = table[i]
        for x in range(w):
            col = [0] * height
            for y in range(h):
                col[top + y] = rows[y][x]
            columns.append(col)
    print(len(columns), height)
    for y in range(height):
        print("".join("%02x" % c[y] for c in columns))


def main(argv):
    args = {"--font": "6x10", "--ink": "15", "--damage": None}
    flags = set()
    rest = []
    k = 0
    while k < len(argv):
        if argv[k] in args:
            args[argv[k]] = argv[k + 1]
            k += 2
        elif argv[k] == "--no-space":
            flags.add("no-space")
            k += 1
        else:
            rest.append(argv[k])
            k += 1
    font, ascent = load(args["--font"])
    table = glyphs(font, ascent, int(args["--ink"]), "no-space" in flags)
    if rest[0] == "write":
        write(rest[1], table, args["--damage"])
    else:
        if args["--damage"] == "cut":
            w, h, top, rows = table[CUT_GLYPH]
            flat = [v for row in rows for v in row][:-CUT_BYTES] + [0] * CUT_BYTES
            table[CUT_GLYPH] = (w, h, top, [flat[y * w:(y + 1) * w] for y in range(h)])
        render(rest[1], table)


if __name__ == "__main__":
    main(sys.argv[1:])
