#!/usr/bin/env python3
"""Reference model of the maths module's script functions, written separately
from the C++ code. Prints one case a line: the function name, its arguments
and the expected result, for the function named on the command line.
rand cases form one sequence that must be replayed in order."""
import math
import os
import random
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'common'))
from byte_generator_model import ByteGenerator  # noqa: E402  (the shared model of the byte source)

K = 57295.77951
MIN_INT = -2**31
MAX_INT = 2**31 - 1


def wrap32(x):
    return (x + 2**31) % 2**32 - 2**31


def single(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def trunc(x):
    if not (-2147483649.0 < x < 2147483648.0):
        return MIN_INT
    return int(x)


# Tables, from their definitions.
SIN = [trunc(math.sin(i / K) * 1000) for i in range(90000)] + [999]
COS = [trunc(math.cos(i / K) * 1000) for i in range(90000)] + [0]


def m_sin(a):
    a = math.fmod(a, 360000)
    a = int(a) + (360000 if a < 0 else 0)
    if a <= 90000: return SIN[a]
    if a <= 180000: return SIN[180000 - a]
    if a <= 270000: return -SIN[a - 180000]
    return -SIN[360000 - a]


def m_cos(a):
    a = math.fmod(a, 360000)
    a = int(a) + (360000 if a < 0 else 0)
    if a <= 90000: return COS[a]
    if a <= 180000: return -COS[180000 - a]
    if a <= 270000: return -COS[a - 180000]
    return COS[360000 - a]


def m_asin(v): return trunc(single(math.asin(v / 1000)) * K)
def m_acos(v): return trunc(single(math.acos(v / 1000)) * K)


def m_tan(angle):
    a = angle
    if a >= 180000:
        a = (a + 180000) % 360000 - 180000
    if a <= -180000:
        a = 180000 - (-180000 - a) % 360000
    if a == 90000: return MAX_INT
    if a == -90000: return MIN_INT
    return trunc(single(math.tan(a / K)) * 1000)


def m_atan(v): return trunc(single(math.atan(single(v) / 1000)) * K)
def m_atan2(y, x): return trunc(single(math.atan2(single(y), single(x))) * K)
def m_get_distx(a, d): return trunc(single(math.cos(a / K)) * d)
def m_get_disty(a, d): return wrap32(-trunc(single(math.sin(a / K)) * d))


def m_fget_angle(x1, y1, x2, y2):
    dx, dy = wrap32(x2 - x1), wrap32(y1 - y2)
    if dx == 0 and dy == 0:
        return 0
    return trunc(single(math.atan2(dy, dx)) * K)


def m_fget_dist(x1, y1, x2, y2):
    dx, dy = abs(wrap32(x2 - x1)), abs(wrap32(y2 - y1))
    scale = 1
    while dx + dy >= 46000:
        dx >>= 1
        dy >>= 1
        scale *= 2
    return trunc(math.sqrt(dx * dx + dy * dy) * scale)


def m_near_angle(angle, target, step):
    if angle < target - 180000:
        angle += 360000 * ((target - 180000 - angle - 1) // 360000 + 1)
    if angle > target + 180000:
        angle -= 360000 * ((angle - target - 180000 - 1) // 360000 + 1)
    s = abs(step)
    if angle < target:
        angle = min(angle + s, target)
    else:
        angle = max(angle - s, target)
    return wrap32(angle)


def m_abs(v): return wrap32(abs(v))
def m_pow(b, e): return 0 if e < 0 else wrap32(pow(b, e, 2**32))
def m_sqrt(v): return 999999999 if v == MIN_INT else math.isqrt(abs(v))
def m_copysign(v, s): return wrap32(abs(v) if s >= 0 else -abs(v))
def m_itofix(v, b): return wrap32(v << b) if b in (8, 16, 24) else MIN_INT
def m_fixtoi(v, b): return v >> b if b in (8, 16, 24) else MIN_INT
def m_degreetomil(d): return d * 1000 if -360 <= d <= 360 else 0
def m_miltodegree(m): return int(m / 1000) if -360000 <= m <= 360000 else 0
def m_get_min(*v): return min(v)
def m_get_max(*v): return max(v)
def m_get_mid(*v): return sorted(v)[1]


def rand_cases(rng):
    gen = ByteGenerator()
    ranges = [(5, 5), (10, 1), (0, 1), (-3, 3), (0, 999), (-1000000, 1000000), (0, MAX_INT),
              (MIN_INT, MAX_INT), (MIN_INT + 100, MAX_INT - 100), (-2000000000, 2000000000),
              (MIN_INT, -1), (MAX_INT, MAX_INT - 7)]
    for seed in (0, 1, -1, 0x7F000000, 0xFF000000 - 2**32, 123456789):
        gen.seed(seed)
        yield ('rand_seed', [seed], 1)
        for _ in range(40):
            lo, hi = rng.choice(ranges)
            a, b = (lo, hi) if lo <= hi else (hi, lo)
            h = gen.step() & 127
            for _ in range(3):
                h = h * 256 + gen.step()
            if a < -2147483640 and b > 2147483640:
                expected = h
            else:
                w = wrap32(b - a + 1)
                expected = wrap32(a + h % abs(w))
            yield ('rand', [lo, hi], expected)


EDGES = [0, 1, -1, 999, 1000, 1001, -1000, 45000, 89999, 90000, 90001, -90000, 179999, 180000, 180001,
         -180000, -180001, 270000, 359999, 360000, -360000, 450000, 720000, MAX_INT, MIN_INT, MIN_INT + 1,
         MAX_INT - 179999, 46000, 45999, -46000]


def sample_ints(rng, n, spans=(1000, 400000, 2**31)):
    out = list(EDGES)
    for _ in range(n):
        span = rng.choice(spans)
        out.append(max(MIN_INT, min(MAX_INT, rng.randint(-span, span))))
    return out


def cases(name, rng):
    one = {'sin': m_sin, 'cos': m_cos, 'tan': m_tan, 'atan': m_atan, 'abs': m_abs, 'sqrt': m_sqrt,
           'degreetomil': m_degreetomil, 'miltodegree': m_miltodegree}
    two = {'atan2': m_atan2, 'get_distx': m_get_distx, 'get_disty': m_get_disty, 'copysign': m_copysign,
           'pow': m_pow, 'get_min': m_get_min, 'get_max': m_get_max}
    three = {'near_angle': m_near_angle, 'get_min': m_get_min, 'get_max': m_get_max, 'get_mid': m_get_mid}
    four = {'fget_angle': m_fget_angle, 'fget_dist': m_fget_dist}
    if name in ('sin', 'cos'):
        # every table entry, then the other quadrants and whole turns away
        for a in list(range(90001)) + sample_ints(rng, 20000):
            yield (name, [a], one[name](a))
    elif name in ('asin', 'acos'):
        f = m_asin if name == 'asin' else m_acos
        for v in range(-1000, 1001):
            yield (name, [v], f(v))
    elif name == 'tan':
        for a in list(range(-90100, -89000)) + list(range(89000, 90100)) + sample_ints(rng, 40000):
            yield (name, [a], m_tan(a))
    elif name == 'itofix' or name == 'fixtoi':
        f = m_itofix if name == 'itofix' else m_fixtoi
        for v in sample_ints(rng, 300):
            for bits in (0, 7, 8, 12, 16, 24, 32, -8):
                yield (name, [v, bits], f(v, bits))
    elif name == 'rand':
        yield from rand_cases(rng)
    elif name in one:
        for v in sample_ints(rng, 20000):
            yield (name, [v], one[name](v))
    elif name in ('get_distx', 'get_disty', 'pow'):
        small = (1000, 400000) if name != 'pow' else (40,)
        for a in sample_ints(rng, 200):
            for d in [0, 1, -1, 100, 7919, -5000, 2**20, MAX_INT, MIN_INT] + sample_ints(rng, 5, small)[-5:]:
                yield (name, [a, d], two[name](a, d))
    elif name in three or name in two or name in four:
        count = 4 if name in four else (3 if name in three else 2)
        tables = [f for f in (two, three, four) if name in f]
        for _ in range(20000):
            spans = rng.choice([(100,), (50000,), (400000,), (2**31,)])
            args = [max(MIN_INT, min(MAX_INT, rng.randint(-s, s))) for s in [spans[0]] * count]
            for table in tables:
                n = 2 if table is two else (3 if table is three else 4)
                yield (name, args[:n], table[name](*args[:n]))
        for e in EDGES:
            args = [e, -e if e != MIN_INT else MAX_INT, 0, e][:count]
            for table in tables:
                n = 2 if table is two else (3 if table is three else 4)
                yield (name, args[:n], table[name](*args[:n]))
    else:
        sys.exit('unknown function ' + name)


def main():
    name = sys.argv[1]
    rng = random.Random('tarvo-' + name)
    out = sys.stdout
    for fn, args, expected in cases(name, rng):
        out.write('%s %s %d\n' % (fn, ' '.join(str(a) for a in args), expected))


if __name__ == '__main__':
    main()
