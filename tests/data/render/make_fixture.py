"""Fixture of the ivrel-tool render tests: two tile sheets of different sizes
with magenta (transparent) parts, and a small type-1 map that uses them.

Run from anywhere: python3 make_fixture.py (writes beside itself).

tiles0.png: 64 x 32, tiles of 16: 4 per row, 2 rows. Tiles 0-2, 4-7 are
    opaque squares of distinct colours with a dark border and a white dot in
    their top-left corner; tile 3 is a blue disc on magenta.
tiles1.png: 32 x 48: 2 per row, 3 rows. Tile (0, 0) is a yellow diagonal
    stripe on magenta, the others opaque greys.
level.zqm: 6 columns x 4 rows, 3 layers, one group (flags 5) at (3, 1) 2 x 2.
    Layer 0: row 0 = sheet-0 tiles (0,0) (1,0) (2,0) (0,1) (1,1) and sheet 1
    (1, 0); row 1 = sheet-1 tiles (0,1) (1,2), a tile of sheet 2 (not loaded),
    a tile (3, 7) beyond sheet 0; rows 2-3 empty but for (0, 3) = sheet-0
    (2, 1).
    Layer 1: the magenta disc (3, 0) over (1, 0) of row 0 and over the empty
    cell (1, 2); the stripe of sheet 1 over (4, 0) and over the empty (4, 2).
    Layer 2: tile (3, 1) of sheet 0 at (5, 3).
    Solid: (0, 0), (2, 2), (5, 3).
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "assets"))
from raster import write_png  # noqa: E402

MAGENTA = (255, 0, 255, 255)
COLOURS = [(200, 60, 60), (60, 160, 60), (60, 90, 200), None,
           (220, 150, 40), (140, 60, 160), (40, 170, 170), (120, 100, 60)]


def square_tile(colour):
    dark = tuple(c // 2 for c in colour)
    rows = []
    for y in range(16):
        row = []
        for x in range(16):
            if x in (0, 15) or y in (0, 15):
                row.append(dark + (255,))
            elif 2 <= x <= 4 and 2 <= y <= 4:
                row.append((255, 255, 255, 255))
            else:
                row.append(colour + (255,))
        rows.append(row)
    return rows


def disc_tile():
    return [[(30, 30, 220, 255) if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 25 else MAGENTA
             for x in range(16)] for y in range(16)]


def stripe_tile():
    return [[(240, 220, 20, 255) if abs(x - y) <= 2 else MAGENTA for x in range(16)]
            for y in range(16)]


def grey_tile(level):
    return [[(level, level, level, 255) if (x + y) % 4 else (level // 2,) * 3 + (255,)
             for x in range(16)] for y in range(16)]


def sheet(tiles, per_row):
    rows = []
    for ty in range(len(tiles) // per_row):
        for y in range(16):
            row = []
            for tx in range(per_row):
                row.extend(tiles[ty * per_row + tx][y])
            rows.append(row)
    return rows


def level_bytes():
    W, H, LAYERS = 6, 4, 3
    tiles = {}  # (layer, row, col) -> (x, y, sheet)
    for col, t in enumerate([(0, 0, 0), (1, 0, 0), (2, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 1)]):
        tiles[(0, 0, col)] = t
    for col, t in enumerate([(0, 1, 1), (1, 2, 1), (0, 0, 2), (3, 7, 0)]):
        tiles[(0, 1, col)] = t
    tiles[(0, 3, 0)] = (2, 1, 0)
    tiles[(1, 0, 1)] = (3, 0, 0)
    tiles[(1, 2, 1)] = (3, 0, 0)
    tiles[(1, 0, 4)] = (0, 0, 1)
    tiles[(1, 2, 4)] = (0, 0, 1)
    tiles[(2, 3, 5)] = (3, 1, 0)
    solid = {(0, 0), (2, 2), (3, 5)}  # (row, col)
    out = bytearray(b"ZQ3!")
    out += struct.pack("<hhB", W, H, LAYERS)
    for row in range(H):
        out += bytes(1 if (row, col) in solid else 0 for col in range(W))
    for layer in range(LAYERS):
        for row in range(H):
            for col in range(W):
                t = tiles.get((layer, row, col))
                out += b"\x00" if t is None else bytes((1,) + t)
    out += struct.pack("<h", 1)
    out += struct.pack("<Ihhhh", 5, 3, 1, 2, 2)
    return bytes(out)


def main():
    sheet0 = [square_tile(c) if c else disc_tile() for c in COLOURS]
    write_png(os.path.join(HERE, "tiles0.png"), sheet(sheet0, 4))
    sheet1 = [stripe_tile(), grey_tile(200), grey_tile(160), grey_tile(120), grey_tile(90),
              grey_tile(60)]
    write_png(os.path.join(HERE, "tiles1.png"), sheet(sheet1, 2))
    with open(os.path.join(HERE, "level.zqm"), "wb") as f:
        f.write(level_bytes())


if __name__ == "__main__":
    main()
