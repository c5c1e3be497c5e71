"""The icons a desktop shows for Ivrel, in the hicolor theme's sizes.

    apps/org.brackwyn.Ivrel.png              the application: the window icon's design
    mimetypes/application-x-ivrel-map.png    a map file: a page carrying that design

Written below OUT/hicolor/<N>x<N>/ by write_desktop_icons(OUT) (draw_images.py
calls it), one file per size in SIZES; install rules copy the tree as it is.
"""

import os

from raster import Canvas, polygon, rect, write_png

SIZES = (16, 32, 48, 64, 128, 256)
APP_ICON = "org.brackwyn.Ivrel.png"
MAP_ICON = "application-x-ivrel-map.png"

WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
FRAME = (128, 128, 128, 255)  # edge of the white square, so it reads on a white menu


def dot_squares(size):
    """The design's twelve black squares in a size x size icon, as integer
    (x0, y0, x1, y1) rectangles: at 48 px, 4 x 4 squares at x, y in
    {4, 16, 28, 40} without the four corner positions; other sizes scale that
    and round to whole pixels so small icons stay sharp."""
    edge = max(1, round(size * 4 / 48))
    spots = [round(size * (4 + 12 * k) / 48) for k in range(4)]
    squares = []
    for j, y0 in enumerate(spots):
        for i, x0 in enumerate(spots):
            if i in (0, 3) and j in (0, 3):
                continue
            squares.append((x0, y0, x0 + edge, y0 + edge))
    return squares


def app_icon(size, frame=True):
    """RGBA rows: the white square with its twelve black squares; `frame`
    adds a grey edge one 48th of the size wide (at least one pixel)."""
    rows = [[WHITE] * size for _ in range(size)]
    if frame:
        width = max(1, size // 48)
        for y in range(size):
            for x in range(size):
                if min(x, y, size - 1 - x, size - 1 - y) < width:
                    rows[y][x] = FRAME
    for x0, y0, x1, y1 in dot_squares(size):
        for y in range(y0, y1):
            for x in range(x0, x1):
                rows[y][x] = BLACK
    return rows


def map_icon(size):
    """RGBA rows: a white page with a folded top-right corner and a grey
    outline, the twelve squares on it, transparent around it."""
    s = size / 48.0
    left, right, top, bottom, fold = 8 * s, 40 * s, 2 * s, 46 * s, 11 * s
    line = max(1.0, 1.5 * s)
    page = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    inner = [(left + line, top + line), (right - fold - line * 0.4, top + line),
             (right - line, top + fold + line * 0.4), (right - line, bottom - line),
             (left + line, bottom - line)]
    c = Canvas(size, size)
    c.paint(polygon(page), FRAME)
    c.paint(polygon(inner), WHITE)
    # The fold: a grey triangle under the turned-down corner.
    c.paint(polygon([(right - fold, top), (right - fold, top + fold), (right, top + fold)]), FRAME)
    # The design on a whole-pixel square half the icon's size, centred on the
    # page's lower part, so that its squares stay sharp at every size.
    side = round(24 * s)
    x0 = round((left + right - side) / 2)
    y0 = round((top + fold + bottom - side) / 2)
    for sx0, sy0, sx1, sy1 in dot_squares(side):
        c.paint(rect(x0 + sx0, y0 + sy0, x0 + sx1, y0 + sy1), BLACK)
    return c.render(samples=4)


def write_desktop_icons(out):
    for size in SIZES:
        folder = os.path.join(out, "hicolor", "%dx%d" % (size, size))
        os.makedirs(os.path.join(folder, "apps"), exist_ok=True)
        os.makedirs(os.path.join(folder, "mimetypes"), exist_ok=True)
        write_png(os.path.join(folder, "apps", APP_ICON), app_icon(size))
        write_png(os.path.join(folder, "mimetypes", MAP_ICON), map_icon(size))
