#!/usr/bin/env python3
"""The New Map box: a new level of the entered size, the range refusals,
and the ways of closing it without a change. The box is drawn inside the
window, so it is driven by keys and clicks at its known place, and checked
through the files the program writes and its window title."""
import json
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
BOX_SETTLE = 0.5   # a frame is drawn before the next key matters
# Within a 1280 x 800 window at (0, 0), menu bar 25 pixels high: the box is
# centred, three quarters of the way down to the centre; its title bar's
# close box and its two buttons sit here.
CLOSE_BOX = (745, 270)
CANCEL_BUTTON = (662, 377)
# The level view's first two cells (at scale 3, 48 pixels each), below the tool bar.
FIRST_CELLS = [(30, 130), (80, 130)]


def dump(level):
    tool = os.path.join(os.path.dirname(gui.Paths.ivrel), "ivrel-tool")
    out = subprocess.run([tool, "dump", level, "-tiles", SAMPLES], check=True, capture_output=True)
    return json.loads(out.stdout)


class NewMapBox(gui.GuiTestCase):

    def _start(self, box):
        level = os.path.join(box.work, "level.zqm")
        shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), level)
        box.write_config("window_maximized=0\nwindow_x=0\nwindow_y=0\n")
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", level])
        return run, run.wait_window(), level

    def _type(self, window, *keys):
        gui.press(self.xvfb, window, *keys)
        time.sleep(BOX_SETTLE)

    def _title(self, window):
        return gui.window_name(self.xvfb, window)

    def _box_is_closed(self, run, window):
        """Enter reaches the shell again (a screenshot) only once the box is gone."""
        self._type(window, "Return")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Screenshot Saved"))

    def test_new_map_of_the_entered_size_painted_and_saved_through_the_chooser(self):
        box = self.sandbox()
        run, window, _ = self._start(box)
        self._type(window, "ctrl+n")
        self._type(window, "BackSpace", "BackSpace", "3", "0", "Tab", "BackSpace", "BackSpace", "1",
                   "2", "Return")
        gui.wait_until(lambda: self._title(window) == "Ivrel", 30, "the title of a new map")
        x, y, _, _ = gui.window_geometry(self.xvfb, window)
        for cx, cy in FIRST_CELLS:  # the pencil paints the palette's first tile
            self.xvfb.run("xdotool", "mousemove", str(x + cx), str(y + cy), "click", "1")
            time.sleep(BOX_SETTLE)

        target = os.path.join(box.work, "new.zqm")
        gui.choose_menu_item(self.xvfb, window, "File", "Save")  # a new map asks for a name
        gui.type_path_in_chooser(self.xvfb, gui.wait_dialog(run, "Save Area"), target)
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        self.assertEqual(run.close_and_wait(), 0, run.describe())

        level = dump(target)
        self.assertEqual((level["width"], level["height"], level["layers"]), (30, 12, 4))
        first_row = level["cells"][0]
        painted = [first_row[column][0][0] >= 0 for column in range(3)]  # tile numbers, layer 0
        self.assertEqual(painted, [True, True, False])
        written = dict(gui.parse_config(box.read_config()))
        self.assertEqual(written.get("recent0"), target)

    def test_out_of_range_entries_are_refused_and_the_box_closes(self):
        box = self.sandbox()
        run, window, level = self._start(box)
        for entry in (["2", "5", "7"], ["0"]):
            with self.subTest(entry="".join(entry)):
                self._type(window, "ctrl+n")
                self._type(window, "BackSpace", "BackSpace", *entry, "Return")
                gui.dismiss(self.xvfb, gui.wait_dialog(run, "Invalid Input"))
                time.sleep(BOX_SETTLE)
                self.assertEqual(self._title(window), "Ivrel - level.zqm")
                self._box_is_closed(run, window)
        self.assertEqual(run.close_and_wait(), 0, "the level is unchanged: " + run.describe())
        self.assertEqual(dump(level)["width"], 40)

    def test_escape_close_box_cancel_and_a_menu_click_change_nothing(self):
        box = self.sandbox()
        run, window, _ = self._start(box)

        def click(offset):
            x, y, _, _ = gui.window_geometry(self.xvfb, window)
            self.xvfb.run("xdotool", "mousemove", str(x + offset[0]), str(y + offset[1]), "click", "1")
            time.sleep(BOX_SETTLE)

        ways = [
            ("Escape", lambda: self._type(window, "Escape")),
            ("close box", lambda: click(CLOSE_BOX)),
            ("Cancel", lambda: click(CANCEL_BUTTON)),
            ("menu click", lambda: gui.choose_menu_item(self.xvfb, window, "Scale", "2x")),
        ]
        for name, close in ways:
            with self.subTest(name):
                self._type(window, "ctrl+n")
                self._type(window, "BackSpace", "5")  # an edit that must not be applied
                close()
                self.assertEqual(self._title(window), "Ivrel - level.zqm")
                self._box_is_closed(run, window)
        self.assertEqual(run.close_and_wait(), 0, "the level is unchanged: " + run.describe())



class TileSizeBox(gui.GuiTestCase):

    def test_a_new_tile_size_asks_and_is_remembered_only_on_yes(self):
        for yes, remembered in ((False, "-1"), (True, "8")):
            with self.subTest(yes=yes):
                box = self.sandbox()
                box.write_config("window_maximized=0\n")
                run = self.ivrel(box, ["-tiles", SAMPLES])
                window = run.wait_window()
                gui.choose_menu_item(self.xvfb, window, "File", "Set Tile Size")
                gui.press(self.xvfb, window, "BackSpace", "BackSpace", "8", "Return")
                gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=yes)
                time.sleep(BOX_SETTLE)
                self.assertEqual(run.close_and_wait(), 0, run.describe())
                written = dict(gui.parse_config(box.read_config()))
                self.assertEqual(written.get("tile_size"), remembered)


if __name__ == "__main__":
    gui.main()
