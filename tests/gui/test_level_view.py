#!/usr/bin/env python3
"""The level view in the window: the sample level, the palette and the tool
bar on screen; the wheel and the scroll bars move the level; the tool bar's
buttons and a pencil drag act on the editor (checked in the saved file).

Each test keeps a picture of the screen it looked at in
IVREL_GUI_PICTURES (default: the system's temporary folder)."""
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.screens import save_screen, xwd_to_rgb

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
PICTURES = os.environ.get("IVREL_GUI_PICTURES", tempfile.gettempdir())



def lit_blue(p):
    """A tool button lit blue (0.5, 0.5, 1.0): 127 or 128 by rounding."""
    return p[0] in (127, 128) and p[1] in (127, 128) and p[2] == 255

TOOLBAR_ROW = 51
COMBO_ROW = 28
SCALE = 3                     # the initial display scale
CELL = 16 * SCALE


def read_type1_level(path):
    """Cells of a type-1 map: {(layer, row, col): (x, y, sheet)} of the placed tiles."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"ZQ3!", data[:4]
    w, h, layers = struct.unpack("<hhB", data[4:9])
    at = 9 + w * h
    cells = {}
    for layer in range(layers):
        for row in range(h):
            for col in range(w):
                if data[at]:
                    cells[(layer, row, col)] = tuple(data[at + 1:at + 4])
                    at += 4
                else:
                    at += 1
    return cells


class Screen:
    """One reading of the X screen; pixel(x, y) in screen coordinates."""

    def __init__(self, xvfb):
        self.width, self.height, self.pixel = xwd_to_rgb(xvfb.run_bytes("xwd", "-root", "-silent"))

    def region(self, x, y, w, h):
        return [[self.pixel(x + i, y + j) for i in range(w)] for j in range(h)]


class LevelView(gui.GuiTestCase):

    def _start(self, box):
        level = os.path.join(box.work, "level.zqm")
        shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), level)
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", level])
        window = run.wait_window()
        # The drawing area's corner: the lit pencil button's first pixel, less one.
        x, y, w, h = gui.window_geometry(self.xvfb, window)

        def lit_button():
            screen = Screen(self.xvfb)
            for dy in range(0, 80):
                if lit_blue(screen.pixel(x + 25, y + dy)):
                    return (x, y + dy - 1)
            return None
        self.origin = gui.wait_until(lit_button, 30, "the tool bar with the pencil lit")
        return run, window, level

    def _at(self, dx, dy):
        return self.origin[0] + dx, self.origin[1] + dy

    def _move(self, dx, dy):
        x, y = self._at(dx, dy)
        self.xvfb.run("xdotool", "mousemove", str(x), str(y))

    def _click(self, dx, dy, button="1"):
        self._move(dx, dy)
        self.xvfb.run("xdotool", "click", button)

    def _level_picture(self, screen, w=120, h=200):
        """The level pane's top-left part, left of where the pointer's cursor box is."""
        x, y = self._at(0, TOOLBAR_ROW + COMBO_ROW)
        return screen.region(x, y, w, h)

    def _wait_picture_change(self, before, what):
        def changed():
            now = self._level_picture(Screen(self.xvfb))
            return now if now != before else None
        return gui.wait_until(changed, 30, what)

    def test_window_shows_level_palette_and_tool_bar(self):
        box = self.sandbox()
        run, window, _ = self._start(box)
        time.sleep(0.5)
        screen = Screen(self.xvfb)
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-level-view.png"))
        ox, oy = self.origin
        # Thirteen icons: each button holds black glyph pixels.
        for b in range(13):
            pixels = screen.region(ox + 50 * b + 1, oy + 1, 48, 48)
            self.assertTrue(any(p == (0, 0, 0) for row in pixels for p in row), "button %d" % b)
        # The level: the sample's cell (0, 0) is grass, drawn at scale 3.
        level = self._level_picture(screen, CELL * 2, CELL * 2)
        greens = sum(1 for row in level for p in row if p[1] > p[0] and p[1] > p[2])
        self.assertGreater(greens, CELL * CELL, "no grass at the level's corner")
        # The palette: right of the middle, the first sheet's top-left tile.
        _, _, w, _ = gui.window_geometry(self.xvfb, window)
        palette = screen.region(ox + w // 2 + 10, oy + TOOLBAR_ROW + COMBO_ROW + 10, 100, 40)
        self.assertTrue(any(p != (255, 255, 255) for row in palette for p in row), "empty palette")
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_wheel_and_bars_scroll_the_level(self):
        box = self.sandbox()
        run, window, _ = self._start(box)
        pane_top = TOOLBAR_ROW + COMBO_ROW
        self._move(200, pane_top + 200)
        time.sleep(0.3)
        start = self._level_picture(Screen(self.xvfb))
        self.xvfb.run("xdotool", "click", "5")  # a notch toward the user: 40 pixels down
        moved = self._wait_picture_change(start, "the wheel to scroll")
        self.assertEqual(moved[:200 - 40], start[40:200], "the level did not move up 40 pixels")
        self.xvfb.run("xdotool", "click", "4")
        back = self._wait_picture_change(moved, "the wheel to scroll back")
        self.assertEqual(back, start)
        # The horizontal bar, right of its thumb: a page to the right.
        _, _, w, h = gui.window_geometry(self.xvfb, window)
        pane_h = h - (self.origin[1] - gui.window_geometry(self.xvfb, window)[1]) - pane_top - 30
        self._click(w // 2 - 40, pane_top + pane_h - 10)
        paged = self._wait_picture_change(back, "the bar to page")
        self.assertNotEqual(paged, start)
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-level-view-paged.png"))
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_tool_bar_click_changes_the_tool(self):
        box = self.sandbox()
        run, window, _ = self._start(box)
        self._click(75, 25)  # the Fill button
        ox, oy = self.origin

        def fill_lit():
            screen = Screen(self.xvfb)
            # Rows 1-2 of a button lie above its icon; x +/- 5 covers the side margins.
            fill = any(lit_blue(screen.pixel(ox + 75 + dx, oy + 2)) for dx in range(-5, 6))
            pencil = any(lit_blue(screen.pixel(ox + 25 + dx, oy + 2)) for dx in range(-5, 6))
            return fill and not pencil
        gui.wait_until(fill_lit, 30, "the Fill button to light up instead of the Pencil")
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-level-view-fill.png"))
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_pencil_drag_paints_the_cells_under_it(self):
        box = self.sandbox()
        run, window, level = self._start(box)
        before = read_type1_level(level)
        _, _, w, _ = gui.window_geometry(self.xvfb, window)
        pane_top = TOOLBAR_ROW + COMBO_ROW
        # Tile (5, 0) of sheet 0 in the palette, at scale 3.
        palette_left = (w - 5) // 2 + 5
        self._click(palette_left + 5 * CELL + CELL // 2, pane_top + CELL // 2)
        # A left drag along row 1 from column 1 to column 4.
        self._move(CELL + CELL // 2, pane_top + CELL + CELL // 2)
        self.xvfb.run("xdotool", "mousedown", "1")
        for col in range(1, 5):
            for step in range(CELL // 4, CELL, CELL // 4):  # clear of a margin left of the pane
                self._move(col * CELL + step, pane_top + CELL + CELL // 2)
                time.sleep(0.02)
        self.xvfb.run("xdotool", "mouseup", "1")
        time.sleep(0.3)
        gui.press(self.xvfb, window, "ctrl+s")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        painted = lambda: read_type1_level(level).get((0, 1, 4)) == (5, 0, 0) or None
        gui.wait_until(painted, 30, "the saved level to hold the painted cells")
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-level-view-painted.png"))
        after = read_type1_level(level)
        for col in range(1, 5):
            self.assertEqual(after.get((0, 1, col)), (5, 0, 0), "cell (1, %d)" % col)
        changed = {k for k in set(before) | set(after) if before.get(k) != after.get(k)}
        self.assertTrue(changed <= {(0, 1, col) for col in range(1, 5)}, sorted(changed))
        self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
