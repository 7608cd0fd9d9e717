#!/usr/bin/env python3
"""Independent answers for the strings module's tests, from Python's own
byte-string operations and its Windows-1252 codec.

  strings_model.py case
      one line per byte 0x20..0xFF: "byte lower upper" in hex, where Python's
      cp1252 lower/upper of that character is one cp1252 byte; "-" where
      Python gives no single byte (the module keeps those bytes as they are).
  strings_model.py search FILE
      FILE holds lines "function hexarg hexarg [n]"; prints one result per
      line. Texts are hex bytes ("-" for the empty text); a character is a
      decimal code.
"""
import sys

MIN_INT = -2 ** 31


def case_line(b):
    try:
        ch = bytes([b]).decode("cp1252")
    except UnicodeDecodeError:
        return "%02x - -" % b
    out = []
    for mapped in (ch.lower(), ch.upper()):
        try:
            enc = mapped.encode("cp1252")
        except UnicodeEncodeError:
            enc = b""
        out.append("%02x" % enc[0] if len(enc) == 1 else "-")
    return "%02x %s %s" % (b, out[0], out[1])


def text(arg):
    return b"" if arg == "-" else bytes.fromhex(arg)


def limit_of(n, length):
    return length if n < 0 or n > length else n


def sign(x):
    return (x > 0) - (x < 0)


def search(fn, args):
    if fn == "strcmp":
        a, b = text(args[0]), text(args[1])
        return sign((a > b) - (a < b))
    if fn == "strncmp":
        a, b, n = text(args[0]), text(args[1]), int(args[2])
        if not a or not b:
            return MIN_INT
        if not (n < 0 or n > len(a)):
            a, b = a[:n + 1], b[:n + 1]
        return (a > b) - (a < b)
    if fn == "strneqlen":
        return len(text(args[0])) - len(text(args[1]))
    if fn == "strneqchrs":
        a, b = text(args[0]), text(args[1])
        return sum(x != y for x, y in zip(a, b)) + abs(len(a) - len(b))
    if fn == "strchr":
        a, b = text(args[0]), text(args[1])
        return next((i for i, c in enumerate(a) if c in b), -1)
    if fn == "strneqspn":
        a, b = text(args[0]), text(args[1])
        if not a or not b:
            return MIN_INT
        return next((i for i, c in enumerate(a) if c not in b), -1)
    if fn == "strchrcount":
        s, ch = text(args[0]), int(args[1])
        return s.count(bytes([ch])) if s else MIN_INT
    if fn == "strnchr":
        s, ch, n = text(args[0]), int(args[1]), int(args[2])
        return s[:limit_of(n, len(s))].find(bytes([ch])) if ch else -1
    if fn == "strstr":
        s, t = text(args[0]), text(args[1])
        return s.find(t) if s and t else -1
    if fn == "strnstr":
        s, t, n = text(args[0]), text(args[1]), int(args[2])
        if not s or not t:
            return -1
        at = s.find(t)
        return at if 0 <= at < limit_of(n, len(s)) else -1
    raise SystemExit("unknown function " + fn)


def main():
    if sys.argv[1] == "case":
        for b in range(0x20, 0x100):
            print(case_line(b))
    elif sys.argv[1] == "search":
        with open(sys.argv[2]) as f:
            for line in f:
                parts = line.split()
                print(search(parts[0], parts[1:]))
    else:
        raise SystemExit("usage: strings_model.py case | search FILE")


if __name__ == "__main__":
    main()
