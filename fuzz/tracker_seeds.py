#!/usr/bin/python3
"""Writes the smallest tracker modules worth fuzzing from, one of each kind
the sound module plays besides XM (tests/sound/data/make_xm.py writes that):
a 4-channel ProTracker MOD, a Scream Tracker 3 S3M and an Impulse Tracker IT,
each with one square-wave sample and two short patterns played in three
orders, with a few effects so the players' effect code is reached.

    tracker_seeds.py FOLDER    writes FOLDER/song.mod, song.s3m and song.it
"""
import os
import struct
import sys

ROWS = 16
ORDERS = [0, 1, 0]
SQUARE = bytes([0x40] * 16 + [0xC0] * 16)  # signed 8-bit, one period


def notes(pattern):
    """(row, channel, note 0..11, octave, effect, parameter) of a pattern."""
    cells = []
    for row in range(0, ROWS, 4):
        channel = (row // 4) % 4
        cells.append((row, channel, (row + 3 * pattern) % 12, 4, 0, 0))
    cells.append((ROWS - 1, 0, 0, 5, 0xC, 0x20))  # volume / set volume
    return cells


def mod():
    # Amiga periods of octave 1 (ProTracker's middle), C to B.
    periods = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453]
    out = bytearray(b'fuzz seed'.ljust(20, b'\0'))
    sample = b'square'.ljust(22, b'\0') + struct.pack('>HBBHH', len(SQUARE) // 2, 0, 64, 0, len(SQUARE) // 2)
    out += sample + bytes(30) * 30
    out += bytes([len(ORDERS), 127]) + bytes(ORDERS).ljust(128, b'\0') + b'M.K.'
    for p in range(2):
        grid = bytearray(64 * 4 * 4)
        for row, channel, note, _, effect, parameter in notes(p):
            period = periods[note]
            at = (row * 4 + channel) * 4
            grid[at:at + 4] = bytes([period >> 8, period & 0xFF, (1 << 4) | effect, parameter])
        grid[(ROWS * 4) * 4:(ROWS * 4) * 4 + 4] = bytes([0, 0, 0x0D, 0])  # pattern break after ROWS rows
        out += grid
    return bytes(out + SQUARE)


def s3m():
    orders = ORDERS + [255]  # an even count, ended
    header = bytearray(0x60)
    header[0:28] = b'fuzz seed'.ljust(28, b'\0')
    header[0x1C], header[0x1D] = 0x1A, 16
    struct.pack_into('<HHHHHH', header, 0x20, len(orders), 1, 2, 0, 0x1320, 2)
    header[0x2C:0x30] = b'SCRM'
    header[0x30:0x36] = bytes([64, 6, 125, 0xB0, 0, 0])
    header[0x40:0x60] = bytes([0, 8, 1, 9] + [255] * 28)
    table_end = 0x60 + len(orders) + 2 * 1 + 2 * 2
    instrument_at = (table_end + 15) // 16 * 16
    patterns = []
    for p in range(2):
        body = bytearray()
        cells = notes(p)
        for row in range(64):
            for r, channel, note, octave, effect, parameter in cells:
                if r == row and effect:
                    body += bytes([channel | 0x20 | 0x40, (octave << 4) | note, 1, parameter])  # with a volume
                elif r == row:
                    body += bytes([channel | 0x20, (octave << 4) | note, 1])
            if row == ROWS - 1:
                body += bytes([1 | 0x80, 3, 0])  # C: pattern break
            body += b'\0'
        patterns.append(struct.pack('<H', len(body) + 2) + body)
    sample_at = instrument_at + 0x50
    sample_at = (sample_at + 15) // 16 * 16
    pattern_at = sample_at + (len(SQUARE) + 15) // 16 * 16
    pointers = [pattern_at // 16]
    pointers.append((pattern_at + (len(patterns[0]) + 15) // 16 * 16) // 16)
    out = bytearray(header) + bytes(orders) + struct.pack('<H', instrument_at // 16)
    out += struct.pack('<HH', *pointers)
    out = out.ljust(instrument_at, b'\0')
    instrument = bytearray(0x50)
    instrument[0] = 1
    instrument[1:13] = b'square.smp'.ljust(12, b'\0')
    instrument[0x0D] = sample_at >> 20
    struct.pack_into('<H', instrument, 0x0E, (sample_at >> 4) & 0xFFFF)
    struct.pack_into('<IIIBBBB', instrument, 0x10, len(SQUARE), 0, len(SQUARE), 64, 0, 0, 1)
    struct.pack_into('<I', instrument, 0x20, 8363)
    instrument[0x30:0x4C] = b'square'.ljust(28, b'\0')
    instrument[0x4C:0x50] = b'SCRS'
    out += instrument
    out = out.ljust(sample_at, b'\0') + bytes(b ^ 0x80 for b in SQUARE)  # unsigned samples
    out = out.ljust(pattern_at, b'\0') + patterns[0]
    out = out.ljust(pointers[1] * 16, b'\0') + patterns[1]
    return bytes(out)


def it():
    orders = ORDERS + [255]
    header = bytearray(0xC0)
    header[0:4] = b'IMPM'
    header[4:30] = b'fuzz seed'.ljust(26, b'\0')
    struct.pack_into('<HHHHHHHHH', header, 0x1E, 0x1004, len(orders), 0, 1, 2, 0x0214, 0x0200, 0x09, 0)
    header[0x30:0x36] = bytes([128, 48, 6, 125, 128, 0])
    header[0x40:0x80] = bytes([32] * 4 + [32 | 128] * 60)
    header[0x80:0xC0] = bytes([64] * 64)
    sample_header_at = 0xC0 + len(orders) + 4 * 1 + 4 * 2
    sample_at = sample_header_at + 0x50
    pattern_at = sample_at + len(SQUARE)
    patterns = []
    for p in range(2):
        body = bytearray()
        cells = notes(p)
        for row in range(ROWS):
            for r, channel, note, octave, effect, parameter in cells:
                if r == row:
                    mask = 1 | 2 | (8 if effect else 0)
                    body += bytes([(channel + 1) | 0x80, mask, octave * 12 + note, 1])
                    if effect:
                        body += bytes([13, parameter])  # M: channel volume
            body += b'\0'
        patterns.append(struct.pack('<HH4x', len(body), ROWS) + body)
    out = bytearray(header) + bytes(orders) + struct.pack('<I', sample_header_at)
    out += struct.pack('<II', pattern_at, pattern_at + len(patterns[0]))
    sample = bytearray(0x50)
    sample[0:4] = b'IMPS'
    sample[4:16] = b'square.smp'.ljust(12, b'\0')
    sample[0x11:0x14] = bytes([64, 1 | 0x10, 64])
    sample[0x14:0x2E] = b'square'.ljust(26, b'\0')
    sample[0x2E:0x30] = bytes([1, 32])
    struct.pack_into('<IIIIIII', sample, 0x30, len(SQUARE), 0, len(SQUARE), 8363, 0, 0, sample_at)
    out += sample + SQUARE + patterns[0] + patterns[1]
    return bytes(out)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, data in (('song.mod', mod()), ('song.s3m', s3m()), ('song.it', it())):
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main(sys.argv[1])
