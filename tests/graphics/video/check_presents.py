#!/usr/bin/python3
"""Checks presented frames against independent implementations.

Every frame in the folder is a PNG named after its present: PATH[_normal2x|
_scale2x][_scanlineNN].png, PATH being 8to32, 16to16, ... The doubled frames
must equal ImageMagick's pixel replication (-sample 200%) and Scale2x
(-magnify) of the unscaled frame; the scanline frames must equal the frame
without scanlines whose odd rows are darkened (or black), computed here per
channel from the captured colours. Prints what differs; exits 1 if anything
does.
"""
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

NAME = re.compile(r"^(?P<path>\d+to(?P<out>\d+)(?:_full)?)(?P<scale>_normal2x|_scale2x)?(?P<scan>_scanline\d*)?\.png$")


def rgb(path):
    return Image.open(path).convert("RGB")


def imagemagick(source, operation):
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "out.png")
        subprocess.run(["/usr/bin/convert", source] + operation + [target], check=True)
        return rgb(target)


def dim(value, bits, level):
    """One channel of `bits` bits darkened by 25, 50 or 75 percent."""
    if level == 1:
        return value - value // 4
    if level == 2:
        return value // 2
    return value // 4


def widen(value, bits):
    """A 5- or 6-bit channel as the display widens it to 8 bits."""
    return (value << (8 - bits)) | (value >> (2 * bits - 8))


def darkened(colour, out_depth, level):
    if out_depth == 32:
        return tuple(dim(c, 8, level) for c in colour)
    fields = (colour[0] >> 3, colour[1] >> 2, colour[2] >> 3)
    bits = (5, 6, 5)
    return tuple(widen(dim(f, b, level), b) for f, b in zip(fields, bits))


def scanline_model(base, out_depth, level, eight_bit_screen):
    """The frame with scanlines from the same frame without them."""
    out = base.copy()
    width, height = base.size
    for y in range(1, height, 2):
        for x in range(width):
            if eight_bit_screen or level == 4:
                out.putpixel((x, y), (0, 0, 0))
            else:
                out.putpixel((x, y), darkened(base.getpixel((x, y)), out_depth, level))
    return out


def level_of(suffix):
    digits = suffix[len("_scanline"):]
    return {"25": 1, "50": 2, "75": 3}.get(digits, 4)


def main(folder):
    failures = []
    checked = 0
    for name in sorted(os.listdir(folder)):
        match = NAME.match(name)
        if not match or not (match["scale"] or match["scan"]):
            continue
        frame = rgb(os.path.join(folder, name))
        if match["scan"]:
            base_name = match["path"] + (match["scale"] or "") + ".png"
            base_path = os.path.join(folder, base_name)
            if not os.path.exists(base_path):
                continue
            expected = scanline_model(rgb(base_path), int(match["out"]), level_of(match["scan"]),
                                      match["path"].startswith("8to"))
        else:
            base_path = os.path.join(folder, match["path"] + ".png")
            if not os.path.exists(base_path):
                continue
            operation = ["-sample", "200%"] if match["scale"] == "_normal2x" else ["-magnify"]
            expected = imagemagick(base_path, operation)
        checked += 1
        if expected.size != frame.size or expected.tobytes() != frame.tobytes():
            failures.append(name)
    for name in failures:
        print("differs from the independent model:", name)
    print("checked", checked, "frames")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
