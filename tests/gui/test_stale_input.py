#!/usr/bin/env python3
"""Input the program never saw must not act later: a key or a button released
while a box was up is not still held after it, and the row and column keys do
nothing while the pointer is off the level. Driven with keys and the mouse as
a person does; checked in the files the program writes (read back with
`ivrel-tool dump`, the original compared byte for byte) and, for the divider,
in the picture on the screen."""
import filecmp
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.level_view import LevelView, dump

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
BOX_SETTLE = 0.5
BRICKS = (0, 2)               # a palette tile that no sample cell holds
# The New Map box's Cancel button, in a 1280 x 800 window at (0, 0), lies over
# the divider between the level view and the palette (screen x 636..640).
CANCEL_ON_DIVIDER = (638, 377)


def cells(level):
    """{(column, row): [tile number of each layer], solid of layer 0} of a dump."""
    return {(c, r): ([record[0] for record in cell], cell[0][2])
            for r, row in enumerate(level["cells"]) for c, cell in enumerate(row)}


class StaleInput(gui.GuiTestCase):

    def _start(self, box, *options):
        level = os.path.join(box.work, "level.zqm")
        shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), level)
        box.write_config("window_maximized=0\nwindow_x=0\nwindow_y=0\n")
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", level] + list(options))
        window = run.wait_window()
        return run, LevelView(self.xvfb, window), level

    def _save(self, run, view):
        """Ctrl+S over the map's own (copied) file: no chooser to answer."""
        view.keys("ctrl+s")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        time.sleep(BOX_SETTLE)

    def _save_as(self, run, view, path):
        gui.choose_menu_item(self.xvfb, view.window, "File", "Save As")
        gui.type_path_in_chooser(self.xvfb, gui.wait_dialog(run, "Save Area"), path)
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        time.sleep(BOX_SETTLE)

    def test_keys_after_the_new_map_box_are_plain_keys(self):
        for close_key in ("Escape", "Return"):
            with self.subTest(close_key):
                box = self.sandbox()
                run, view, level = self._start(box)
                original = dump(level, "-tiles", SAMPLES)
                view.move(view.cell(2, 2))
                view.keys("ctrl+n")
                time.sleep(BOX_SETTLE)
                view.keys(close_key)  # Escape: nothing changes; Return: a new 20 x 20 map
                time.sleep(BOX_SETTLE)
                # Plain keys now: C picks Clear (not Copy), S picks Solids (not
                # Save), Up and Right over a cell insert nothing.
                view.keys("c")
                view.click(view.cell(5, 3))
                view.keys("s")
                view.click(view.cell(6, 3))
                view.move(view.cell(1, 1))
                view.keys("Up", "Right")

                saved = os.path.join(box.work, "saved.zqm")
                self._save_as(run, view, saved)
                self.assertTrue(filecmp.cmp(level, os.path.join(REPO, "samples", "sample.zqm"),
                                            shallow=False), "the map file is untouched")
                got = dump(saved, "-tiles", SAMPLES)
                if close_key == "Escape":
                    before = cells(original)
                    self.assertEqual((got["width"], got["height"]), (40, 25))
                else:
                    before = {(c, r): ([-1] * 4, False) for c in range(20) for r in range(20)}
                    self.assertEqual((got["width"], got["height"]), (20, 20))
                want = dict(before)
                want[(5, 3)] = ([-1] + before[(5, 3)][0][1:], before[(5, 3)][1])  # cleared
                want[(6, 3)] = (before[(6, 3)][0], not before[(6, 3)][1])         # solid toggled
                self.assertEqual(cells(got), want)
                self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_a_stroke_or_a_divider_drag_ends_when_a_box_opens_or_closes(self):
        box = self.sandbox()
        run, view, level = self._start(box)
        view.click(view.tile(*BRICKS))
        # A pencil stroke over (1, 1) and (2, 1); Ctrl+N with the button still
        # down asks about the changed map, Yes opens the New Map box, Escape
        # closes it; the pointer then crosses (3, 1) and (4, 1).
        view.drag((1, 1), (2, 1), release=False)
        view.keys("ctrl+n")
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=True)
        time.sleep(BOX_SETTLE)
        view.move(view.cell(3, 1))
        view.keys("Escape")
        view.move_through((3, 1), (4, 1))
        self.xvfb.run("xdotool", "mouseup", "1")
        time.sleep(BOX_SETTLE)

        # Cancel pressed where the divider lies under it, then the pointer
        # moves left with no button held: the divider stays where it was.
        view.keys("ctrl+n")
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=True)
        time.sleep(BOX_SETTLE)
        self.xvfb.run("xdotool", "mousemove", *map(str, CANCEL_ON_DIVIDER), "click", "1")
        time.sleep(BOX_SETTLE)
        self.xvfb.run("xdotool", "mousemove", "300", "400")
        time.sleep(BOX_SETTLE)
        self.xvfb.run("xdotool", "mousemove", "250", "420")
        time.sleep(1.0)  # a frame after the last motion
        pixel = gui.screen_pixel_reader(self.xvfb)
        self.assertEqual(pixel(CANCEL_ON_DIVIDER[0], 500), (0, 0, 0), "the divider is in place")
        self.assertNotEqual(pixel(250, 500), (0, 0, 0), "no divider follows the pointer")

        self._save(run, view)
        original = cells(dump(os.path.join(SAMPLES, "sample.zqm"), "-tiles", SAMPLES))
        got = cells(dump(level, "-tiles", SAMPLES))
        painted = {c for c in got if got[c] != original[c]}
        self.assertEqual(painted, {(1, 1), (2, 1)}, "only the cells of the stroke before the box")
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_row_and_column_keys_act_only_with_the_pointer_on_the_level(self):
        box = self.sandbox()
        run, view, level = self._start(box)
        view.move(view.cell(3, 5))
        # Off the level, over the palette's empty part and over the tool bar:
        # nothing is deleted or inserted.
        for elsewhere in ((view.palette_left + 300, 600), (400, 25)):
            view.move(elsewhere)
            time.sleep(BOX_SETTLE)
            view.keys("alt+y", "alt+x", "ctrl+Up", "ctrl+Down", "ctrl+Left", "ctrl+Right")
        # Back over the level, Alt+Y deletes the row under the pointer.
        view.move(view.cell(3, 5))
        time.sleep(BOX_SETTLE)
        view.keys("alt+y")

        self._save(run, view)
        got = dump(level, "-tiles", SAMPLES)
        self.assertEqual((got["width"], got["height"]), (40, 24))
        original = dump(os.path.join(SAMPLES, "sample.zqm"), "-tiles", SAMPLES)
        self.assertEqual(got["cells"], original["cells"][:5] + original["cells"][6:])
        self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
