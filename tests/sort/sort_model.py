"""Expected results of qsort, from Python's own sorting.

Arguments: a command, then the keys; prints one result a line.
  int asc|desc KEY...     keys are decimal integers; prints them sorted
  bytes asc|desc KEY...   keys are hex byte strings ("-" for none); prints
                          them sorted (hex)
  shuffle N KEY...        keys are decimal integers; prints, for each key,
                          its hash under the N-th shuffle table (1 = the
                          first shuffle after the module loads)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from byte_generator_model import ByteGenerator  # noqa: E402


def generator_outputs(count):
    """The first outputs of the byte generator from its never-seeded state
    of 128 zero bytes."""
    gen = ByteGenerator()
    for _ in range(count):
        yield gen.step()


def shuffle_hash(table, key):
    b = (key & 0xFFFFFFFF).to_bytes(4, "little")
    h = table[b[3]] >> 1
    h = (h ^ table[b[2]]) >> 1
    h = (h ^ table[b[1]]) >> 1
    return h ^ table[b[0]]


def main():
    command = sys.argv[1:3]
    keys = sys.argv[3:]
    if command[0] == "shuffle":
        n = int(command[1])
        table = list(generator_outputs(256 * n))[256 * (n - 1):]
        for key in keys:
            print(shuffle_hash(table, int(key)))
        return
    descending = command[1] == "desc"
    if command[0] == "int":
        for key in sorted((int(k) for k in keys), reverse=descending):
            print(key)
    else:
        for key in sorted((bytes.fromhex(k) if k != "-" else b"" for k in keys), reverse=descending):
            print(key.hex())


main()
