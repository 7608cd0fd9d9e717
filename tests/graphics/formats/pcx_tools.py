#!/usr/bin/env python3
"""PCX files written and read by tools other than the module.

    pcx_tools.py make DIR         writes imagemagick.pcx, netpbm.pcx, pil.pcx
                                  (one 8-bit plane each) and truecolor.pcx
                                  (three planes) from one picture
    pcx_tools.py decode TOOL FILE prints the picture TOOL decodes from FILE:
                                  "width height", then one line per row of
                                  RRGGBB words; TOOL is imagemagick, netpbm
                                  or pil
"""
import io
import os
import subprocess
import sys

from PIL import Image

CONVERT = "/usr/bin/convert"
WIDTH, HEIGHT = 37, 23


def picture():
    """An odd-sized palette picture with long runs, single pixels and
    indices above 191, in 256 different colours."""
    im = Image.new("P", (WIDTH, HEIGHT))
    im.putpalette(bytes(((i * 37 + k * 101) ^ (i >> 3)) % 256 for i in range(256) for k in range(3)))
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if y % 5 == 0:
                pixels.append(200 + y)          # a whole row of one colour
            elif x % 4 == 0:
                pixels.append((x * 7 + y * 13) % 256)
            else:
                pixels.append((x // 4 * 29 + y * 3) % 256)
    im.putdata(pixels)
    return im


def make(folder):
    im = picture()
    png = os.path.join(folder, "source.png")
    ppm = os.path.join(folder, "source.ppm")
    im.save(png)
    im.convert("RGB").save(ppm)
    im.save(os.path.join(folder, "pil.pcx"))
    subprocess.run([CONVERT, png, "-type", "Palette", os.path.join(folder, "imagemagick.pcx")], check=True)
    subprocess.run([CONVERT, png, "-type", "TrueColor", os.path.join(folder, "truecolor.pcx")], check=True)
    with open(os.path.join(folder, "netpbm.pcx"), "wb") as out:
        subprocess.run(["ppmtopcx", "-8bit", ppm], stdout=out, stderr=subprocess.DEVNULL, check=True)


def read_ppm(data):
    """A binary PPM: (width, height, rgb bytes)."""
    fields, pos = [], 2
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(int(data[pos:end]))
        pos = end
    assert data[:2] == b"P6" and fields[2] == 255
    return fields[0], fields[1], data[pos + 1:]


def decode(tool, path):
    if tool == "pil":
        im = Image.open(path).convert("RGB")
        return im.width, im.height, im.tobytes()
    if tool == "imagemagick":
        data = subprocess.run([CONVERT, path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        return read_ppm(data)
    if tool == "netpbm":
        data = subprocess.run(["pcxtoppm", path], capture_output=True, check=True).stdout
        return read_ppm(data)
    raise SystemExit("unknown tool " + tool)


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2])
        return
    width, height, rgb = decode(sys.argv[2], sys.argv[3])
    out = io.StringIO()
    out.write("%d %d\n" % (width, height))
    for y in range(height):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        out.write(" ".join(row[i:i + 3].hex() for i in range(0, len(row), 3)) + "\n")
    sys.stdout.write(out.getvalue())


if __name__ == "__main__":
    main()
