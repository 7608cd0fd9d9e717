#!/usr/bin/env python3
"""Writes the FLI/FLC test animations into a folder.

A small encoder of its own, written from the byte layout of the formats:
the 128-byte header, frame chunks of sub-chunks, and the colour, run-length
and delta sub-chunks. The animations in `crosscheck` are real encodings of
generated pictures (every sub-chunk type between them); the others are built
packet by packet to reach one rule or one kind of damage each, and their
expected pictures are stated by the tests.

usage: flic_files.py FOLDER
"""
import random
import struct
import sys


def u16(v):
    return struct.pack('<H', v & 0xFFFF)


def u32(v):
    return struct.pack('<I', v & 0xFFFFFFFF)


def s8(v):
    return struct.pack('<b', v)


# ---- Sub-chunks -------------------------------------------------------------------

def subchunk(kind, data, size=None):
    return u32(6 + len(data) if size is None else size) + u16(kind) + data


def colors(kind, packets):
    """packets: (skip, [(r, g, b), ...]); 256 colours are written as count 0."""
    data = u16(len(packets))
    for skip, rgb in packets:
        data += bytes([skip, len(rgb) & 255])
        for c in rgb:
            data += bytes(c)
    return subchunk(kind, data)


def color256(packets):
    return colors(4, packets)


def color64(packets):
    return colors(11, packets)


def lc_raw(first, rows):
    """rows: a list of packet lists; a packet is (skip, bytes) to copy,
    (skip, -n, value) to fill, or (skip, 0) for an empty packet."""
    data = u16(first) + u16(len(rows))
    for packets in rows:
        data += bytes([len(packets)])
        for p in packets:
            if len(p) == 2 and isinstance(p[1], (bytes, bytearray)):
                data += bytes([p[0]]) + s8(len(p[1])) + p[1]
            elif len(p) == 2:
                data += bytes([p[0]]) + s8(0)
            else:
                data += bytes([p[0]]) + s8(p[1]) + bytes([p[2]])
    return subchunk(12, data)


def ss2_raw(line_count, words):
    """words: the chunk after its line count, as a list of ints (16-bit
    words) and bytes (packet bytes), written in order."""
    data = u16(line_count)
    for w in words:
        data += u16(w) if isinstance(w, int) else bytes(w)
    return subchunk(7, data)


def black():
    return subchunk(13, b'')


def copy(pixels):
    return subchunk(16, bytes(pixels))


def pstamp():
    return subchunk(18, u16(3) + u16(2) + u16(1) + bytes(6))


# ---- Encoders of whole pictures ---------------------------------------------------

def runs(row):
    """Splits a row into ('fill', n, v) runs of 3 or more and ('copy', bytes)."""
    out, i, n = [], 0, len(row)
    literal = bytearray()
    while i < n:
        j = i
        while j < n and row[j] == row[i] and j - i < 127:
            j += 1
        if j - i >= 3:
            if literal:
                out.append(('copy', bytes(literal)))
                literal = bytearray()
            out.append(('fill', j - i, row[i]))
            i = j
        else:
            literal.append(row[i])
            if len(literal) == 127:
                out.append(('copy', bytes(literal)))
                literal = bytearray()
            i += 1
    if literal:
        out.append(('copy', bytes(literal)))
    return out


def brun(picture, w, h):
    data = b''
    for y in range(h):
        packets = runs(picture[y * w:(y + 1) * w])
        data += bytes([len(packets) & 255])
        for p in packets:
            data += s8(p[1]) + bytes([p[2]]) if p[0] == 'fill' else s8(-len(p[1])) + p[1]
    return subchunk(15, data)


def changed_spans(old, new):
    """(start, end) spans of a row that changed, merging gaps below 4."""
    spans, x, n = [], 0, len(new)
    while x < n:
        if old[x] == new[x]:
            x += 1
            continue
        start = x
        while x < n and (old[x] != new[x] or any(old[k] != new[k] for k in range(x, min(n, x + 4)))):
            x += 1
        spans.append((start, x))
    return spans


def lc(old, new, w, h):
    rows = [y for y in range(h) if old[y * w:(y + 1) * w] != new[y * w:(y + 1) * w]]
    if not rows:
        return lc_raw(0, [])
    first, last = rows[0], rows[-1]
    table = []
    for y in range(first, last + 1):
        o, n = old[y * w:(y + 1) * w], new[y * w:(y + 1) * w]
        packets, pen = [], 0
        for start, end in changed_spans(o, n):
            skip = start - pen
            while skip > 255:
                packets.append((255, 0))
                skip -= 255
            for kind in runs(n[start:end]):
                if kind[0] == 'fill':
                    packets.append((skip, -kind[1], kind[2]))
                else:
                    packets.append((skip, kind[1]))
                skip = 0
            pen = end
        table.append(packets)
    return lc_raw(first, table)


def ss2(old, new, w, h):
    """Word delta: rows skipped with opcode words, a changed last pixel set
    with its opcode too, changed words copied or repeated."""
    words, lines, pending_skip = [], 0, 0
    for y in range(h):
        o, n = bytes(old[y * w:(y + 1) * w]), bytes(new[y * w:(y + 1) * w])
        if o == n:
            pending_skip += 1
            continue
        if pending_skip:
            words.append((-pending_skip) & 0xFFFF)
            pending_skip = 0
        ow = [o[k:k + 2] for k in range(0, w, 2)]
        nw = [n[k:k + 2] for k in range(0, w, 2)]
        if o[-1] != n[-1] and o[-2] == n[-2]:
            words.append(0x8000 | n[-1])   # the last pixel alone changed
            ow[-1] = nw[-1]
        packets, pen, k = [], 0, 0
        while k < len(nw):
            if ow[k] == nw[k]:
                k += 1
                continue
            j = k
            while j < len(nw) and nw[j] == nw[k] and j - k < 127:
                j += 1
            skip = 2 * k - pen
            while skip > 255:
                packets.append(bytes([254, 0]) + bytes(2))   # count 0: one word, nothing written
                skip -= 254
            if j - k >= 2:
                packets.append(bytes([skip]) + s8(-(j - k)) + nw[k])
                pen, k = 2 * j, j
            else:
                j = k
                while j < len(nw) and ow[j] != nw[j] and j - k < 127:
                    j += 1
                packets.append(bytes([skip]) + s8(j - k) + b''.join(nw[k:j]))
                pen, k = 2 * j, j
        words.append(len(packets))
        words.extend(packets)
        lines += 1
    return ss2_raw(lines, words)


# ---- Frames and files -------------------------------------------------------------

def frame(chunks, kind=0xF1FA, count=None, size=None):
    body = b''.join(chunks)
    return u32(16 + len(body) if size is None else size) + u16(kind) + \
        u16(len(chunks) if count is None else count) + bytes(8) + body


def prefix_chunk():
    return u32(16 + 6) + u16(0xF100) + u16(0) + bytes(8) + bytes(6)


def flic(magic, w, h, frames, count=None, first_offset=128, speed=5):
    """frames: bytes of frame chunks (prefix chunks included)."""
    body = b''.join(frames)
    header = bytearray(128)
    header[0:4] = u32(128 + len(body))
    header[4:6] = u16(magic)
    header[6:8] = u16(len([f for f in frames if f[4:6] != u16(0xF100)]) if count is None else count)
    header[8:10] = u16(w)
    header[10:12] = u16(h)
    header[12:14] = u16(8)
    header[16:20] = u32(speed * 14 if magic == 0xAF12 else speed)
    header[80:84] = u32(first_offset)
    return bytes(header) + body


FLI, FLC = 0xAF11, 0xAF12


def pictures(w, h, seed):
    """Seven pictures that change the way animations do: blocks move, some
    rows stay, runs and noise mix."""
    rnd = random.Random(seed)
    base = [((x // 8) * 7 + (y // 5) * 13) % 200 + 20 for y in range(h) for x in range(w)]
    out = [base]
    for step in range(1, 7):
        p = list(out[-1])
        for _ in range(6):
            bx, by = rnd.randrange(w - 12), rnd.randrange(h - 6)
            v = rnd.randrange(256)
            for y in range(by, by + rnd.randrange(2, 6)):
                for x in range(bx, bx + rnd.randrange(3, 12)):
                    p[y * w + x] = v if rnd.random() < 0.7 else rnd.randrange(256)
        for _ in range(4):   # the last column alone
            p[rnd.randrange(h) * w + w - 1] = rnd.randrange(256)
        out.append(p)
    return out


def crosscheck(magic, w, h, seed, with_prefix):
    """Every sub-chunk type: BRUN, LC, SS2 (with row skips and last-pixel
    opcodes), COPY, BLACK, both colour chunks, a postage stamp; COLOR_64
    keeps its components below 16, where every widening agrees."""
    rnd = random.Random(seed)
    p = pictures(w, h, seed)
    full = [(rnd.randrange(256), rnd.randrange(256), rnd.randrange(256)) for _ in range(256)]
    blank = [0] * (w * h)
    frames = [prefix_chunk()] if with_prefix else []
    frames.append(frame([color256([(0, full)]), brun(p[0], w, h)]))
    frames.append(frame([lc(p[0], p[1], w, h)]))
    frames.append(frame([ss2(p[1], p[2], w, h)]))
    frames.append(frame([color64([(3, [(1, 2, 3), (15, 0, 7)]), (40, [(9, 9, 9)])]), copy(p[3])]))
    frames.append(frame([black()]))
    frames.append(frame([color256([(10, [(255, 0, 0), (0, 255, 0)]), (200, [(1, 2, 250)])]), pstamp(),
                         lc(blank, p[5], w, h)]))
    frames.append(frame([ss2(p[5], p[6], w, h), lc(p[6], p[6], w, h)]))
    return flic(magic, w, h, frames, speed=4)


def solid_frame(w, h, v):
    return frame([brun([v] * (w * h), w, h)])


def edge_files():
    files = {}
    w, h = 8, 4
    grey = [(i, i, i) for i in range(256)]
    start = frame([color256([(0, grey)]), copy(list(range(w * h)))])

    # LC: an empty packet moves nothing, then a skip, a copy and a fill; a
    # line count past the frame and a copy past the row are clipped.
    files['lc_rules.flc'] = flic(FLC, w, h, [start, frame([lc_raw(1, [
        [(2, 0), (1, b'\xAA\xBB'), (1, -2, 0xCC)],
        [(6, b'\x11\x22\x33\x44')],
        [], [(0, -1, 0x55)], [(0, -1, 0x66)]])])])
    # SS2: a count-0 packet eats one word and writes nothing; a row skip, a
    # last-pixel opcode, a repeat and a copy.
    files['ss2_rules.flc'] = flic(FLC, w, h, [start, frame([ss2_raw(2, [
        2, bytes([1, 0, 0xEE, 0xEE]), bytes([1, 1, 0xA1, 0xA2]),
        0xFFFF, 0x8077, 1, bytes([0, 0xFE, 0xB1, 0xB2])])])])
    # SS2 with a reserved opcode (top bits 01): the animation closes.
    files['ss2_reserved.flc'] = flic(FLC, w, h, [start, frame([ss2_raw(1, [0x4001])])])
    # BRUN whose run reaches past the row: cut at the row's end.
    files['brun_overrun.flc'] = flic(FLC, w, h, [frame([color256([(0, grey)]), subchunk(15, bytes(
        [1, 20, 9] + [1, 8, 1] + [1, 0xF8] + list(range(8)) + [1, 8, 2]))])])
    # A short COPY fills the rows it holds.
    files['copy_short.flc'] = flic(FLC, w, h, [start, frame([copy([7] * 11)])])
    # Colours: components 0..63 times 4; a packet running past entry 255.
    files['color64.flc'] = flic(FLC, w, h, [frame([color64([(0, [(63, 1, 0)]), (250, [(2, 3, 4)] * 10)])])])
    # An unknown sub-chunk type closes the animation.
    files['unknown_type.flc'] = flic(FLC, w, h, [start, frame([subchunk(99, b'xx')])])
    # Structural damage, each closing the animation.
    files['subchunk_small.flc'] = flic(FLC, w, h, [start, frame([subchunk(13, b'', size=5)])])
    files['subchunk_past_frame.flc'] = flic(FLC, w, h, [start, frame([subchunk(16, bytes(w * h), size=200)])])
    files['too_many_subchunks.flc'] = flic(FLC, w, h, [start, frame([black()], count=3)])
    files['chunk_past_file.flc'] = flic(FLC, w, h, [start, frame([black()], size=0x7FFFFFF0)])
    files['chunk_too_small.flc'] = flic(FLC, w, h, [start, frame([black()], size=12)])
    files['chunk_bad_type.flc'] = flic(FLC, w, h, [start, frame([black()], kind=0x1234)])
    files['truncated.flc'] = flic(FLC, w, h, [start, solid_frame(w, h, 3)])[:-5]
    # Headers.
    files['bad_magic.flc'] = flic(0xAF13, w, h, [start])
    files['short_header.flc'] = flic(FLC, w, h, [start])[:100]
    files['zero_size.flc'] = flic(FLC, 0, h, [])
    files['big_64x48.flc'] = flic(FLC, 64, 48, [solid_frame(64, 48, 1)])
    # Frame order: a one-frame animation, a prefix chunk, and an offset of 0
    # (frames follow the header) against a stale offset used from the first
    # rewind on.
    files['one_frame.fli'] = flic(FLI, w, h, [frame([color256([(0, grey)]), black(), lc_raw(0, [[(0, -1, 5)]])])])
    files['prefix.flc'] = flic(FLC, w, h, [prefix_chunk(), solid_frame(w, h, 4), solid_frame(w, h, 6)])
    three = [solid_frame(w, h, v) for v in (1, 2, 3)]
    files['offset_zero.fli'] = flic(FLI, w, h, three, first_offset=0)
    files['offset_second.flc'] = flic(FLC, w, h, three, first_offset=128 + len(three[0]))
    # A frame larger than the first chunk buffer (8192 bytes).
    bw, bh = 128, 100
    files['large_frame.flc'] = flic(FLC, bw, bh, [
        frame([color256([(0, grey)]), copy([(i * 7 + i // bw) & 255 for i in range(bw * bh)])]),
        solid_frame(bw, bh, 9)])
    return files


def main():
    folder = sys.argv[1]
    files = edge_files()
    files['cross_64x40.flc'] = crosscheck(FLC, 64, 40, 11, True)
    files['cross_128x50.fli'] = crosscheck(FLI, 128, 50, 23, False)
    for name, data in files.items():
        with open(f'{folder}/{name}', 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
