"""The window's drawing area as a person points at it: the tool bar, the level
view's cells at the initial scale 3, the palette's tiles; and the saved map
read back with `ivrel-tool dump`."""
import json
import os
import subprocess
import time

from .program import Paths
from .screens import screen_pixel_reader
from .waiting import wait_until
from .xquery import window_geometry

TOOLBAR_ROW = 51              # the tool bar's height above the combo boxes
PANE_TOP = TOOLBAR_ROW + 28   # the level pane's and the palette's first row
CELL = 16 * 3                 # a cell or palette tile at the initial display scale 3
SETTLE = 0.3                  # lets a gesture's last events be handled


def dump(path, *options):
    """The map at `path` as ivrel-tool reads it (the JSON of `dump`)."""
    tool = os.path.join(os.path.dirname(Paths.ivrel), "ivrel-tool")
    out = subprocess.run([tool, "dump", path] + list(options), check=True, capture_output=True,
                         text=True, timeout=60).stdout
    return json.loads(out)


class LevelView:
    """Pointer and keys over one running window. Positions are pixels from
    the drawing area's top-left corner (below the menu bar)."""

    def __init__(self, xvfb, window):
        self.xvfb = xvfb
        self.window = window
        x, y, w, _ = window_geometry(xvfb, window)
        self.palette_left = (w - 5) // 2 + 5

        def lit_pencil():
            # One pixel above the lit Pencil button's first row.
            pixel = screen_pixel_reader(xvfb)
            for dy in range(80):
                p = pixel(x + 25, y + dy)
                if p[0] in (127, 128) and p[1] in (127, 128) and p[2] == 255:
                    return (x, y + dy - 1)
            return None
        self.origin = wait_until(lit_pencil, 30, "the tool bar with the Pencil lit")

    def screen(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    @staticmethod
    def cell(c, r):
        """The middle of level cell (column c, row r)."""
        return c * CELL + CELL // 2, PANE_TOP + r * CELL + CELL // 2

    def tile(self, c, r):
        """The middle of palette tile (column c, row r) of sheet 0."""
        return self.palette_left + c * CELL + CELL // 2, PANE_TOP + r * CELL + CELL // 2

    def move(self, point):
        x, y = self.screen(point)
        self.xvfb.run("xdotool", "mousemove", str(x), str(y))

    def click(self, point):
        self.move(point)
        self.xvfb.run("xdotool", "click", "1")
        time.sleep(SETTLE)

    def keys(self, *keys):
        """Keys pressed wherever the pointer is now (over the window)."""
        for key in keys:
            self.xvfb.run("xdotool", "key", "--delay", "60", key)
        time.sleep(SETTLE)

    def drag(self, start, end, release=True):
        """A left drag from cell `start` to cell `end` through the cells between;
        with release=False the button stays down."""
        self.move(self.cell(*start))
        self.xvfb.run("xdotool", "mousedown", "1")
        self.move_through(start, end)
        if release:
            self.xvfb.run("xdotool", "mouseup", "1")
            time.sleep(SETTLE)

    def move_through(self, start, end):
        """The pointer moves from cell `start` to cell `end` in small steps."""
        steps = max(abs(end[0] - start[0]), abs(end[1] - start[1]), 1) * 4
        for i in range(1, steps + 1):
            x = start[0] * CELL + (end[0] - start[0]) * CELL * i // steps + CELL // 2
            y = start[1] * CELL + (end[1] - start[1]) * CELL * i // steps + CELL // 2
            self.move((x, PANE_TOP + y))
            time.sleep(0.02)
        time.sleep(SETTLE)
