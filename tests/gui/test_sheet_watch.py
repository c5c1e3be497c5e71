#!/usr/bin/env python3
"""Tile sheets follow their files: a sheet overwritten while the level is
open is shown within a second (the screenshot equals ivrel-tool render with
the new sheet) while the palette keeps its sheet and picked tile, a
truncated sheet keeps the previous one, and the next good write is taken
again."""
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.level_view import PANE_TOP, TOOLBAR_ROW, LevelView, dump
from ivrel_gui.screens import screen_pixel_reader

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
FOLLOW_TIME = 1.0   # a changed sheet is shown this long after it was written, at the latest
COMBO_ROW = 28      # height of a combo box row and of each row of its list


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    """Overwrites `path` in place, as an image program saving over it does."""
    with open(path, "wb") as f:
        f.write(data)


class SheetWatch(gui.GuiTestCase):

    def _render(self, box, level, tiles, name):
        out = os.path.join(box.root, name)
        tool = os.path.join(os.path.dirname(gui.Paths.ivrel), "ivrel-tool")
        subprocess.run([tool, "render", level, out, "-tiles", tiles], check=True,
                       capture_output=True, timeout=60)
        return read(out)

    def _screenshot(self, run, window, box, number):
        gui.press(self.xvfb, window, "Return")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Screenshot Saved"))
        path = os.path.join(box.home, "Ivrel-Screenshot-%04d.png" % number)
        gui.wait_until(lambda: os.path.exists(path), 30, path)
        return read(path)

    def test_an_overwritten_sheet_is_shown_and_a_truncated_one_keeps_the_previous(self):
        box = self.sandbox()
        tiles = os.path.join(box.root, "tiles")
        os.mkdir(tiles)
        for name in ("tiles0.png", "tiles1.png"):
            shutil.copyfile(os.path.join(SAMPLES, name), os.path.join(tiles, name))
        level = os.path.join(box.work, "level.zqm")
        shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), level)
        summer, winter = read(os.path.join(SAMPLES, "tiles0.png")), read(os.path.join(SAMPLES, "tiles1.png"))
        as_painted = self._render(box, level, tiles, "summer.png")

        run = self.ivrel(box, ["-tiles", tiles, "-load", level])
        window = run.wait_window()
        self.assertEqual(self._screenshot(run, window, box, 0), as_painted)
        # The palette shows sheet 1 (its list: up arrow, Sheet 0, Sheet 1, ...)
        # with tile (3, 2) picked.
        view = LevelView(self.xvfb, window)
        combo = view.palette_left + 60
        view.click((combo, TOOLBAR_ROW + COMBO_ROW // 2))
        time.sleep(0.7)
        view.click((combo, TOOLBAR_ROW + 2 * COMBO_ROW + COMBO_ROW // 2))
        view.click(view.tile(3, 2))
        palette = self._palette(view)

        # Sheet 0 redrawn (the winter colours of the sample set).
        write(os.path.join(tiles, "tiles0.png"), winter)
        time.sleep(FOLLOW_TIME)
        recoloured = self._render(box, level, tiles, "winter.png")
        self.assertNotEqual(recoloured, as_painted)
        self.assertEqual(self._screenshot(run, window, box, 1), recoloured)
        self.assertEqual(self._palette(view), palette, "the palette keeps its sheet and tile")

        # Caught half-written: the winter sheet stays, with one message.
        write(os.path.join(tiles, "tiles0.png"), summer[:len(summer) // 2])
        time.sleep(FOLLOW_TIME)
        self.assertEqual(self._screenshot(run, window, box, 2), recoloured)
        write(os.path.join(tiles, "tiles0.png"), summer[:len(summer) // 3])
        time.sleep(FOLLOW_TIME)
        self.assertEqual(run.stderr().count("does not load"), 1, run.describe())

        # Written whole at last: taken at once.
        write(os.path.join(tiles, "tiles0.png"), summer)
        time.sleep(FOLLOW_TIME)
        self.assertEqual(self._screenshot(run, window, box, 3), as_painted)

        # The pencil still paints the tile picked before all this.
        view.click(view.cell(0, 0))
        view.keys("ctrl+s")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        number, sheet = dump(level, "-tiles", tiles)["cells"][0][0][0][:2]
        self.assertEqual((number, sheet), (2 * 16 + 3, 1))
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def _palette(self, view):
        """Every second pixel of the palette's top-left part, the pointer over the level."""
        view.move(view.cell(3, 3))
        time.sleep(0.3)
        pixel = screen_pixel_reader(self.xvfb)
        x, y = view.screen((view.palette_left, PANE_TOP))
        return [pixel(x + dx, y + dy) for dy in range(0, 200, 2) for dx in range(0, 300, 2)]


if __name__ == "__main__":
    gui.main()
