#!/usr/bin/python3
"""Writes a small FastTracker 2 module: 4 channels, 3 patterns of 16 rows
played in 5 orders, one instrument with a square-wave sample."""
import struct
import sys

CHANNELS, ROWS = 4, 16
ORDERS = [0, 1, 2, 1, 0]


def pattern(index):
    data = bytearray()
    for row in range(ROWS):
        for channel in range(CHANNELS):
            if row % 4 == channel:
                # note, instrument, volume column, effect, parameter
                data += bytes([49 + index * 2 + channel, 1, 0x50, 0, 0])
            else:
                data += bytes([0x80])  # packed: empty
    return struct.pack('<IBHH', 9, 0, ROWS, len(data)) + data


def instrument():
    length = 64
    wave = bytes([0x40] * (length // 2) + [0xC0] * (length // 2))
    deltas, old = bytearray(), 0
    for b in wave:
        deltas.append((b - old) & 0xFF)
        old = b
    header = struct.pack('<I22sBH', 263, b'square', 0, 1)
    header += struct.pack('<I', 40) + bytes(96) + bytes(48) + bytes(48)
    header += bytes([0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]) + struct.pack('<HH', 0, 0)
    header += bytes(263 - len(header))
    sample = struct.pack('<IIIBbBBbB22s', length, 0, length, 64, 0, 1, 128, 0, 0, b'square')
    return header + sample + bytes(deltas)


def main(path):
    head = b'Extended Module: ' + b'generated song'.ljust(20, b'\0') + b'\x1a'
    head += b'script'.ljust(20, b'\0') + struct.pack('<H', 0x0104)
    body = struct.pack('<IHHHHHHHH', 276, len(ORDERS), 0, CHANNELS, 3, 1, 1, 6, 125)
    body += bytes(ORDERS).ljust(256, b'\0')
    with open(path, 'wb') as out:
        out.write(head + body + b''.join(pattern(k) for k in range(3)) + instrument())


if __name__ == '__main__':
    main(sys.argv[1])
