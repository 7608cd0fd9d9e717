#!/usr/bin/python3
# Independent model of the pseudo-random byte source, written from its
# description: a 127-byte pool, an index byte, one look-up and two additions
# per output.
# Usage: byte_generator_model.py VALUE KEYHEX|- COUNT  -> COUNT outputs.
# Other models import ByteGenerator from here.
import sys


class ByteGenerator:
    def __init__(self):
        self.s = [0] * 128

    def step(self):
        s = self.s
        i = s[127]
        j = (s[i] + i) % 128
        if j == 127:
            j = 0
        s[127] = j
        s[j] = (s[j] + i + 1) % 256
        return s[j]

    def seed(self, value, key=None):
        v = value & 0xFFFFFFFF
        self.s = [(v >> (8 * (n % 4))) & 0xFF for n in range(128)]
        if key is not None:
            key = key.split(b"\0")[0][:127]
            for n, c in enumerate(key):
                self.s[n] ^= c
        self.s[127] &= 127
        for _ in range(2048):
            self.step()


if __name__ == "__main__":
    gen = ByteGenerator()
    gen.seed(int(sys.argv[1]), None if sys.argv[2] == "-" else bytes.fromhex(sys.argv[2]))
    print(" ".join(str(gen.step()) for _ in range(int(sys.argv[3]))))
