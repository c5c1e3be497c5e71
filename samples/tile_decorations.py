"""Sample tiles drawn on magenta: small decorations and the pieces of the
tiles that span several cells (a 2 x 2 tree, a 1 x 2 pine and lamp post)."""

import random

from tile_painting import MAGENTA, T, Tile, shade


# Decorations (magenta background) ------------------------------------------------------

def flower(colour):
    def draw(rng):
        t = Tile()
        t.rect(7, 8, 9, 15, (40, 120, 40))
        t.rect(9, 11, 11, 12, (40, 120, 40))
        for dx, dy in ((0, -3), (3, 0), (0, 3), (-3, 0)):
            t.disc(8 + dx, 6 + dy, 2.2, colour)
        t.disc(8, 6, 1.6, (250, 220, 80) if colour != (250, 220, 80) else (200, 90, 20))
        return t
    return draw


def bush(rng):
    t = Tile()
    for cx, cy, r in ((5, 10, 4.5), (11, 10, 4.5), (8, 6, 5)):
        t.disc(cx, cy, r, (46, 120, 46))
    for _ in range(12):
        t.set(rng.randint(3, 12), rng.randint(3, 13), (80, 160, 70))
    for x in range(T):
        for y in range(T):
            if t.px[y][x] != MAGENTA and y > 11:
                t.px[y][x] = shade(t.px[y][x], -30)
    return t


def rock(rng):
    t = Tile()
    for y in range(5, 15):
        half = min(7, (y - 4) * 2)
        t.rect(8 - half, y, 8 + half, y + 1, (130, 128, 124))
    t.rect(4, 6, 8, 8, (175, 172, 168))
    t.rect(1, 13, 15, 15, (90, 88, 86))
    return t


def mushroom(rng):
    t = Tile()
    t.rect(6, 9, 10, 15, (235, 225, 200))
    for y in range(3, 10):
        half = min(7, 2 + (y - 3))
        t.rect(8 - half, y, 8 + half, y + 1, (200, 40, 40))
    for x, y in ((5, 6), (10, 5), (8, 8)):
        t.set(x, y, (255, 255, 255))
        t.set(x + 1, y, (255, 255, 255))
    return t


def chest(rng):
    t = Tile()
    t.rect(1, 5, 15, 15, (140, 90, 40))
    t.rect(1, 5, 15, 8, (110, 70, 30))
    t.rect(1, 8, 15, 9, (220, 180, 60))
    t.rect(7, 7, 9, 11, (220, 180, 60))
    t.rect(1, 5, 2, 15, (220, 180, 60))
    t.rect(14, 5, 15, 15, (220, 180, 60))
    return t


def sign(rng):
    t = Tile()
    t.rect(7, 8, 9, T, (110, 70, 30))
    t.rect(2, 2, 14, 9, (170, 120, 60))
    t.rect(2, 8, 14, 9, (110, 70, 30))
    for y in (4, 6):
        t.rect(4, y, 12, y + 1, (80, 50, 20))
    return t


def torch(rng):
    t = Tile()
    t.rect(7, 7, 9, T, (110, 70, 30))
    t.disc(8, 5, 3, (250, 140, 30))
    t.disc(8, 5.5, 1.6, (255, 240, 120))
    return t


def key(rng):
    t = Tile()
    gold = (230, 190, 50)
    t.disc(5, 8, 3.5, gold)
    t.disc(5, 8, 1.5, MAGENTA)
    t.rect(8, 7, 15, 9, gold)
    t.rect(12, 9, 13, 11, gold)
    t.rect(14, 9, 15, 12, gold)
    return t


def coin(rng):
    t = Tile()
    t.disc(8, 8, 6, (200, 150, 30))
    t.disc(8, 8, 4.6, (245, 205, 60))
    t.rect(7, 5, 9, 11, (200, 150, 30))
    return t


def gem(rng):
    t = Tile()
    for y in range(3, 14):
        half = (y - 2) if y < 7 else (13 - y)
        t.rect(8 - half, y, 8 + half, y + 1, (60, 200, 220))
    t.rect(6, 4, 8, 6, (200, 250, 255))
    return t


def heart(rng):
    t = Tile()
    red = (220, 30, 50)
    t.disc(4.6, 5.6, 3.9, red)
    t.disc(11.4, 5.6, 3.9, red)
    for y in range(6, 15):
        half = 7.5 - (y - 6) * 0.9
        t.rect(round(8 - half), y, round(8 + half), y + 1, red)
    t.rect(3, 4, 5, 6, (255, 150, 160))
    return t


def skull(rng):
    t = Tile()
    bone = (235, 230, 215)
    t.disc(8, 7, 5.5, bone)
    t.rect(5, 11, 11, 15, bone)
    t.disc(5.6, 7.5, 1.5, (20, 20, 20))
    t.disc(10.4, 7.5, 1.5, (20, 20, 20))
    for x in (6, 8, 10):
        t.rect(x, 13, x + 1, 15, (20, 20, 20))
    return t


def pot(rng):
    t = Tile()
    clay = (190, 100, 60)
    for y in range(5, 15):
        half = 3 + (2 if 7 <= y <= 12 else 1)
        t.rect(8 - half, y, 8 + half, y + 1, clay)
    t.rect(5, 3, 11, 5, shade(clay, -30))
    t.rect(4, 9, 12, 10, shade(clay, 40))
    return t


def tuft(rng):
    t = Tile()
    for x0, h in ((4, 8), (7, 11), (10, 9), (12, 6)):
        for k in range(h):
            lean = (k // 4) * (1 if x0 > 8 else -1)
            t.set(x0 + lean, 15 - k, (60, 150, 50) if k % 3 else (40, 110, 40))
    return t


def star_tile(rng):
    t = Tile()
    for y in range(T):
        for x in range(T):
            dx, dy = abs(x + 0.5 - 8), abs(y + 0.5 - 8)
            if dx * dy < 5 or dx + dy < 4:
                if max(dx, dy) < 7.5:
                    t.set(x, y, (255, 230, 80))
    return t


# Big pieces: tree (2 x 2), pine (1 x 2), lamp post (1 x 2) -------------------------------

def tree_part(part):
    def draw(rng):
        r = random.Random(99)  # the same canopy for all four quarters
        big = [[MAGENTA] * 32 for _ in range(32)]

        def disc(cx, cy, rad, colour):
            for y in range(32):
                for x in range(32):
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= rad * rad:
                        big[y][x] = colour
        for y in range(20, 31):
            for x in range(13, 19):
                big[y][x] = (110, 70, 35) if x < 17 else (80, 50, 25)
        for x in range(10, 22):
            big[31][x] = (60, 100, 40)
        for cx, cy, rad in ((10, 14, 8), (22, 14, 8), (16, 9, 9), (16, 17, 8)):
            disc(cx, cy, rad, (40, 120, 40))
        for _ in range(60):
            x, y = r.randint(4, 27), r.randint(2, 22)
            if big[y][x] != MAGENTA and big[y][x] != (110, 70, 35):
                big[y][x] = r.choice([(70, 160, 60), (30, 95, 30)])
        ox, oy = (part % 2) * 16, (part // 2) * 16
        t = Tile()
        for y in range(T):
            for x in range(T):
                t.px[y][x] = big[oy + y][ox + x]
        return t
    return draw


def pine_part(part):
    def draw(rng):
        t = Tile()
        if part == 0:
            for y in range(1, T):
                half = 1 + (y % 6) + y // 4
                t.rect(8 - min(half, 7), y, 8 + min(half, 7), y + 1, (30, 100, 60))
        else:
            for y in range(0, 8):
                t.rect(1, y, 15, y + 1, (30, 100, 60))
            t.rect(6, 8, 10, 15, (100, 64, 30))
            t.rect(4, 15, 12, T, (60, 100, 40))
        return t
    return draw


def lamp_part(part):
    def draw(rng):
        t = Tile()
        if part == 0:
            t.rect(4, 6, 12, 14, (40, 40, 48))
            t.rect(5, 7, 11, 13, (255, 230, 140))
            t.rect(3, 4, 13, 6, (40, 40, 48))
            t.rect(7, 14, 9, T, (40, 40, 48))
        else:
            t.rect(7, 0, 9, 14, (40, 40, 48))
            t.rect(5, 13, 11, T, (40, 40, 48))
        return t
    return draw
