#!/usr/bin/env python3
"""Independent model of grid path finding, for checking the module.

Usage: path_model.py CASES_FILE

Each line of the file is one case and what the module answered:
  mode s W H caller_x caller_y target_x target_y length cells result x1 y1 ... xk yk
where cells is W*H characters row by row, '0' free and '1' a wall.

Prints one line per case: "ok", or what is wrong with the module's answer.
The answer is checked against a literal model of the search (a sorted linked
open list), of the trace and of the line walk, and against properties that
hold for any correct answer: a path exists exactly when a breadth-first search
(8-connected, no diagonal past a wall corner) reaches the target, every point
lies in a free cell, each leg of the way is a free line, and the last point is
the target or the target moved off its wall.
"""
import sys
from collections import deque


class Grid:
    def __init__(self, s, w, h, cells):
        self.s, self.w, self.h = s, w, h
        self.cells = [[cells[y * w + x] == "1" for x in range(w)] for y in range(h)]

    def inside_world(self, p):
        return 0 <= p[0] < self.s * self.w and 0 <= p[1] < self.s * self.h

    def cell(self, p):
        return (p[0] // self.s, p[1] // self.s)

    def inside(self, c):
        return 0 <= c[0] < self.w and 0 <= c[1] < self.h

    def wall(self, c):
        return self.cells[c[1]][c[0]]

    def centre(self, c):
        return (self.s * c[0] + self.s // 2, self.s * c[1] + self.s // 2)


def line_free(g, a, b):
    """The line from a to b never tests a's cell and always tests b's."""
    x1, y1 = a
    x2, y2 = b
    dx, dy = abs(x1 - x2), abs(y1 - y2)
    if dx == 0 and dy == 0:
        return True
    tested = []
    swap = dy > dx
    if swap:
        x1, y1, x2, y2, dx, dy = y1, x1, y2, x2, dy, dx
    if x1 > x2:
        tested.append((x2, y2))
        x, y, count, toward = x2, y2, dx - 1, y1
    else:
        x, y, count, toward = x1, y1, dx, y2
    step_y = (toward > y) - (toward < y)
    d = 2 * dy - dx
    for _ in range(count):
        if d <= 0:
            d += 2 * dy
        else:
            d += 2 * (dy - dx)
            y += step_y
        x += 1
        tested.append((x, y))
    for p in tested:
        q = (p[1], p[0]) if swap else p
        if g.wall(g.cell(q)):
            return False
    return True


def moved_target(g, start, target):
    t = g.cell(target)
    if not g.wall(t):
        return target
    s = g.s
    left, above = start[0] < t[0], start[1] < t[1]
    order = {(True, True): "LURD", (True, False): "LDUR", (False, True): "RUDL", (False, False): "RDLU"}
    for side in order[(left, above)]:
        n, p = {
            "L": ((t[0] - 1, t[1]), (s * t[0] - 1, s * t[1] + s // 2)),
            "U": ((t[0], t[1] - 1), (s * t[0] + s // 2, s * t[1] - 1)),
            "R": ((t[0] + 1, t[1]), (s * (t[0] + 1), s * t[1] + s // 2)),
            "D": ((t[0], t[1] + 1), (s * t[0] + s // 2, s * (t[1] + 1))),
        }[side]
        if g.inside(n) and not g.wall(n):
            return p
    return None


def literal_find(g, mode, caller, target, length):
    """path_find step by step, with the open list as a sorted linked list."""
    if not g.inside_world(caller) or not g.inside_world(target):
        return []
    start = g.cell(caller)
    target = moved_target(g, start, target)
    if target is None:
        return []
    goal = g.cell(target)
    if start == goal:
        return [target] if length >= 2 else []
    n = max(g.w, g.h)
    end = n * n
    cost, key, link = [0] * end, [0] * end, [end] * end
    index = lambda c: c[1] * n + c[0]
    cost[index(start)] = 1
    found = False
    current = index(start)

    def insert(cell, step):
        nonlocal found
        cost[cell] = cost[current] + step
        if mode == 0:
            dx, dy = abs(cell % n - goal[0]), abs(cell // n - goal[1])
            key[cell] = max(dx, dy) + min(dx, dy) // 4
        else:
            key[cell] = cost[cell]
        p = current
        while link[p] != end and key[link[p]] < key[cell]:
            p = link[p]
        link[cell], link[p] = link[p], cell
        if cell == index(goal):
            found = True

    free = lambda c: c == start or not g.wall(c)
    while True:
        cx, cy = current % n, current // n
        opened = {}
        for name, (nx, ny) in (("L", (cx - 1, cy)), ("R", (cx + 1, cy)), ("U", (cx, cy - 1)), ("D", (cx, cy + 1))):
            opened[name] = g.inside((nx, ny)) and free((nx, ny))
            if opened[name] and cost[index((nx, ny))] == 0:
                insert(index((nx, ny)), 10)
        for a, b, (nx, ny) in (("L", "U", (cx - 1, cy - 1)), ("L", "D", (cx - 1, cy + 1)),
                               ("R", "U", (cx + 1, cy - 1)), ("R", "D", (cx + 1, cy + 1))):
            if opened[a] and opened[b] and cost[index((nx, ny))] == 0 and free((nx, ny)):
                insert(index((nx, ny)), 14)
        current = link[current]
        if current == end or found:
            break
    if not found:
        return []
    # The lines of the trace see the start cell as free, as the search did.
    saved = g.wall(start)
    g.cells[start[1]][start[0]] = False
    try:
        return literal_trace(g, cost, n, start, caller, target, length // 2)
    finally:
        g.cells[start[1]][start[0]] = saved


def literal_trace(g, cost, n, start, caller, target, room):
    if room < 1:
        return []
    at = lambda c: cost[c[1] * n + c[0]]

    def descend(c):
        best, best_cost = c, None
        x, y = c
        reached = lambda q: g.inside(q) and at(q) != 0
        looks = [(x > 0, (x - 1, y)), (x < g.w - 1, (x + 1, y)), (y > 0, (x, y - 1)), (y < g.h - 1, (x, y + 1)),
                 (reached((x - 1, y)) and reached((x, y - 1)), (x - 1, y - 1)),
                 (reached((x - 1, y)) and reached((x, y + 1)), (x - 1, y + 1)),
                 (reached((x + 1, y)) and reached((x, y - 1)), (x + 1, y - 1)),
                 (reached((x + 1, y)) and reached((x, y + 1)), (x + 1, y + 1))]
        for looked, q in looks:
            if looked and at(q) != 0 and at(q) <= at(c) and (best_cost is None or at(q) <= best_cost):
                best, best_cost = q, at(q)
        assert best != c or c == start, "a reached cell with no way down"
        return best

    written = [target]
    last = target
    current = g.cell(target)
    centre = g.centre(current)
    found = False
    while True:
        previous = centre
        if at(current) > 112:
            walker, ahead = current, {}
            for step in range(1, 9):
                if walker != start:
                    walker = descend(walker)
                ahead[step] = (walker[0] - current[0], walker[1] - current[1])
            for step in (8, 4, 2, 1):
                d = ahead[step]
                spot = (centre[0] + d[0] * g.s, centre[1] + d[1] * g.s)
                wall = not line_free(g, last, spot)
                if not wall:
                    break
            current = (current[0] + d[0], current[1] + d[1])
            centre = spot
        else:
            current = descend(current)
            centre = g.centre(current)
            wall = not line_free(g, last, centre)
        if current == start:
            found = True
            if not wall:
                break
        if not wall:
            continue
        if len(written) >= room:
            return []
        written.append(previous)
        last = previous
        if found:
            break
    if centre != caller and not line_free(g, last, caller):
        if len(written) >= room:
            return []
        written.append(centre)
    return written[::-1]


def reachable(g, start, goal):
    free = lambda c: g.inside(c) and (c == start or not g.wall(c))
    seen, queue = {start}, deque([start])
    while queue:
        x, y = queue.popleft()
        if (x, y) == goal:
            return True
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                q = (x + dx, y + dy)
                if q in seen or not free(q):
                    continue
                if dx and dy and not (free((x + dx, y)) and free((x, y + dy))):
                    continue
                seen.add(q)
                queue.append(q)
    return False


def check(fields):
    mode, s, w, h, cx, cy, tx, ty, length = map(int, fields[:9])
    g = Grid(s, w, h, fields[9])
    result = int(fields[10])
    got = [(int(fields[11 + 2 * k]), int(fields[12 + 2 * k])) for k in range(result)]
    caller, target = (cx, cy), (tx, ty)
    expected = literal_find(g, mode, caller, target, length)
    if got != expected:
        return "module %s, model %s" % (got, expected)
    if not (g.inside_world(caller) and g.inside_world(target)):
        return "ok" if not got else "a path outside the world"
    start = g.cell(caller)
    moved = moved_target(g, start, target)
    exists = moved is not None and reachable(g, start, g.cell(moved))
    if exists and length >= 2 * w * h + 2 and not got:
        return "no path found, but one exists"
    if not exists and got:
        return "a path found where none exists"
    if not got:
        return "ok"
    if got[-1] != moved:
        return "last point %s, target %s" % (got[-1], moved)
    saved = g.wall(start)
    g.cells[start[1]][start[0]] = False
    for p in got:
        if not g.inside_world(p) or g.wall(g.cell(p)):
            return "point %s not in a free cell" % (p,)
    for a, b in zip([caller] + got, got):
        if not line_free(g, a, b):
            return "leg %s -> %s crosses a wall" % (a, b)
    g.cells[start[1]][start[0]] = saved
    return "ok"


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            if line.strip():
                print(check(line.split()))


if __name__ == "__main__":
    main()
