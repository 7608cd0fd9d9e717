#!/usr/bin/env python3
"""Reference texts for get_time and get_date, from time.strftime under the C
locale and the TZ of the environment. One line a moment:
seconds|time|kind 1|...|kind 7"""
import calendar
import locale
import random
import time

locale.setlocale(locale.LC_ALL, 'C')

FORMATS = ['%H:%M:%S', '%d/%m/%y', '%d/%m/%Y', '%d %b %Y', '%d %B %Y', '%a %d %b %Y', '%a %d %B %Y',
           '%A %d %B %Y']


def moments():
    fixed = [(2024, 3, 5, 12, 0, 0), (2024, 2, 29, 23, 59, 59), (1999, 12, 31, 23, 59, 59),
             (2000, 1, 1, 0, 0, 0), (1970, 1, 2, 0, 0, 0), (2038, 1, 19, 3, 14, 8), (2051, 7, 4, 9, 5, 1),
             (2024, 3, 31, 0, 59, 59), (2024, 3, 31, 1, 0, 0), (2024, 10, 27, 0, 59, 59),
             (2024, 10, 27, 1, 0, 0), (1969, 12, 31, 12, 0, 0)]
    out = [calendar.timegm(t + (0, 0, 0)) for t in fixed]
    # the first of every month of one year, and seven days in a row
    out += [calendar.timegm((2023, m, 1, 8, 30, 0, 0, 0, 0)) for m in range(1, 13)]
    out += [calendar.timegm((2025, 6, d, 18, 45, 30, 0, 0, 0)) for d in range(1, 8)]
    rng = random.Random('tarvo-dates')
    out += [rng.randint(0, 2**33) for _ in range(200)]
    return out


for t in moments():
    local = time.localtime(t)
    print('|'.join([str(t)] + [time.strftime(f, local) for f in FORMATS]))
