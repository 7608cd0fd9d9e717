#!/usr/bin/env python3
"""Writes the graphic-file fixtures of the file tests into a folder.

Every file is put together here from the byte layouts of the formats
(FPG, MAP, PAL, PCX) with struct, apart from the module's own code: good
files, and the broken ones of the corrupt-file table.

    graphic_files.py OUTDIR
"""
import os
import struct
import sys


def palette6(seed):
    """256 colours with 6-bit components, all different."""
    return bytes(((i * seed + k * 11) % 64) for i in range(256) for k in range(3))


PAL_A = palette6(5)
PAL_B = palette6(7)


def colour_ranges():
    return b"".join(bytes([16, 0, 0, 0]) + bytes([16 * i] * 32) for i in range(16))


def header(tag, variant, byte6=0, byte7=0):
    return tag + bytes([0x1A, 0x0D, variant, byte6, byte7])


def text(value, size):
    raw = value.encode()
    return raw[:size].ljust(size, b"\0")


def points_bytes(points):
    return b"".join(struct.pack("<hh", x, y) for x, y in points)


def fpg_entry(code, width, height, pixels, desc="", name="", points=(), alpha=False, classic=False):
    flags = len(points) | (0x1000 if alpha else 0)
    desc_size, name_size = (32, 12) if classic else (256, 260)
    return (struct.pack("<ii", code, 0) + text(desc, desc_size) + text(name, name_size) +
            struct.pack("<iii", width, height, flags) + points_bytes(points) + pixels)


def fpg(variant, entries, palette=PAL_A, **head):
    data = header(b"fpg", variant, **head)
    if variant in (0x08, 0x0A):
        data += palette + colour_ranges()
    return data + b"".join(entries)


def map_file(variant, width, height, code, pixels, desc="", points=(), alpha=False, palette=PAL_A):
    classic = variant == 0x0A
    data = header(b"map", variant) + struct.pack("<HHi", width, height, code) + text(desc, 32 if classic else 256)
    if variant in (0x08, 0x0A):
        data += palette + colour_ranges()
    flags = len(points) | (0x1000 if alpha else 0)
    return data + struct.pack("<H", flags) + points_bytes(points) + pixels


def pal_file(palette):
    return header(b"pal", 0x0A) + palette + colour_ranges()


def pcx(width, height, encoded, palette, bytes_per_line=None, encoding=1, bits=8, planes=1, xmin=0, ymin=0):
    head = struct.pack("<BBBBhhhhHH", 10, 5, encoding, bits, xmin, ymin, xmin + width - 1, ymin + height - 1,
                       width, height)
    head += bytes(48) + bytes([0, planes]) + struct.pack("<HHHH", bytes_per_line or width, 1, width, height)
    head += bytes(128 - len(head))
    return head + encoded + b"\x0c" + palette


def u8(values):
    return bytes(values)


def u16(values):
    return struct.pack("<%dH" % len(values), *values)


def u32(values):
    return struct.pack("<%dI" % len(values), *values)


PCX_PALETTE = bytes((i * 3 + k * 85) % 256 for i in range(256) for k in range(3))

GOOD_ENTRIES = [
    fpg_entry(1, 4, 3, u8(range(12)), "first", "a.map", points=[(1, 2), (-1, -1)]),
    fpg_entry(0, 2, 2, u8([9] * 4)),          # code 0: skipped
    fpg_entry(5, 2, 2, u8([250, 251, 252, 253]), "alpha", alpha=True),
    fpg_entry(1000, 1, 1, u8([3])),           # code 1000: skipped
    fpg_entry(7, 3, 1, u8([0, 1, 255]), "x" * 300, "y" * 300),
]

FILES = {
    # Good files.
    "fpg8.fpg": fpg(0x08, GOOD_ENTRIES),
    "fpg8_other.fpg": fpg(0x08, GOOD_ENTRIES, palette=PAL_B, byte7=0x55),
    "fpg8_same_as_b.fpg": fpg(0x08, [fpg_entry(2, 2, 1, u8([1, 2]))], palette=PAL_B),
    "fpg_classic.fpg": fpg(0x0A, [fpg_entry(3, 2, 1, u8([4, 5]), "d" * 40, "n" * 20, classic=True)]),
    "fpg16.fpg": fpg(0x16, [fpg_entry(3, 2, 1, u16([0xF800, 0x07E0]), points=[(0, 0)])]),
    "fpg32.fpg": fpg(0x32, [fpg_entry(4, 1, 1, u32([0x80112233]), alpha=True)]),
    "fpg_repeat.fpg": fpg(0x08, [fpg_entry(2, 1, 1, u8([1])), fpg_entry(2, 1, 1, u8([2]))]),
    "fpg_stop_negative.fpg": fpg(0x08, [fpg_entry(2, 1, 1, u8([1])), fpg_entry(0, -1, 5, b""),
                                        fpg_entry(3, 1, 1, u8([3]))]),
    "fpg_stop_past_end.fpg": fpg(0x08, [fpg_entry(2, 1, 1, u8([1])), fpg_entry(1000, 300, 300, b"\0" * 10)]),
    # 2^31 - 1 squared 32-bit pixels: a length past 64 bits.
    "fpg32_stop_huge.fpg": fpg(0x32, [fpg_entry(2, 1, 1, u32([5])), fpg_entry(0, 0x7FFFFFFF, 0x7FFFFFFF, b"")]),
    "fpg_trailing_bytes.fpg": fpg(0x08, [fpg_entry(2, 1, 1, u8([1]))]) + b"\1\2\3",
    "fpg_partial.fpg": fpg(0x08, [fpg_entry(2, 1, 1, u8([1])), fpg_entry(3, 4, 4, u8([1] * 5))]),
    "map8.map": map_file(0x08, 3, 2, 77, u8([1, 2, 3, 4, 5, 255]), "eight", points=[(1, 1), (-1, 2)]),
    "map8_other.map": map_file(0x08, 2, 1, 78, u8([1, 2]), palette=PAL_B),
    "map_classic.map": map_file(0x0A, 2, 1, 9, u8([6, 7]), "c" * 40),
    "map16.map": map_file(0x16, 2, 1, 16, u16([0xF800, 0x001F]), alpha=True),
    "map32.map": map_file(0x32, 1, 2, 32, u32([0x01020304, 0xFF000000]), points=[(0, 1)], alpha=True),
    "pal_b.pal": pal_file(PAL_B),
    "pal_a.pal": pal_file(PAL_A),
    # A 5 x 2 picture stored with 6 bytes a line: the sixth is padding.
    # Line 0 is a run of 4 and a single 200; line 1 starts with a run of 7
    # that carries on from line 0's padding, and ends with a padding byte 5.
    "padded.pcx": pcx(5, 2, u8([0xC4, 9, 0xC1, 200, 0xC3, 7, 0xC2, 8, 0xC1, 0, 5]), PCX_PALETTE,
                      bytes_per_line=6),
    # The data ends in the middle of the second line: what was decoded of it
    # is kept, the rest stays 0.
    "cut_short.pcx": pcx(4, 2, u8([0xC5, 3]), PCX_PALETTE),

    # The corrupt-file table: each must fail with its error.
    "bad_fpg_short_header.fpg": b"fpg\x1a\x0d",
    "bad_fpg_byte6.fpg": fpg(0x08, [], byte6=1),
    "bad_fpg_variant.fpg": fpg(0x09, []),
    "bad_fpg_no_palette.fpg": header(b"fpg", 0x08) + PAL_A[:100],
    "bad_fpg_no_ranges.fpg": header(b"fpg", 0x08) + PAL_A,
    "bad_fpg_short_fields.fpg": fpg(0x08, [])[:] + struct.pack("<ii", 1, 0) + b"abc",
    "bad_fpg_short_pixels.fpg": fpg(0x08, [fpg_entry(1, 10, 10, u8([1] * 50))]),
    "bad_fpg_short_points.fpg": fpg(0x08, [fpg_entry(1, 1, 1, b"", points=[(1, 1)] * 5)])[:-12],
    "bad_fpg_huge.fpg": fpg(0x08, [fpg_entry(1, 32768, 32768, u8([1] * 64))]),
    "bad_fpg_zero_width.fpg": fpg(0x08, [fpg_entry(1, 0, 4, b"")]),
    "bad_fpg_wide.fpg": fpg(0x08, [fpg_entry(1, 40000, 1, b"\0" * 40000)]),
    "bad_fpg_negative.fpg": fpg(0x08, [fpg_entry(1, 2, -5, b"")]),
    "bad_map_short_header.map": b"map\x1a",
    "bad_map_magic.map": b"MAP" + map_file(0x08, 1, 1, 1, u8([1]))[3:],
    "bad_map_variant.map": b"map\x1a\x0d\x33\x00\x00" + map_file(0x32, 1, 1, 1, u32([1]))[8:],
    "bad_map_short_description.map": map_file(0x08, 1, 1, 1, u8([1]))[:100],
    "bad_map_no_palette.map": map_file(0x08, 1, 1, 1, u8([1]))[:272 + 500],
    "bad_map_no_flags.map": map_file(0x08, 1, 1, 1, u8([1]))[:272 + 768 + 576 + 1],
    "bad_map_short_points.map": map_file(0x08, 1, 1, 1, u8([1]), points=[(0, 0)] * 3)[:-5],
    "bad_map_short_pixels.map": map_file(0x08, 4, 4, 1, u8([1] * 15)),
    "bad_map_zero_width.map": map_file(0x08, 0, 3, 1, b""),
    "bad_map_tall.map": map_file(0x08, 1, 40000, 1, b"\0" * 40000),
    "bad_map_deep.map": map_file(0x32, 1, 1, 1, u32([1])),
    "bad_pcx_short.pcx": pcx(2, 2, u8([1, 2, 3, 4]), PCX_PALETTE)[:100],
    "bad_pcx_encoding.pcx": pcx(2, 2, u8([1, 2, 3, 4]), PCX_PALETTE, encoding=0),
    "bad_pcx_bits.pcx": pcx(2, 2, u8([1, 2, 3, 4]), PCX_PALETTE, bits=4),
    "bad_pcx_planes.pcx": pcx(2, 2, u8([1, 2, 3, 4] * 3), PCX_PALETTE, planes=3),
    "bad_pcx_x_range.pcx": pcx(0, 2, u8([1, 2]), PCX_PALETTE, xmin=5),
    "bad_pcx_narrow_lines.pcx": pcx(4, 2, u8([1] * 8), PCX_PALETTE, bytes_per_line=3),
    "bad_pcx_no_palette.pcx": pcx(2, 2, u8([1, 2, 3, 4]), PCX_PALETTE)[:128 + 4 + 500],
    "bad_pcx_huge.pcx": pcx(32768, 32768, u8([0xFF, 1] * 8), PCX_PALETTE, xmin=-16384, ymin=-16384),
    "bad_pcx_wide.pcx": pcx(40000, 1, u8([0xFF, 1] * 700), PCX_PALETTE, xmin=-20000),
    "bad_pal_short.pal": header(b"pal", 0x0A) + PAL_A[:100],
    "bad_pal_magic.pal": b"xyz" + pal_file(PAL_A)[3:],
    "bad_pal_fpg16.fpg": fpg(0x16, []),
    "bad_pal_map_short.map": map_file(0x08, 1, 1, 1, u8([1]))[:272 + 10],
    "bad_pal_pcx_tiny.pcx": pcx(2, 2, u8([1, 2, 3, 4]), PCX_PALETTE)[:300],
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, data in FILES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
