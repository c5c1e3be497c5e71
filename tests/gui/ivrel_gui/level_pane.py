"""Where things are in the main window at the initial scale 3, and clicks on
them: the level pane's cells and the palette's tiles. Positions are taken
from the drawing area's corner, found on screen once the tool bar is drawn."""

import time

from .screens import screen_pixel_reader
from .waiting import wait_until
from .xquery import window_geometry

TOOLBAR_ROW = 51              # the tool bar's height above the layer combo box
PANE_TOP = TOOLBAR_ROW + 28   # the level pane's first row, below the combo box
CELL = 16 * 3                 # a cell at the initial display scale 3
SETTLE = 0.3                  # lets a gesture's last events be handled


class LevelPane:
    """The drawing area of one window on the screen."""

    def __init__(self, xvfb, window):
        self.xvfb = xvfb
        x, y, w, _ = window_geometry(xvfb, window)

        def lit_pencil():
            # The drawing area's corner: one pixel above the lit Pencil button's first row.
            pixel = screen_pixel_reader(xvfb)
            for dy in range(80):
                p = pixel(x + 25, y + dy)
                if p[0] in (127, 128) and p[1] in (127, 128) and p[2] == 255:
                    return (x, y + dy - 1)
            return None
        self.origin = wait_until(lit_pencil, 30, "the tool bar with the Pencil lit")
        self.palette_left = (w - 5) // 2 + 5

    def point(self, dx, dy):
        """Screen position of a point given from the drawing area's corner."""
        return self.origin[0] + dx, self.origin[1] + dy

    def cell(self, c, r):
        """Screen position of the middle of level cell (column c, row r)."""
        return self.point(c * CELL + CELL // 2, PANE_TOP + r * CELL + CELL // 2)

    def tile(self, c, r):
        """Screen position of palette tile (column c, row r) of the shown sheet."""
        return self.point(self.palette_left + c * CELL + CELL // 2, PANE_TOP + r * CELL + CELL // 2)

    def click(self, *points, settle=SETTLE):
        """Left clicks at screen positions, all in one xdotool run (fast)."""
        argv = ["xdotool"]
        for x, y in points:
            argv += ["mousemove", str(x), str(y), "click", "1"]
        self.xvfb.run(*argv)
        time.sleep(settle)

    def park(self, x=None, y=None):
        """Puts the pointer on a fixed spot over the level pane."""
        x, y = (x, y) if x is not None else self.cell(3, 3)
        self.xvfb.run("xdotool", "mousemove", str(x), str(y))
