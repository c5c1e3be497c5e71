#!/usr/bin/env python3
"""Writes a random type-1 level for the ivrel-tool benchmark.

    make_level.py WIDTH HEIGHT LAYERS OUT.zqm [SEED]

About 60 % of the cell layers hold a tile of the sample sheets (16 x 8 tiles
of 16 px each, sheets 0 and 1), about 20 % of the cells are solid, and the
level has three groups. The same seed gives the same file.
"""
import random
import struct
import sys


def main():
    width, height, layers = (int(v) for v in sys.argv[1:4])
    out = sys.argv[4]
    rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 1)
    cells = width * height
    parts = [b"ZQ3!", struct.pack("<hhB", width, height, layers)]
    parts.append(bytes(1 if rng.random() < 0.2 else 0 for _ in range(cells)))
    for _ in range(layers):
        layer = bytearray()
        for _ in range(cells):
            if rng.random() < 0.6:
                layer += bytes((1, rng.randrange(16), rng.randrange(8), rng.randrange(2)))
            else:
                layer.append(0)
        parts.append(bytes(layer))
    groups = [(1, 0, 0, min(width, 4), min(height, 4)), (2, 1, 1, 2, 2), (0x80000000, 0, 0, 1, 1)]
    parts.append(struct.pack("<h", len(groups)))
    for flags, x, y, w, h in groups:
        parts.append(struct.pack("<Ihhhh", flags, x, y, w, h))
    with open(out, "wb") as f:
        f.write(b"".join(parts))


if __name__ == "__main__":
    main()
