"""Painting 16 x 16 tiles for the sample sheets: the tile type, colour helpers,
terrain and building tiles. Magenta (255, 0, 255) marks transparent pixels."""

T = 16                     # tile edge in pixels
MAGENTA = (255, 0, 255)


class Tile:
    """A 16 x 16 RGB tile, magenta at first."""

    def __init__(self, fill=MAGENTA):
        self.px = [[fill] * T for _ in range(T)]

    def set(self, x, y, colour):
        if 0 <= x < T and 0 <= y < T:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(T):
            for x in range(T):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, colour)


def shade(colour, amount):
    return tuple(max(0, min(255, c + amount)) for c in colour)


def speckled(rng, base, spread, tile=None, chance=1.0):
    """Every pixel the base colour moved up or down by up to `spread`."""
    t = tile or Tile(base)
    for y in range(T):
        for x in range(T):
            if rng.random() < chance:
                t.set(x, y, shade(base, rng.randint(-spread, spread)))
    return t


# Terrain ----------------------------------------------------------------------

GRASS = (74, 148, 58)
DIRT = (134, 96, 60)
SAND = (222, 200, 140)
WATER = (52, 110, 200)
DEEP = (30, 70, 150)
STONE = (140, 140, 136)


def grass(rng, flowers=None, dark=False, tufts=False):
    t = speckled(rng, shade(GRASS, -18) if dark else GRASS, 14)
    if tufts:
        for _ in range(5):
            x, y = rng.randint(1, 14), rng.randint(3, 14)
            for k in range(3):
                t.set(x - 1 + k, y - (1 if k == 1 else 0), shade(GRASS, -40))
    for colour in flowers or []:
        x, y = rng.randint(2, 13), rng.randint(2, 13)
        t.set(x, y, colour)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            t.set(x + dx, y + dy, shade(colour, -50))
    return t


def dirt(rng, pebbles=False):
    t = speckled(rng, DIRT, 12)
    if pebbles:
        for _ in range(6):
            x, y = rng.randint(1, 14), rng.randint(1, 14)
            t.set(x, y, (170, 160, 150))
            t.set(x + 1, y, (120, 112, 104))
    return t


def water(rng, base=WATER, waves=False):
    t = speckled(rng, base, 6)
    if waves:
        for y in (3, 9, 14):
            x0 = rng.randint(0, 8)
            for x in range(x0, x0 + 5):
                t.set(x, y - (1 if x in (x0 + 1, x0 + 2, x0 + 3) else 0), shade(base, 70))
    return t


def split(rng, top, bottom, at):
    """The top part of one tile over the bottom part of another, with a soft seam."""
    a, b = top(rng), bottom(rng)
    t = Tile()
    for y in range(T):
        for x in range(T):
            edge = at + (1 if (x * 7 + y) % 5 == 0 else 0)
            t.px[y][x] = a.px[y][x] if y < edge else b.px[y][x]
    return t


def beside(rng, left, right):
    """The left half of one tile beside the right half of another."""
    a, b = left(rng), right(rng)
    t = Tile()
    for y in range(T):
        for x in range(T):
            edge = 8 + (1 if (y * 7 + x) % 5 == 0 else 0)
            t.px[y][x] = a.px[y][x] if x < edge else b.px[y][x]
    return t


def slabs(rng):
    t = speckled(rng, STONE, 8)
    for i in range(T):
        t.set(i, 7, shade(STONE, -50))
        t.set(i, 15, shade(STONE, -50))
        t.set(7 if i < 8 else 15, i, shade(STONE, -50))
    return t


def cobbles(rng):
    t = Tile(shade(STONE, -60))
    for cy in (3, 8, 13):
        off = 0 if cy != 8 else 3
        for cx in range(off, T + 4, 6):
            t.disc(cx, cy, 2.6, shade(STONE, rng.randint(-10, 20)))
    return t


def lava(rng):
    t = speckled(rng, (200, 60, 20), 20)
    for _ in range(8):
        t.disc(rng.randint(0, 15), rng.randint(0, 15), 1.4, (255, 200, 40))
    return t


def path(rng, horizontal=True, vertical=False):
    t = grass(rng)
    d = dirt(rng)
    for y in range(T):
        for x in range(T):
            if (horizontal and 4 <= y < 12) or (vertical and 4 <= x < 12):
                t.px[y][x] = d.px[y][x]
    return t


# Buildings --------------------------------------------------------------------------

def bricks(rng, base):
    t = Tile(shade(base, -70))  # mortar
    for row in range(4):
        off = 0 if row % 2 == 0 else 4
        for bx in range(-8 + off, T, 8):
            c = shade(base, rng.randint(-15, 15))
            t.rect(bx + 1, row * 4 + 1, bx + 8, row * 4 + 4, c)
    return t


def planks(rng, vertical=False):
    """Boards 4 pixels wide with a dark gap, lying across or standing up."""
    base = (160, 110, 60)
    t = Tile(base)
    for y in range(T):
        for x in range(T):
            gap = (x if vertical else y) % 4 == 3
            t.px[y][x] = shade(base, rng.randint(-8, 8) - (40 if gap else 0))
    return t


def crate(rng):
    t = planks(rng)
    dark = (90, 58, 30)
    t.rect(0, 0, T, 2, dark)
    t.rect(0, 14, T, T, dark)
    t.rect(0, 0, 2, T, dark)
    t.rect(14, 0, T, T, dark)
    for i in range(2, 14):
        t.set(i, i, dark)
        t.set(i + 1, i, dark)
    return t


def stone_block(rng, moss=False):
    t = speckled(rng, shade(STONE, -10), 10)
    t.rect(0, 15, T, T, shade(STONE, -70))
    t.rect(15, 0, T, T, shade(STONE, -70))
    t.rect(0, 0, T, 1, shade(STONE, 40))
    t.rect(0, 0, 1, T, shade(STONE, 40))
    if moss:
        for _ in range(40):
            x, y = rng.randint(0, 15), rng.randint(8, 15)
            t.set(x, y, shade(GRASS, rng.randint(-30, 0)))
    return t


def roof(rng, base):
    t = Tile(shade(base, -60))
    for row in range(4):
        off = 0 if row % 2 == 0 else 2
        for bx in range(-4 + off, T, 4):
            t.rect(bx, row * 4, bx + 3, row * 4 + 3, shade(base, rng.randint(-10, 10)))
            t.set(bx + 1, row * 4 + 2, shade(base, 30))
    return t


def door(rng):
    t = bricks(rng, (170, 70, 50))
    wood = (120, 72, 36)
    t.rect(3, 2, 13, T, shade(wood, -40))
    t.rect(4, 3, 12, T, wood)
    for x in (6, 9):
        t.rect(x, 3, x + 1, T, shade(wood, -25))
    t.set(10, 9, (230, 200, 60))
    return t


def window(rng):
    t = bricks(rng, (170, 70, 50))
    t.rect(3, 3, 13, 13, (70, 50, 30))
    t.rect(4, 4, 12, 12, (150, 200, 240))
    t.rect(7, 4, 9, 12, (70, 50, 30))
    t.rect(4, 7, 12, 9, (70, 50, 30))
    t.set(5, 5, (230, 245, 255))
    return t


def fence(rng):
    t = Tile()
    wood = (170, 120, 70)
    for x in (2, 12):
        t.rect(x, 2, x + 3, T, wood)
        t.rect(x + 2, 2, x + 3, T, shade(wood, -40))
        t.set(x + 1, 1, wood)
    t.rect(0, 5, T, 7, shade(wood, -15))
    t.rect(0, 11, T, 13, shade(wood, -15))
    return t


def ladder(rng):
    t = Tile()
    wood = (150, 100, 50)
    t.rect(2, 0, 4, T, wood)
    t.rect(12, 0, 14, T, wood)
    for y in (2, 7, 12):
        t.rect(4, y, 12, y + 2, shade(wood, 20))
    return t


def barrel(rng):
    t = Tile()
    for y in range(1, 15):
        bulge = 1 if 3 <= y <= 12 else 0
        t.rect(3 - bulge, y, 13 + bulge, y + 1, (140, 90, 45))
        t.set(12 + bulge, y, (100, 62, 30))
    for y in (3, 12):
        t.rect(2, y, 14, y + 1, (80, 80, 90))
    t.rect(4, 1, 12, 2, (180, 130, 70))
    return t


def column(rng):
    t = Tile()
    t.rect(4, 0, 12, T, (200, 196, 184))
    t.rect(10, 0, 12, T, (150, 146, 136))
    t.rect(5, 0, 6, T, (230, 226, 216))
    t.rect(3, 0, 13, 2, (180, 176, 166))
    t.rect(3, 14, 13, T, (180, 176, 166))
    return t


def bookshelf(rng):
    t = Tile((100, 62, 30))
    for shelf in (1, 9):
        x = 1
        while x < 15:
            w = rng.randint(1, 2)
            h = rng.randint(4, 6)
            colour = rng.choice([(180, 40, 40), (40, 90, 170), (60, 140, 60), (200, 170, 60)])
            t.rect(x, shelf + 6 - h, x + w, shelf + 6, colour)
            x += w + (1 if rng.random() < 0.3 else 0)
    t.rect(0, 7, T, 9, (70, 42, 20))
    t.rect(0, 15, T, T, (70, 42, 20))
    return t
