"""Tiny raster toolkit for the embedded images: shapes, painting, PNG output.

Pure standard library. Coordinates are pixels with the origin at the top-left
corner of the image; pixel (i, j) covers [i, i+1) x [j, j+1), so its centre is
(i + 0.5, j + 0.5). A shape is a point predicate with a bounding box; a
Canvas paints shapes in order and renders with supersampling, which gives
anti-aliased edges for the icons and exact pixels when `samples` is 1.
"""

import math
import struct
import zlib


# ---- Shapes -------------------------------------------------------------------

class Shape:
    """A set of points: `inside(x, y)` plus a bounding box (x0, y0, x1, y1)."""

    def __init__(self, inside, box):
        self.inside = inside
        self.box = box

    def __or__(self, other):
        return Shape(lambda x, y: self.inside(x, y) or other.inside(x, y),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __and__(self, other):
        return Shape(lambda x, y: self.inside(x, y) and other.inside(x, y),
                     (max(self.box[0], other.box[0]), max(self.box[1], other.box[1]),
                      min(self.box[2], other.box[2]), min(self.box[3], other.box[3])))

    def __sub__(self, other):
        return Shape(lambda x, y: self.inside(x, y) and not other.inside(x, y), self.box)


def union(*shapes):
    result = shapes[0]
    for s in shapes[1:]:
        result = result | s
    return result


def circle(cx, cy, r):
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                 (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r_out, r_in):
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        return r_in * r_in <= d <= r_out * r_out
    return Shape(inside, (cx - r_out, cy - r_out, cx + r_out, cy + r_out))


def ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))


def polygon(points):
    """Even-odd fill of a closed polygon given as [(x, y), ...]."""
    pts = list(points)
    n = len(pts)

    def inside(x, y):
        hit = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y):
                if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
            j = i
        return hit
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(inside, (min(xs), min(ys), max(xs), max(ys)))


def capsule(x0, y0, x1, y1, width):
    """A line segment of the given width with round ends."""
    r = width / 2.0
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= r * r
    return Shape(inside, (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r))


def stroke(points, width):
    """A polyline of round-jointed segments."""
    return union(*[capsule(a[0], a[1], b[0], b[1], width) for a, b in zip(points, points[1:])])


def arc_points(cx, cy, rx, ry, start_deg, end_deg, steps=24):
    """Points along an elliptic arc; angles in degrees, 0 = +x, 90 = +y (down)."""
    out = []
    for k in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * k / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def star(cx, cy, r_out, r_in, points=5, rotation_deg=-90):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rotation_deg + 180.0 * k / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def rotated(points, angle_deg, about):
    """The points turned by angle_deg (clockwise on screen) around `about`."""
    a = math.radians(angle_deg)
    c, s = math.cos(a), math.sin(a)
    ox, oy = about
    return [(ox + (x - ox) * c - (y - oy) * s, oy + (x - ox) * s + (y - oy) * c) for x, y in points]


# ---- Painting ---------------------------------------------------------------------

class Canvas:
    """Shapes painted in order: `paint` covers with a colour, `erase` clears to
    transparent. Colours are (r, g, b, a) with 0..255 components."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.background = background
        self.ops = []

    def paint(self, shape, colour=(0, 0, 0, 255)):
        self.ops.append((shape, colour))

    def erase(self, shape):
        self.ops.append((shape, (0, 0, 0, 0)))

    def render(self, samples=4):
        """RGBA rows (lists of 4-tuples). Each pixel averages samples x samples
        points in premultiplied form, so edges blend without dark fringes."""
        rows = []
        offsets = [(k + 0.5) / samples for k in range(samples)]
        n = samples * samples
        for j in range(self.height):
            row = []
            for i in range(self.width):
                ops = [op for op in self.ops
                       if op[0].box[0] <= i + 1 and op[0].box[2] >= i
                       and op[0].box[1] <= j + 1 and op[0].box[3] >= j]
                acc = [0.0, 0.0, 0.0, 0.0]
                for oy in offsets:
                    for ox in offsets:
                        x, y = i + ox, j + oy
                        colour = self.background
                        for shape, c in ops:
                            if shape.inside(x, y):
                                colour = c
                        a = colour[3] / 255.0
                        acc[0] += colour[0] * a
                        acc[1] += colour[1] * a
                        acc[2] += colour[2] * a
                        acc[3] += a
                alpha = acc[3] / n
                if alpha <= 0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append(tuple(int(round(acc[k] / acc[3])) for k in range(3))
                               + (int(round(alpha * 255)),))
            rows.append(row)
        return rows


# ---- PNG ----------------------------------------------------------------------

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(rows, alpha=True):
    """8-bit PNG of the rows; RGBA (colour type 6) or RGB (colour type 2)."""
    height = len(rows)
    width = len(rows[0])
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for px in row:
            raw.extend(px[:channels])
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def write_png(path, rows, alpha=True):
    with open(path, "wb") as f:
        f.write(png_bytes(rows, alpha))
