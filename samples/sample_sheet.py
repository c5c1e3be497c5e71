"""The sample tile sheets: where each tile sits, and the winter recolouring."""

import random

from tile_decorations import (bush, chest, coin, flower, gem, heart, key, lamp_part, mushroom,
                              pine_part, pot, rock, sign, skull, star_tile, torch, tree_part, tuft)
from tile_painting import (DEEP, MAGENTA, SAND, T, barrel, beside, bookshelf, bricks, cobbles,
                           column, crate, dirt, door, fence, grass, ladder, lava, path, planks,
                           roof, slabs, speckled, split, stone_block, water, window)

COLUMNS, ROWS = 16, 8      # tiles per row / per column of a sheet


# (column, row) -> painter. Anything not listed stays fully magenta.
LAYOUT = {
    # Row 0: terrain.
    (0, 0): lambda r: grass(r), (1, 0): lambda r: grass(r, [(240, 240, 240), (250, 220, 80)]),
    (2, 0): lambda r: grass(r, dark=True), (3, 0): lambda r: grass(r, tufts=True),
    (4, 0): lambda r: dirt(r), (5, 0): lambda r: dirt(r, pebbles=True),
    (6, 0): lambda r: speckled(r, SAND, 10), (7, 0): lambda r: speckled(r, (150, 146, 140), 30),
    (8, 0): lambda r: water(r), (9, 0): lambda r: water(r, waves=True),
    (10, 0): lambda r: water(r, DEEP), (11, 0): lambda r: lava(r),
    (12, 0): slabs, (13, 0): cobbles,
    (14, 0): lambda r: speckled(r, (236, 240, 248), 8),
    (15, 0): lambda r: speckled(r, (60, 60, 64), 10),
    # Row 1: paths and shores.
    (0, 1): lambda r: path(r), (1, 1): lambda r: path(r, False, True),
    (2, 1): lambda r: path(r, True, True),
    (3, 1): lambda r: split(r, grass, dirt, 8), (4, 1): lambda r: split(r, dirt, grass, 8),
    (5, 1): lambda r: split(r, grass, lambda q: speckled(q, SAND, 10), 8),
    (6, 1): lambda r: split(r, lambda q: speckled(q, SAND, 10), water, 8),
    (7, 1): lambda r: split(r, water, lambda q: speckled(q, SAND, 10), 8),
    (8, 1): lambda r: split(r, lambda q: speckled(q, SAND, 10), grass, 8),
    (9, 1): lambda r: beside(r, grass, water), (10, 1): lambda r: beside(r, water, grass),
    (11, 1): lambda r: beside(r, dirt, grass), (12, 1): lambda r: beside(r, grass, dirt),
    # Row 2: building.
    (0, 2): lambda r: bricks(r, (170, 70, 50)), (1, 2): lambda r: bricks(r, (150, 150, 150)),
    (2, 2): lambda r: planks(r), (3, 2): lambda r: planks(r, vertical=True), (4, 2): crate,
    (5, 2): lambda r: stone_block(r), (6, 2): lambda r: stone_block(r, moss=True),
    (7, 2): lambda r: roof(r, (180, 60, 40)), (8, 2): lambda r: roof(r, (80, 90, 120)),
    (9, 2): door, (10, 2): window, (11, 2): fence, (12, 2): column, (13, 2): ladder,
    (14, 2): barrel, (15, 2): bookshelf,
    # Row 3: small decorations.
    (0, 3): flower((220, 40, 40)), (1, 3): flower((250, 220, 80)), (2, 3): flower((150, 90, 220)),
    (3, 3): bush, (4, 3): rock, (5, 3): mushroom, (6, 3): chest, (7, 3): sign, (8, 3): torch,
    (9, 3): key, (10, 3): coin, (11, 3): gem, (12, 3): heart, (13, 3): skull, (14, 3): pot,
    (15, 3): tuft,
    # Rows 4-5: big pieces.
    (0, 4): tree_part(0), (1, 4): tree_part(1), (0, 5): tree_part(2), (1, 5): tree_part(3),
    (2, 4): pine_part(0), (2, 5): pine_part(1), (3, 4): lamp_part(0), (3, 5): lamp_part(1),
    (4, 4): star_tile,
}


def summer_sheet():
    rows = [[MAGENTA] * (COLUMNS * T) for _ in range(ROWS * T)]
    for (col, row), painter in sorted(LAYOUT.items(), key=lambda kv: (kv[0][1], kv[0][0])):
        tile = painter(random.Random(col * 131 + row * 17 + 5))
        for y in range(T):
            for x in range(T):
                rows[row * T + y][col * T + x] = tile.px[y][x]
    return rows


def wintery(colour):
    """Summer colour to winter: greens to snow, blue water to ice, the rest cooler."""
    if colour == MAGENTA:
        return colour
    r, g, b = colour
    if g > r + 20 and g > b + 10:                 # foliage and grass
        v = 200 + (g - 100) // 3
        return (min(255, v - 10), min(255, v - 4), min(255, v + 10))
    if b > r + 60 and b > g + 40:                 # water
        return (min(255, r + 120), min(255, g + 110), min(255, b + 40))
    return (max(0, r - 10), g, min(255, b + 15))


def winter_sheet(summer):
    return [[wintery(c) for c in row] for row in summer]
