#!/usr/bin/python3
"""Independent model of the 8-bit ghost table.

Reads a palette file (768 bytes, r g b per entry, components 0..255) and
prints 256 lines: line s holds the 256 entries ghost[s][d] separated by
blanks. For two colours the ghost is the palette entry nearest (squared
distance in 6-bit units) to their average, searched in the 8x8x8 cube of
colour cells: the target's cell, then, when at most one entry was seen, its
face neighbours, then, when at most two were seen, three edge neighbours,
and when nothing at all was seen the even entries.
"""
import sys


def main():
    pal = open(sys.argv[1], "rb").read()
    assert len(pal) == 768
    rgb = [(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]) for i in range(256)]

    cells = {}
    for i in range(256):
        r, g, b = (c >> 5 for c in rgb[i])
        # Later entries stand in front of earlier ones in a cell.
        cells.setdefault((r, g, b), []).insert(0, i)

    def in_cube(cell):
        return all(0 <= c <= 7 for c in cell)

    def lower_else_upper(c):
        return c - 1 if c > 0 else c + 1

    def ghost(i, j):
        t = tuple(((rgb[i][k] // 4) + (rgb[j][k] // 4)) // 2 for k in range(3))
        best = [65536, 0]
        seen = [0]

        def look(index):
            e = rgb[index]
            d = sum((t[k] - e[k] // 4) ** 2 for k in range(3))
            seen[0] += 1
            if d < best[0]:
                best[0] = d
                best[1] = index

        def look_cell(cell):
            for index in cells.get(cell, []):
                look(index)

        r, g, b = (c >> 3 for c in t)
        look_cell((r, g, b))
        if seen[0] <= 1:
            for cell in ((r - 1, g, b), (r + 1, g, b), (r, g - 1, b), (r, g + 1, b), (r, g, b - 1), (r, g, b + 1)):
                if in_cube(cell):
                    look_cell(cell)
        if seen[0] <= 2:
            lr, lg, lb = lower_else_upper(r), lower_else_upper(g), lower_else_upper(b)
            look_cell((lr, lg, b))
            look_cell((lr, g, lb))
            look_cell((r, lg, lb))
            if seen[0] == 0:
                for index in range(0, 256, 2):
                    look(index)
        return best[1]

    table = [[0] * 256 for _ in range(256)]
    for i in range(256):
        table[i][i] = i
        for j in range(i):
            table[i][j] = table[j][i] = ghost(i, j)
    out = sys.stdout
    for row in table:
        out.write(" ".join(str(v) for v in row) + "\n")


main()
