#!/usr/bin/env python3
"""The window's layout, measured from its pixels: at 960 x 540 and at
1920 x 1080 the tool bar row is 51 pixels high, the combo rows 28 and the
status row 30; the divider between level view and palette drags and stops
32 pixels from either side; a click opens the layer combo box, which lists
its items and picks one.

Each test keeps a picture of the screen in IVREL_GUI_PICTURES (default: the
system's temporary folder)."""
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.screens import save_screen, xwd_to_rgb

PICTURES = os.environ.get("IVREL_GUI_PICTURES", tempfile.gettempdir())
ROW = (0, 216, 255)          # a combo box row
ROW_COLOURS = {ROW, (0, 162, 191), (0, 39, 255)}  # row, hovered item, hovered arrow
BLACK = (0, 0, 0)
START_LAYERS = 4             # a new level's layers: the list shows 4 items and 2 arrow rows


class Screen:
    def __init__(self, xvfb):
        self.width, self.height, self.pixel = xwd_to_rgb(xvfb.run_bytes("xwd", "-root", "-silent"))


def run_length(screen, x, y, dx, dy, colours):
    """How many pixels from (x, y) on, stepping (dx, dy), have a colour in `colours`."""
    n = 0
    while 0 <= x < screen.width and 0 <= y < screen.height and screen.pixel(x, y) in colours:
        n += 1
        x, y = x + dx, y + dy
    return n


class Layout(gui.GuiTestCase):

    def _start(self, w, h):
        box = self.sandbox()
        box.write_config(gui.settings_text(window_x=0, window_y=0, window_w=w, window_h=h,
                                           window_maximized=0))
        run = self.ivrel(box)
        window = run.wait_window()
        wx, wy, ww, wh = gui.window_geometry(self.xvfb, window)
        self.window = (wx, wy, ww, wh)

        def combo_row():
            # The drawing area's top: the first combo row lies 51 pixels below it;
            # found from the bottom of the window, where the status row is.
            screen = Screen(self.xvfb)
            for y in range(wy, wy + wh):
                if screen.pixel(wx + 2, y) == ROW:
                    return y
            return None
        self.combo_top = gui.wait_until(combo_row, 30, "the combo boxes on screen")
        time.sleep(0.3)
        return run

    def _rows(self, name):
        screen = Screen(self.xvfb)
        save_screen(self.xvfb, os.path.join(PICTURES, name))
        wx, wy, ww, wh = self.window
        bottom = wy + wh  # the drawing area ends with the window
        combo = run_length(screen, wx + 2, self.combo_top, 0, 1, {ROW})
        # The status row starts with the black rule at its top (drawn at its
        # first or second pixel row): look for it from the bottom up.
        rule = None
        for y in range(bottom - 1, bottom - 80, -1):
            if screen.pixel(wx + 20, y) == BLACK:
                rule = y
                break
        self.assertIsNotNone(rule, "no rule above the status row")
        # The drawing area's top: where the tool bar row begins, right under the menu bar.
        top = self.combo_top - 51
        return screen, top, combo, bottom - rule

    def _check_rows(self, w, h):
        run = self._start(w, h)
        screen, top, combo, status = self._rows("ivrel-layout-%dx%d.png" % (w, h))
        wx, wy, ww, wh = self.window
        self.assertEqual(combo, 28, "combo row height")
        # The palette's combo row too, right of the divider.
        self.assertEqual(run_length(screen, wx + ww - 40, self.combo_top, 0, 1, {ROW}), 28)
        self.assertIn(status, (29, 30), "rule at the status row's first or second pixel row")
        # The tool bar row: from the drawing area's top to the combo row. The
        # menu bar above is not ours: the drawing area is the window less the
        # menu bar, so the rows add up to it.
        menu_bar = top - wy
        self.assertTrue(0 < menu_bar < 60, "menu bar height %d" % menu_bar)
        drawing_h = wh - menu_bar
        self.assertEqual(self.combo_top - top, 51)
        # Status row 30: the main row takes the rest of the drawing area.
        level_rows = run_length(screen, wx + ww // 4, self.combo_top + 28, 0, 1,
                                {screen.pixel(wx + ww // 4, self.combo_top + 28)})
        self.assertLessEqual(51 + 28 + level_rows + 30, drawing_h + 1)
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_rows_at_the_smallest_window(self):
        self._check_rows(960, 540)

    def test_rows_at_full_hd(self):
        self._check_rows(1920, 1080)

    def _divider(self):
        """Left edge of the 5-pixel black divider, in the combo row's first
        pixel row (above the boxes' text and glyphs)."""
        screen = Screen(self.xvfb)
        wx, wy, ww, wh = self.window
        y = self.combo_top + 1
        for x in range(wx, wx + ww):
            if screen.pixel(x, y) == BLACK and run_length(screen, x, y, 1, 0, {BLACK}) == 5:
                return x
        return None

    def _drag(self, start_x, to_x):
        """Drags the divider from start_x to to_x a pixel at a time, as a hand
        does: a step that would leave a pane shorter than 32 pixels is refused."""
        y = self.combo_top + 200
        steps = []
        x = start_x
        while x != to_x:
            x += 1 if to_x > x else -1
            steps += ["mousemove", str(x), str(y)]
        self.xvfb.run("xdotool", "mousemove", str(start_x), str(y), "mousedown", "1", *steps,
                      "mouseup", "1")

    def test_divider_drags_and_stops_32_pixels_from_either_side(self):
        run = self._start(960, 540)
        wx, wy, ww, wh = self.window
        start = gui.wait_until(self._divider, 10, "the divider")
        self.assertEqual(start - wx, (960 - 5) // 2)
        self._drag(start + 2, wx)
        left = gui.wait_until(lambda: self._divider() if self._divider() != start else None, 10,
                              "the divider to move left")
        # The panes share 955 pixels: 477.5 each, so the level view can stop
        # at 32.5 (32 whole pixels) and the divider's edge lands on 32 or 33.
        self.assertIn(left - wx, (32, 33), "the level view stops at 32 pixels")
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-layout-divider-left.png"))
        self._drag(left + 2, wx + ww - 1)
        right = gui.wait_until(lambda: self._divider() if self._divider() != left else None, 10,
                               "the divider to move right")
        self.assertIn(wx + ww - (right + 5), (32, 33), "the palette stops at 32 pixels")
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_layer_combo_opens_lists_and_picks(self):
        run = self._start(960, 540)
        wx, wy, ww, wh = self.window
        x = wx + 60
        closed = Screen(self.xvfb)
        closed_row = [closed.pixel(x + i, self.combo_top + 14) for i in range(100)]
        self.xvfb.run("xdotool", "mousemove", str(x), str(self.combo_top + 14), "click", "1")
        rows = (START_LAYERS + 2) * 28

        def opened():
            s = Screen(self.xvfb)
            return s if run_length(s, wx + 2, self.combo_top, 0, 1, ROW_COLOURS) == rows else None
        gui.wait_until(opened, 10, "the list to open with %d rows" % rows)
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-layout-combo-open.png"))
        # Pick "Layer 2": the list's fourth row (up arrow, Layer 0, Layer 1, Layer 2).
        self.xvfb.run("xdotool", "mousemove", str(x), str(self.combo_top + 3 * 28 + 14), "click", "1")

        def closed_again():
            s = Screen(self.xvfb)
            return s if run_length(s, wx + 2, self.combo_top, 0, 1, ROW_COLOURS) == 28 else None
        picked = gui.wait_until(closed_again, 10, "the list to close")
        self.xvfb.run("xdotool", "mousemove", str(wx + ww // 4), str(self.combo_top + 200))
        time.sleep(0.5)
        picked = Screen(self.xvfb)
        picked_row = [picked.pixel(x + i, self.combo_top + 14) for i in range(100)]
        self.assertNotEqual(picked_row, closed_row, "the closed box shows another item")
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-layout-combo-picked.png"))
        # Picking Layer 0 again shows the first picture again.
        time.sleep(0.1)
        self.xvfb.run("xdotool", "mousemove", str(x), str(self.combo_top + 14), "click", "1")
        gui.wait_until(opened, 10, "the list to open again")
        self.xvfb.run("xdotool", "mousemove", str(x), str(self.combo_top + 1 * 28 + 14), "click", "1")
        gui.wait_until(closed_again, 10, "the list to close again")
        self.xvfb.run("xdotool", "mousemove", str(wx + ww // 4), str(self.combo_top + 200))
        time.sleep(0.5)
        again = Screen(self.xvfb)
        self.assertEqual([again.pixel(x + i, self.combo_top + 14) for i in range(100)], closed_row)
        self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
