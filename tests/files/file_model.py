#!/usr/bin/python3
# Independent models of the file module's formats and its wildcard listing,
# written from their descriptions.
#   list DIR PATTERN          names of DIR (with . and ..) the pattern matches
#   encode PLAIN KEYHEX ADDEND  the encoded form of file PLAIN, as hex
#   zx-check FILE ORIGINAL    "ok N" when FILE is ORIGINAL compressed
#   zx-write ORIGINAL LEVEL OUT  OUT := ORIGINAL compressed at zlib LEVEL
#   seeds DIR                 a few encoded and compressed files, *.codecs
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "common"))
from byte_generator_model import ByteGenerator  # noqa: E402

MAGIC_TAIL = bytes([0x1A, 0x0D, 0x0A, 0xFF, 0x00])


def matches(pattern, name):
    """Windows wildcards: * any run, ? one character, case ignored; a pattern
    ending in .* also matches without that part."""
    p, n = pattern.lower(), name.lower()

    def rec(i, j):
        if i == len(p):
            return j == len(n)
        if p[i] == "*":
            return any(rec(i + 1, k) for k in range(j, len(n) + 1))
        if j < len(n) and (p[i] == "?" or p[i] == n[j]):
            return rec(i + 1, j + 1)
        return False

    if rec(0, 0):
        return True
    if p.endswith(".*"):
        p = p[:-2]
        return rec(0, 0)
    return False


def main():
    cmd = sys.argv[1]
    if cmd == "list":
        folder, pattern = sys.argv[2], sys.argv[3]
        for name in sorted([".", ".."] + os.listdir(folder)):
            if matches(pattern, name):
                print(name)
        print("end")
    elif cmd == "encode":
        plain = open(sys.argv[2], "rb").read()
        key = bytes.fromhex(sys.argv[3])
        addend = int(sys.argv[4], 0)
        gen = ByteGenerator()
        gen.seed((len(plain) + addend) & 0xFFFFFFFF, key)
        body = bytes(b ^ gen.step() for b in plain)
        print((b"dj!" + MAGIC_TAIL + body).hex())
    elif cmd == "zx-check":
        data = open(sys.argv[2], "rb").read()
        original = open(sys.argv[3], "rb").read()
        (n,) = struct.unpack("<I", data[8:12])
        good = data[:8] == b"zx!" + MAGIC_TAIL and n == len(original) and zlib.decompress(data[12:]) == original
        print(("ok %d" % n) if good else "bad")
    elif cmd == "zx-write":
        original = open(sys.argv[2], "rb").read()
        stream = zlib.compress(original, int(sys.argv[3]))
        with open(sys.argv[4], "wb") as out:
            out.write(b"zx!" + MAGIC_TAIL + struct.pack("<I", len(original)) + stream)
        print("written")
    elif cmd == "seeds":
        os.makedirs(sys.argv[2], exist_ok=True)
        plain = b"seed text " * 40
        seeds = {
            "compressed": b"zx!" + MAGIC_TAIL + struct.pack("<I", len(plain)) + zlib.compress(plain, 9),
            "empty": b"zx!" + MAGIC_TAIL + struct.pack("<I", 0),
            "encoded": b"dj!" + MAGIC_TAIL + plain[:64],
            "plain": plain,
        }
        for name, data in seeds.items():
            with open(os.path.join(sys.argv[2], name + ".codecs"), "wb") as out:
                out.write(data)


main()
