"""The sample level: a 40 x 25 scene of 4 layers painted from both sheets,
and its encoding as a type-1 map ("ZQ3!", little-endian)."""

import random
import struct


W, H, LAYERS = 40, 25, 4


def build_level():
    """Returns (tiles[layer][row][col] = (x, y, sheet) or None, solid[row][col], groups)."""
    rng = random.Random(2024)
    tiles = [[[None] * W for _ in range(H)] for _ in range(LAYERS)]
    solid = [[False] * W for _ in range(H)]

    def put(layer, col, row, tx, ty, sheet=0, is_solid=False):
        tiles[layer][row][col] = (tx, ty, sheet)
        if is_solid:
            solid[row][col] = True

    # Layer 0: grass, a pond with a sandy shore, a dirt road, a stone yard, a winter corner.
    for row in range(H):
        for col in range(W):
            winter = col >= 30 and row >= 17
            pick = rng.random()
            tx = 0 if pick < 0.7 else 1 if pick < 0.8 else 2 if pick < 0.9 else 3
            put(0, col, row, tx, 0, 1 if winter else 0)
    pond = (10, 17, 6.5, 4.0)  # centre column, row, radii
    for row in range(H):
        for col in range(W):
            d = ((col - pond[0]) / pond[2]) ** 2 + ((row - pond[1]) / pond[3]) ** 2
            if d <= 0.35:
                put(0, col, row, 10, 0, is_solid=True)
            elif d <= 1.0:
                put(0, col, row, 9 if (col + row) % 3 == 0 else 8, 0, is_solid=True)
            elif d <= 1.6:
                put(0, col, row, 6, 0)
    for col in range(0, W):
        put(0, col, 10, 0, 1)                                # the road, west to east
    for row in list(range(8, 10)) + list(range(11, 17)):
        put(0, 26, row, 1, 1)                                # a lane from the door to the yard
    put(0, 26, 10, 2, 1)
    for row in range(17, 22):
        for col in range(22, 30):
            put(0, col, row, 12 if (col + row) % 5 else 13, 0)

    # Layer 1: a brick house with a roof, door and windows; a fence; crates and barrels.
    hx, hy, hw, hh = 22, 3, 9, 6
    for row in range(hy, hy + hh):
        for col in range(hx, hx + hw):
            if row < hy + 2:
                put(1, col, row, 7, 2, is_solid=True)         # roof
            else:
                put(1, col, row, 0, 2, is_solid=True)         # wall
    put(1, hx + 4, hy + hh - 1, 9, 2)                         # door: not solid
    solid[hy + hh - 1][hx + 4] = False
    for col in (hx + 1, hx + 2, hx + 6, hx + 7):
        put(1, col, hy + 3, 10, 2, is_solid=True)
    for col in range(2, 16):
        put(1, col, 7, 11, 2, is_solid=True)                  # fence along the road
    for col, row, tx in ((33, 7, 4), (34, 7, 4), (33, 8, 14), (21, 8, 14), (31, 8, 14)):
        put(1, col, row, tx, 2, is_solid=True)
    for col in (22, 29):
        for row in (17, 21):
            put(1, col, row, 12, 2, is_solid=True)            # yard columns

    # Layer 2: trees, flowers, bushes, rocks and small things.
    for col, row in ((3, 2), (7, 1), (14, 3), (36, 2), (37, 12), (2, 21)):
        put(2, col, row, 0, 4)
        put(2, col + 1, row, 1, 4)
        put(2, col, row + 1, 0, 5, is_solid=True)
        put(2, col + 1, row + 1, 1, 5, is_solid=True)
    for col, row in ((32, 18), (35, 19), (37, 21), (33, 22)):
        put(2, col, row, 2, 4, sheet=1)                       # snowy pines
        put(2, col, row + 1, 2, 5, sheet=1, is_solid=True)
    for _ in range(30):
        col, row = rng.randrange(W), rng.randrange(H)
        if tiles[2][row][col] is None and not solid[row][col] and row != 10:
            put(2, col, row, rng.choice([0, 1, 2, 15]), 3)
    for col, row, tx in ((18, 12, 3), (19, 12, 3), (5, 13, 4), (16, 20, 4), (8, 9, 7),
                         (25, 19, 6), (27, 8, 8), (28, 8, 8), (24, 20, 5)):
        put(2, col, row, tx, 3, is_solid=tx in (3, 4, 6))
    put(2, 20, 9, 3, 4)                                       # lamp post by the road
    put(2, 20, 10, 3, 5)
    solid[10][20] = False                                     # the road stays open

    # Layer 3: a few things that float above the rest.
    for col, row in ((25, 18), (31, 12), (12, 5)):
        put(3, col, row, 4, 4)
    put(3, 11, 17, 11, 3)                                     # a gem in the pond

    groups = [(1, hx, hy, hw, hh)]                            # group 1: the house
    return tiles, solid, groups


def zqm_bytes(tiles, solid, groups):
    """Type-1 map, version "3": magic, size, layers, solids, tile records, groups."""
    out = bytearray(b"ZQ3!")
    out += struct.pack("<hhB", W, H, LAYERS)
    for row in range(H):
        out += bytes(1 if solid[row][col] else 0 for col in range(W))
    for layer in range(LAYERS):
        for row in range(H):
            for col in range(W):
                cell = tiles[layer][row][col]
                out += b"\x00" if cell is None else bytes((1, cell[0], cell[1], cell[2]))
    out += struct.pack("<h", len(groups))
    for flags, x, y, w, h in groups:
        out += struct.pack("<Ihhhh", flags, x, y, w, h)
    return bytes(out)
