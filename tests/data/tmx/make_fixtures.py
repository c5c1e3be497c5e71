#!/usr/bin/env python3
"""Writes the TMX import fixtures of this folder (run it here; output is committed).

Tiles are 4 x 4 pixels. Pixel (x, y) of tile k is (60k+10, 60x+10, 60y+10), so
any tile moved, flipped or cut wrongly changes the picture. tiles.png: 2 x 2
tiles, pixel (0, 0) of tile 1 magenta (transparent through trans="ff00ff").
spaced.png: the same tiles with a margin of 1 and a spacing of 2 (grey
around). alpha.png: the same tiles with alpha 60y+30, no transparent colour.
Every map is 3 x 2 cells, 2 layers, one tileset of the 4 tiles at firstgid 1.
"""
import base64, gzip, struct, zlib

T = 4
H, V, D = 0x80000000, 0x40000000, 0x20000000


def png(path, w, h, pixel):
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def tile_pixel(k, x, y, alpha=255):
    if k == 1 and x == 0 and y == 0 and alpha == 255:
        return (255, 0, 255, 255)
    return (60 * k + 10, 60 * x + 10, 60 * y + 10, alpha)


png("tiles.png", 2 * T, 2 * T, lambda x, y: tile_pixel((y // T) * 2 + x // T, x % T, y % T))
png("ext/tiles.png", 2 * T, 2 * T, lambda x, y: tile_pixel((y // T) * 2 + x // T, x % T, y % T))
png("alpha.png", 2 * T, 2 * T,
    lambda x, y: tile_pixel((y // T) * 2 + x // T, x % T, y % T, 60 * (y % T) + 30))


def spaced(x, y):
    margin, spacing = 1, 2
    for ty in range(2):
        for tx in range(2):
            ox, oy = margin + tx * (T + spacing), margin + ty * (T + spacing)
            if ox <= x < ox + T and oy <= y < oy + T:
                return tile_pixel(ty * 2 + tx, x - ox, y - oy)
    return (128, 128, 128, 255)


png("spaced.png", 1 + 2 * T + 2 + 1, 1 + 2 * T + 2 + 1, spaced)

LAYERS = [[1, 2, 3, 4, 0, 1], [0, 0, 4, 0, 2, 0]]
FLIPPED = [[1 | H, 2 | V, 3 | D, 4 | H | D, 1, 1 | H], [0, 2 | V | H, 0, 0, 0, 3 | V | D]]
TILESET = '<tileset firstgid="1" name="{name}" tilewidth="4" tileheight="4" tilecount="4" columns="2"{extra}>\n{body}</tileset>\n'


def data(gids, encoding, compression=""):
    if encoding == "csv":
        return '<data encoding="csv">\n%s\n</data>' % ",".join(map(str, gids))
    raw = struct.pack("<%dI" % len(gids), *gids)
    if compression == "zlib":
        raw = zlib.compress(raw)
    elif compression == "gzip":
        raw = gzip.compress(raw, mtime=0)
    attr = ' compression="%s"' % compression if compression else ""
    return '<data encoding="base64"%s>\n%s\n</data>' % (attr, base64.b64encode(raw).decode())


def tmx(path, tileset, layers=LAYERS, encoding="csv", compression="", extra=""):
    body = "".join('<layer id="%d" name="Ground %d" width="3" height="2">\n%s\n</layer>\n'
                   % (i + 1, i, data(g, encoding, compression)) for i, g in enumerate(layers))
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" orientation="orthogonal" '
                'renderorder="right-down" width="3" height="2" tilewidth="4" tileheight="4" '
                'infinite="0" nextlayerid="3" nextobjectid="1">\n' + tileset + extra + body + "</map>\n")


def embedded(image, trans=True, extra="", tiles=""):
    attrs = ' trans="ff00ff"' if trans else ""
    size = 12 if image == "spaced.png" else 8
    return TILESET.format(name=image[:-4], extra=extra,
                          body='<image source="%s"%s width="%d" height="%d"/>\n%s' % (image, attrs, size, size, tiles))


tmx("csv.tmx", embedded("tiles.png"))
tmx("base64.tmx", embedded("tiles.png"), encoding="base64")
tmx("zlib.tmx", embedded("tiles.png"), encoding="base64", compression="zlib")
tmx("gzip.tmx", embedded("tiles.png"), encoding="base64", compression="gzip")
tmx("external.tmx", '<tileset firstgid="1" source="ext/tiles.tsx"/>\n')
with open("ext/tiles.tsx", "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n' + TILESET.format(
        name="external", extra="", body='<image source="tiles.png" trans="ff00ff" width="8" height="8"/>\n'))
tmx("spaced.tmx", embedded("spaced.png", extra=' spacing="2" margin="1"'))
tmx("alpha.tmx", embedded("alpha.png", trans=False))
tmx("flipped.tmx", embedded("tiles.png"), layers=FLIPPED)
tmx("animated.tmx", embedded("tiles.png", tiles='<tile id="0"><animation><frame tileid="3" duration="100"/>'
                             '<frame tileid="1" duration="100"/></animation></tile>\n'))
tmx("skipped.tmx", embedded("tiles.png"),
    extra='<properties><property name="author" value="someone"/></properties>\n'
          '<objectgroup id="9" name="Spawns"><object id="1" x="4" y="4"/></objectgroup>\n'
          '<imagelayer id="8" name="Sky"><image source="tiles.png"/></imagelayer>\n')
