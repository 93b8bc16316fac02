#!/usr/bin/env python3
"""Writes a synthetic key-time file: no typist was measured for it.

Every ordered pair of the 66 keys of the Dvorak model gets a line
"<first><second> <count> <total>" (count measured intervals, total in ms),
CR LF line ends, in ascending pair-key order (second key, then first key).
The mean time of a pair comes from a simple model of finger travel:

  other hand (alternation)           105 ms
  same hand, other finger            135 ms + 20 ms per row crossed,
                                     -10 ms for an inward roll (towards the index finger)
  same finger, same key (repeat)     160 ms
  same finger, other key             210 ms + 45 ms per row + 35 ms per column moved

plus the reach of the second key: top row +12, bottom row +20, ring finger +15,
little finger +30, the inner index column of each hand +12, the outer little
finger column of the right hand +20 (alternation and repeats take half of it).
A shifted key sits on the same physical key as its unshifted twin. Each mean is
varied by up to +-5 % with a fixed seed, so the file is the same on every run.

Usage: gen_keytime.py OUTFILE [--count N] [--seed S]
"""
import argparse
import random

# The twelve key groups: rows top, home, bottom; left groups have 5 keys
# (columns 0-4), right groups 6 (columns 0-5); shifted groups come first.
GROUPS = ['"<>PY', 'FGCRL?', "',.py", 'fgcrl/',
          'AOEUI', 'DHTNS_', 'aoeui', 'dhtns-',
          ':QJKX', 'BMWVZ|', ';qjkx', 'bmwvz\\']

# finger number (1 index .. 4 little) by column, per hand
LEFT_FINGER = [4, 3, 2, 1, 1]
RIGHT_FINGER = [1, 1, 2, 3, 4, 4]


def key_table():
    keys = {}
    for g, text in enumerate(GROUPS):
        row, hand = g // 4, g & 1
        for col, ch in enumerate(text):
            finger = (RIGHT_FINGER if hand else LEFT_FINGER)[col]
            keys[ch] = (hand, row, col, finger)
    return keys


def reach(hand, row, col, finger):
    r = {0: 12, 1: 0, 2: 20}[row]
    r += {1: 0, 2: 0, 3: 15, 4: 30}[finger]
    if (hand == 0 and col == 4) or (hand == 1 and col == 0):
        r += 12
    if hand == 1 and col == 5:
        r += 20
    return r


def mean_time(a, b):
    ha, ra, ca, fa = a
    hb, rb, cb, fb = b
    extra = reach(*b)
    if ha != hb:
        return 105 + extra / 2
    if fa != fb:
        t = 135 + 20 * abs(ra - rb) + extra
        if fb < fa:
            t -= 10
        return t
    if (ra, ca) == (rb, cb):
        return 160 + extra / 2
    return 210 + 45 * abs(ra - rb) + 35 * abs(ca - cb) + extra


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('outfile')
    ap.add_argument('--count', type=int, default=20)
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args()

    keys = key_table()
    order = ''.join(GROUPS)
    rng = random.Random(args.seed)
    lines = []
    for first in order:
        for second in order:
            mean = mean_time(keys[first], keys[second]) * rng.uniform(0.95, 1.05)
            total = round(mean * args.count)
            lines.append((ord(first) | ord(second) << 8, first + second, total))
    lines.sort()
    with open(args.outfile, 'wb') as f:
        for _, pair, total in lines:
            f.write(f'{pair} {args.count} {total}\r\n'.encode('ascii'))


if __name__ == '__main__':
    main()
