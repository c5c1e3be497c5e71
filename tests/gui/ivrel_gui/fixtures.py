"""Files a run needs: PNG tile sheets made here, font.ttf, and a sandbox
standing for a user (HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, working directory)."""

import os
import shutil
import struct
import tempfile
import zlib

FONT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def write_png(path, width, height, pixel):
    """Writes an 8-bit RGB PNG; pixel(x, y) returns an (r, g, b) tuple."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter type: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def write_tile_sheet(path, tile=16, columns=4, rows=4):
    """A sheet of columns x rows tiles of `tile` pixels, each a different
    colour with a darker border, so tiles are told apart on screen."""
    def pixel(x, y):
        index = (y // tile) * columns + x // tile
        base = ((index * 67) % 200 + 40, (index * 131) % 200 + 40, (index * 29) % 200 + 40)
        if x % tile in (0, tile - 1) or y % tile in (0, tile - 1):
            return tuple(c // 2 for c in base)
        return base
    write_png(path, tile * columns, tile * rows, pixel)


class Sandbox:
    """A fresh user for one run: HOME, XDG_CONFIG_HOME and a working
    directory holding font.ttf and tiles0.png. Removed on exit."""

    def __init__(self, font=True, tiles=True):
        self.root = tempfile.mkdtemp(prefix="ivrel-gui-")
        self.home = os.path.join(self.root, "home")
        self.config_home = os.path.join(self.root, "config")
        self.work = os.path.join(self.root, "work")
        for d in (self.home, self.config_home, self.work):
            os.mkdir(d)
        if font:
            shutil.copyfile(FONT_SOURCE, os.path.join(self.work, "font.ttf"))
        if tiles:
            write_tile_sheet(os.path.join(self.work, "tiles0.png"))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.root, ignore_errors=True)

    @property
    def settings_dir(self):
        return os.path.join(self.config_home, "Brackwyn", "Ivrel")

    @property
    def config_file(self):
        return os.path.join(self.settings_dir, "config.txt")

    def write_config(self, content):
        """Puts a settings file in place (str or bytes, written as is)."""
        os.makedirs(self.settings_dir, exist_ok=True)
        data = content.encode() if isinstance(content, str) else content
        with open(self.config_file, "wb") as f:
            f.write(data)

    def read_config(self):
        """The settings file's bytes, or None when there is none."""
        try:
            with open(self.config_file, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def make_dir(self, name, sheets=1, tile=16):
        """A directory below the sandbox holding `sheets` tile sheets."""
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        for i in range(sheets):
            write_tile_sheet(os.path.join(path, "tiles%d.png" % i), tile=tile)
        return path

    @property
    def recovery_dir(self):
        """Where the program keeps its recovery copies for this user."""
        return os.path.join(self.root, "state", "Brackwyn", "Ivrel", "recovery")

    def env(self, xvfb):
        env = xvfb.env()
        env["HOME"] = self.home
        env["XDG_CONFIG_HOME"] = self.config_home
        # Recovery copies stay in the sandbox, whatever the machine's user has set.
        env["XDG_STATE_HOME"] = os.path.join(self.root, "state")
        return env
