#!/usr/bin/env python3
"""Draws the 17 images compiled into the program and writes them to images/,
and the desktop icons (desktop_icons.py) to icons/.

    python3 assets/draw_images.py [output-dir [name...]]

output-dir (default: this folder) receives images/ and icons/; names limit
the run to those tool icons. The 13 tool icons are 64x64 RGBA black glyphs
on transparent; the window icon is 48x48 RGB; the mouse cursor 32x32 RGBA
with its tip at (0, 0); the two level markers are small RGBA pixel art.
Output is deterministic, so the committed PNGs change only when a drawing
here changes.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_icons import dot_squares, write_desktop_icons  # noqa: E402
from raster import (Canvas, arc_points, capsule, circle, ellipse, polygon, rect,  # noqa: E402
                    ring, rotated, star, stroke, union, write_png)

BLACK = (0, 0, 0, 255)


def icon():
    return Canvas(64, 64)


# ---- Tool icons (64 x 64) ------------------------------------------------------

def pencil():
    c = icon()
    # Drawn lying along +x with the point at the left, then turned so that it
    # points to the bottom left. Body from x 20 to 60, 16 wide, centred on y 32.
    turn = -45
    centre = (32, 32)

    def part(points):
        return polygon(rotated(points, turn, centre))
    c.paint(part([(2, 32), (20, 24), (60, 24), (60, 40), (20, 40)]))     # whole silhouette
    c.erase(part([(9.5, 32), (19, 27.8), (19, 36.2)]))                   # bare wood of the cone
    c.paint(part([(2, 32), (9.5, 28.7), (9.5, 35.3)]))                   # the lead
    c.erase(part([(47, 24), (49.5, 24), (49.5, 40), (47, 40)]))          # ferrule line
    c.erase(part([(22, 30.8), (46, 30.8), (46, 33.2), (22, 33.2)]))      # facet line
    return c


def clear():
    c = icon()
    c.paint(capsule(12, 12, 52, 52, 13))
    c.paint(capsule(52, 12, 12, 52, 13))
    return c


def person(c, cx, top, scale, gap=0.0):
    """Head and shoulders; `gap` > 0 first clears a margin around it."""
    head = circle(cx, top + 9 * scale, 9 * scale + gap)
    shoulders = (ellipse(cx, top + 36 * scale, 17 * scale + gap, 15 * scale + gap)
                 & rect(cx - 30, top + 20 * scale - gap, cx + 30, top + 36 * scale + gap))
    if gap:
        c.erase(head | shoulders)
    else:
        c.paint(head | shoulders)


def clone():
    c = icon()
    person(c, 40, 6, 1.0)
    person(c, 24, 24, 1.0, gap=3.0)
    person(c, 24, 24, 1.0)
    return c


def fill():
    c = icon()
    # A flat brush lying along +x with the bristles at the left, turned so that
    # it points to the bottom left.
    turn = -45
    centre = (32, 32)

    def part(points):
        return polygon(rotated(points, turn, centre))
    handle = rotated([(40, 32), (61, 32)], turn, centre)
    c.paint(capsule(handle[0][0], handle[0][1], handle[1][0], handle[1][1], 9))
    c.paint(part([(24, 22), (40, 26), (40, 38), (24, 42)]))             # ferrule
    c.erase(part([(30, 20), (32.5, 20), (32.5, 44), (30, 44)]))         # crimp line
    c.paint(part([(22, 23), (9, 20), (3, 21), (1, 32), (3, 43), (9, 44), (22, 41)]))  # bristles
    return c


def macro():
    c = icon()
    c.paint(polygon([(16, 8), (56, 32), (16, 56)]))
    c.paint(stroke([(16, 8), (56, 32), (16, 56), (16, 8)], 5))              # rounded corners
    return c


def magic_wand():
    c = icon()
    c.paint(capsule(6, 58, 29, 35, 8))                                   # the wand
    # A band across the wand below its tip: 2.5 long along the wand, 12 across.
    px, py, along, across = 23.5, 40.5, (0.707, -0.707), (0.707, 0.707)
    c.erase(polygon([(px + sa * along[0] * 1.25 + sc * across[0] * 6,
                      py + sa * along[1] * 1.25 + sc * across[1] * 6)
                     for sa, sc in ((-1, -1), (1, -1), (1, 1), (-1, 1))]))
    c.paint(star(44, 20, 16, 6.8))
    for x, y, r in ((14, 16, 3.0), (56, 46, 3.0), (24, 5, 2.0)):        # sparkles
        c.paint(polygon([(x, y - r * 2), (x + r * 0.55, y), (x, y + r * 2), (x - r * 0.55, y)]))
        c.paint(polygon([(x - r * 2, y), (x, y + r * 0.55), (x + r * 2, y), (x, y - r * 0.55)]))
    return c


def marquee():
    c = icon()
    pivot = (32, 30)
    # Blades: long tapered wedges crossing at the pivot, tips at the top.
    c.paint(polygon([(14, 2), (17, 2), (40, 40), (35, 44)]))
    c.paint(polygon([(50, 2), (47, 2), (24, 40), (29, 44)]))
    c.erase(circle(pivot[0], pivot[1], 1.8))
    # Handles: two rings at the bottom joined to the blades.
    c.paint(ring(20, 50, 10, 5.5))
    c.paint(ring(44, 50, 10, 5.5))
    return c


def mover():
    c = icon()
    c.paint(rect(27, 16, 37, 48))
    c.paint(polygon([(32, 2), (50, 22), (14, 22)]))
    c.paint(polygon([(32, 62), (50, 42), (14, 42)]))
    return c


def record():
    c = icon()
    c.paint(ring(32, 32, 26, 16))
    return c


def screenshot():
    c = icon()
    c.paint(rect(4, 10, 60, 54) - rect(10, 16, 54, 48))                    # frame
    picture = rect(10, 16, 54, 48)
    c.paint(polygon([(10, 48), (25, 26), (38, 42), (44, 34), (54, 46), (54, 48)]) & picture)
    c.paint(circle(44, 24, 4.5))                                            # sun
    return c


def solids():
    c = icon()
    w = 7.5
    c.paint(circle(35, 9, 6.5))                                             # head
    c.paint(capsule(33, 19, 29, 36, w + 1))                                 # torso
    c.paint(stroke([(33, 21), (24, 28), (19, 36)], w - 1))                  # back arm
    c.paint(stroke([(33, 21), (42, 27), (49, 23)], w - 1))                  # front arm
    c.paint(stroke([(29, 36), (37, 46), (38, 58)], w))                      # front leg
    c.paint(stroke([(29, 36), (24, 47), (14, 55)], w))                      # back leg
    c.paint(capsule(38, 58, 45, 58, w - 1))                                 # front foot
    return c


def eye(c):
    """An eye across the upper part of the icon, 56 wide and 28 high, centred on
    (30, 22), leaving the lower right corner for a letter."""
    cx, cy, r, d = 30, 22, 35, 21  # lids are arcs of radius r, centres d off the midline
    c.paint(circle(cx, cy + d, r) & circle(cx, cy - d, r))
    t = 4.5  # lid thickness
    c.erase(circle(cx, cy + d, r - t) & circle(cx, cy - d, r - t))
    c.paint(circle(cx, cy, 11))                                         # iris
    c.erase(circle(cx, cy, 5))
    c.paint(circle(cx, cy, 3))                                          # pupil


def letter_halo(c, shape_fn, margin):
    c.erase(shape_fn(margin))
    c.paint(shape_fn(0))


def toggle_layer():
    c = icon()
    eye(c)

    def t(extra):
        return (rect(34 - extra, 36 - extra, 63 + extra, 44 + extra)
                | rect(44.5 - extra, 36 - extra, 52.5 + extra, 64 + extra))
    letter_halo(c, t, 3)
    return c


def toggle_solids():
    c = icon()
    eye(c)
    path = (arc_points(49, 43, 9.5, 6.5, -20, -270, 20)
            + arc_points(49, 56, 9.5, 6.5, -90, 160, 20))

    def s(extra):
        return stroke(path, 7 + 2 * extra)
    letter_halo(c, s, 3)
    return c


# ---- Window icon, cursor, markers ---------------------------------------------------

def window_icon():
    """48x48 RGB: white, with twelve black 4x4 squares at x, y in {4, 16, 28, 40}
    except the four corner positions (the desktop icons share the squares)."""
    rows = [[(255, 255, 255, 255)] * 48 for _ in range(48)]
    for x0, y0, x1, y1 in dot_squares(48):
        for y in range(y0, y1):
            for x in range(x0, x1):
                rows[y][x] = (0, 0, 0, 255)
    return rows


CURSOR_ROWS = [  # B black, W white, L light grey 235, G grey 121, . transparent
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWLB",
    "BWWWWLB",
    "BWWWWWLB",
    "BWWWWWWLB",
    "BWWWWWWWLB",
    "BWWWWWWWWLB",
    "BWWWWWLBBBBB",
    "BWWLBWGB",
    "BWLB.BWGB",
    "BLB..BWGB",
    "BB....BWGB",
    "B.....BWGB",
    ".......BWGB",
    ".......BWGB",
    "........BB",
]


def mouse_cursor():
    """32x32 arrow with its tip at (0, 0): black outline, white body, light grey
    (235) along the inside of its right edges and grey (121) down the tail."""
    colours = {"B": (0, 0, 0, 255), "W": (255, 255, 255, 255), "L": (235, 235, 235, 255),
               "G": (121, 121, 121, 255), ".": (0, 0, 0, 0)}
    rows = [[(0, 0, 0, 0)] * 32 for _ in range(32)]
    for y, line in enumerate(CURSOR_ROWS):
        for x, ch in enumerate(line):
            rows[y][x] = colours[ch]
    return rows


def solid_marker():
    """11x11: an X from corner to corner, three pixels thick: yellow
    (255, 216, 0) in the middle of each stroke, black on both sides."""
    rows = []
    for y in range(11):
        row = []
        for x in range(11):
            d = min(abs(x - y), abs(x + y - 10))
            row.append((255, 216, 0, 255) if d == 0 else (0, 0, 0, 255) if d == 1 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def moved_tile_marker():
    """7x9: a black arrowhead pointing up over one pointing down, each with a
    one-pixel white border."""
    black = {(3, 1), (2, 2), (3, 2), (4, 2), (1, 3), (2, 3), (3, 3), (4, 3), (5, 3),
             (1, 5), (2, 5), (3, 5), (4, 5), (5, 5), (2, 6), (3, 6), (4, 6), (3, 7)}
    rows = []
    for y in range(9):
        row = []
        for x in range(7):
            if (x, y) in black:
                row.append((0, 0, 0, 255))
            elif any((x + dx, y + dy) in black for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                row.append((255, 255, 255, 255))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


TOOL_ICONS = {
    "pencil": pencil, "clear": clear, "clone": clone, "fill": fill, "macro": macro,
    "magic_wand": magic_wand, "marquee": marquee, "mover": mover, "record": record,
    "screenshot": screenshot, "solids": solids, "toggle_layer": toggle_layer,
    "toggle_solids": toggle_solids,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(root, "images")
    os.makedirs(out, exist_ok=True)
    only = set(sys.argv[2:])
    for name, draw in TOOL_ICONS.items():
        if not only or name in only:
            write_png(os.path.join(out, name + ".png"), draw().render(samples=4))
    if only:
        return
    write_png(os.path.join(out, "icon.png"), window_icon(), alpha=False)
    write_png(os.path.join(out, "mouse_cursor.png"), mouse_cursor())
    write_png(os.path.join(out, "solid.png"), solid_marker())
    write_png(os.path.join(out, "moved_tile.png"), moved_tile_marker())
    write_desktop_icons(os.path.join(root, "icons"))


if __name__ == "__main__":
    main()
