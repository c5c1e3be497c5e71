#!/usr/bin/env python3
"""Save never drops or replaces what the user has: a type-3 level keeps its
layers, a file that failed to load is replaced only after Yes, floating
content is in the saved file and is asked about at exit, and a FIFO neither
freezes the window nor gets written. Checked in the files (byte for byte, or
read back with `ivrel-tool dump`)."""
import filecmp
import os
import shutil
import stat
import subprocess
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.level_view import LevelView, dump

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
SETTLE = 0.5


def tool(*args):
    path = os.path.join(os.path.dirname(gui.Paths.ivrel), "ivrel-tool")
    subprocess.run([path] + list(args), check=True, capture_output=True, timeout=60)


def tiles_per_layer(level):
    counts = [0] * level["layers"]
    for row in level["cells"]:
        for cell in row:
            for layer, record in enumerate(cell):
                counts[layer] += record[0] >= 0
    return counts


class NoLostWork(gui.GuiTestCase):

    def _start(self, box, args, load_error=False):
        """Starts the program; with load_error, answers the start-up's Load
        Error box (shown before the first frame) first."""
        box.write_config("window_maximized=0\nwindow_x=0\nwindow_y=0\n")
        run = self.ivrel(box, ["-tiles", SAMPLES] + args)
        if load_error:
            gui.dismiss(self.xvfb, gui.wait_dialog(run, "Load Error"))
        return run, run.wait_window()

    def _copy(self, box, name, original):
        shutil.copyfile(original, os.path.join(box.work, name))
        return os.path.join(box.work, name)

    def test_a_type_3_level_keeps_its_four_layers(self):
        box = self.sandbox()
        level = os.path.join(box.work, "level.area")
        tool("convert", os.path.join(SAMPLES, "sample.zqm"), level, "-out-type", "3",
             "-tiles", SAMPLES)
        kept = self._copy(box, "kept.area", level)
        run, window = self._start(box, ["-zell", "-load", level])
        LevelView(self.xvfb, window)
        # The layer items are greyed out (a click leaves the menu open) and
        # the layer keys are refused; Save then writes the same level.
        for item in ("Insert Layer Before", "Insert Layer After", "Delete Layer"):
            gui.choose_menu_item(self.xvfb, window, "Layer", item)
            gui.close_menus(self.xvfb)
        gui.press(self.xvfb, window, "alt+Up", "alt+l")
        gui.press(self.xvfb, window, "ctrl+s")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        time.sleep(SETTLE)
        self.assertTrue(filecmp.cmp(level, kept, shallow=False))
        saved = dump(level, "-zell", "-tiles", SAMPLES)
        self.assertEqual(saved["layers"], 4)
        self.assertEqual(tiles_per_layer(saved), tiles_per_layer(dump(kept, "-zell", "-tiles", SAMPLES)))
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_a_map_that_failed_to_load_is_replaced_only_after_yes(self):
        box = self.sandbox()
        level = os.path.join(box.work, "level.map")
        tool("convert", os.path.join(SAMPLES, "sample.zqm"), level, "-out-type", "2",
             "-tiles", SAMPLES)
        kept = self._copy(box, "kept.map", level)
        run, window = self._start(box, ["-load", level], load_error=True)  # type 2 without -vorn
        time.sleep(SETTLE)
        gui.press(self.xvfb, window, "ctrl+s")
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=False)
        time.sleep(2 * SETTLE)
        self.assertTrue(filecmp.cmp(level, kept, shallow=False), "No writes nothing")
        self.assertEqual(gui.window_name(self.xvfb, window), "Ivrel - level.map")

        gui.press(self.xvfb, window, "ctrl+s")
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=True)
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        saved = dump(level, "-tiles", SAMPLES)  # now a type-1 map of the empty level
        self.assertEqual((saved["width"], saved["height"]), (20, 20))
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_floating_content_is_saved_and_asked_about_at_exit(self):
        box = self.sandbox()
        level = self._copy(box, "level.zqm", os.path.join(SAMPLES, "sample.zqm"))
        original = dump(level, "-tiles", SAMPLES)["cells"]
        run, window = self._start(box, ["-load", level])
        view = LevelView(self.xvfb, window)
        view.click(view.tile(0, 2))  # bricks, which no sample cell holds
        view.click(view.cell(1, 1))
        view.click(view.cell(2, 1))
        view.keys("q")
        view.drag((1, 1), (2, 1))
        view.keys("ctrl+c", "ctrl+v")
        view.drag((1, 1), (1, 6))  # the floating copy moved five rows down
        view.keys("ctrl+s")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        time.sleep(SETTLE)
        saved = dump(level, "-tiles", SAMPLES)["cells"]
        bricks = saved[1][1][0][0]
        self.assertNotEqual(bricks, original[1][1][0][0])
        self.assertEqual([saved[6][1][0][0], saved[6][2][0][0]], [bricks, bricks],
                         "the floating copy is in the file")

        # Pasted again and left floating: closing the window asks; No keeps it open.
        view.move(view.cell(2, 2))
        view.keys("ctrl+v")
        run.request_close()
        gui.answer(self.xvfb, gui.wait_dialog(run, "Confirm Exit"), yes=False)
        time.sleep(2 * SETTLE)
        self.assertIsNone(run.proc.poll(), "still running after No")
        run.request_close()
        gui.answer(self.xvfb, gui.wait_dialog(run, "Confirm Exit"), yes=True)
        self.assertEqual(run.wait_exit(), 0, run.describe())

    def test_a_fifo_is_refused_and_never_written(self):
        box = self.sandbox()
        fifo = os.path.join(box.work, "pipe.zqm")
        os.mkfifo(fifo)
        # No program writes to it: opening it must not wait for one.
        run, window = self._start(box, ["-load", fifo], load_error=True)
        time.sleep(SETTLE)
        gui.press(self.xvfb, window, "ctrl+s")
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=True)
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Save Error"))
        time.sleep(SETTLE)
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))
        self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
