#!/usr/bin/env python3
"""The menu bar: the Open Recent submenu equals the recent list, opening a
recent map asks before losing changes, Save As goes through the chooser."""
import os
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.menu_helpers import SAMPLES, MenuTestMixin

LAYER_COUNT_OFFSET = 8   # byte of a "ZQ3!" map file holding its layer count

def layer_count(path):
    with open(path, "rb") as f:
        return f.read()[LAYER_COUNT_OFFSET]

def recent_entries(pairs):
    return [value for key, value in pairs if key.startswith("recent")]

class Menus(MenuTestMixin, gui.GuiTestCase):

    def test_recent_submenu_equals_the_list_after_a_load(self):
        box = self.sandbox()
        r0, r1, r2, sample = self._maps(box, "r0.zqm", "r1.zqm", "r2.zqm", "sample.zqm")
        box.write_config("window_maximized=0\nrecent0=%s\nrecent1=%s\nrecent2=%s\n" % (r0, r1, r2))
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", sample])
        window = run.wait_window()

        gui.open_recent_submenu(self.xvfb, window)
        self._keep_picture(run, "open-recent")
        heights = [gui.window_geometry(self.xvfb, w)[3] for w in self._popups(run)]
        gui.close_menus(self.xvfb)
        # The File menu and the submenu of four rows: sample, r0, r1, r2.
        self.assertIn(4 * gui.MENU_ROW, heights, "pop-up heights %s" % heights)
        self.assertEqual(run.close_and_wait(), 0, run.describe())
        self.assertEqual(recent_entries(gui.parse_config(box.read_config())), [sample, r0, r1, r2])

    def test_recent_open_of_a_changed_level_asks_and_no_keeps_it(self):
        box = self.sandbox()
        current, other = self._maps(box, "current.zqm", "other.zqm")
        box.write_config("window_maximized=0\nrecent0=%s\n" % other)
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", current])
        window = run.wait_window()
        gui.choose_menu_item(self.xvfb, window, "Layer", "Insert Layer After")  # now changed

        gui.choose_recent(self.xvfb, window, 1)  # other.zqm, below current.zqm
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=False)
        # Still the changed level: Save writes five layers into current.zqm.
        gui.choose_menu_item(self.xvfb, window, "File", "Save")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        self.assertEqual(layer_count(current), 5)
        self.assertEqual(gui.window_name(self.xvfb, window), "Ivrel - current.zqm")

        gui.choose_menu_item(self.xvfb, window, "Layer", "Insert Layer After")
        gui.choose_recent(self.xvfb, window, 1)
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=True)
        gui.wait_until(lambda: gui.window_name(self.xvfb, window) == "Ivrel - other.zqm", 30,
                       "the title of the opened map")
        # The opened level is unchanged: no question at exit.
        self.assertEqual(run.close_and_wait(), 0, run.describe())
        self.assertEqual(recent_entries(gui.parse_config(box.read_config()))[:2], [other, current])
        self.assertEqual(layer_count(current), 5)

    def test_opening_what_is_no_map_reports_it_and_asks_first(self):
        box = self.sandbox()
        (current,) = self._maps(box, "current.zqm")
        folder = os.path.join(box.work, "folder.zqm")
        os.mkdir(folder)
        empty = os.path.join(box.work, "empty.zqm")
        open(empty, "wb").close()
        text = os.path.join(box.work, "notes.zqm")
        with open(text, "w") as f:
            f.write("not a map at all\n" * 20)
        for bad in (folder, empty, text):
            with self.subTest(os.path.basename(bad)):
                box.write_config("window_maximized=0\nrecent0=%s\n" % bad)
                run = self.ivrel(box, ["-tiles", SAMPLES, "-load", current])
                window = run.wait_window()
                gui.choose_menu_item(self.xvfb, window, "Layer", "Insert Layer After")  # changed
                gui.choose_recent(self.xvfb, window, 1)
                gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=False)
                time.sleep(1.0)
                self.assertEqual(run.visible_windows("^Load Error$"), [], "No: nothing is read")
                gui.choose_recent(self.xvfb, window, 1)
                gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=True)
                gui.dismiss(self.xvfb, gui.wait_dialog(run, "Load Error"))
                gui.wait_until(lambda: gui.window_name(self.xvfb, window) == "Ivrel", 30, "title")
                # An empty new level now: nothing to ask at exit.
                self.assertEqual(run.close_and_wait(), 0, run.describe())
                self.assertEqual(layer_count(current), 4, "the old map is left alone")

    def test_an_opened_map_judges_the_layer_items_for_its_own_layers(self):
        box = self.sandbox()
        current, other = self._maps(box, "current.zqm", "other.zqm")
        box.write_config("window_maximized=0\nrecent0=%s\n" % other)
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", current])
        window = run.wait_window()
        for _ in range(3):
            gui.choose_menu_item(self.xvfb, window, "Layer", "Delete Layer")
        gui.choose_menu_item(self.xvfb, window, "File", "Save")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        self.assertEqual(layer_count(current), 1)  # Delete Layer is disabled now

        gui.choose_recent(self.xvfb, window, 1)  # four layers again
        gui.wait_until(lambda: gui.window_name(self.xvfb, window) == "Ivrel - other.zqm", 30, "title")
        gui.choose_menu_item(self.xvfb, window, "Layer", "Delete Layer")
        gui.close_menus(self.xvfb)  # in case the item was disabled and its menu stayed open
        gui.choose_menu_item(self.xvfb, window, "File", "Save")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        self.assertEqual(layer_count(other), 3, "Delete Layer works on the opened map")
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_save_as_through_the_chooser(self):
        box = self.sandbox()
        (level,) = self._maps(box, "level.zqm")
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", level])
        window = run.wait_window()
        gui.choose_menu_item(self.xvfb, window, "Layer", "Insert Layer Before")
        target = os.path.join(box.work, "copy.zqm")
        gui.choose_menu_item(self.xvfb, window, "File", "Save As")
        gui.type_path_in_chooser(self.xvfb, gui.wait_dialog(run, "Save Area"), target)
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        gui.wait_until(lambda: gui.window_name(self.xvfb, window) == "Ivrel - copy.zqm", 30, "title")
        self.assertEqual(run.close_and_wait(), 0, run.describe())
        self.assertEqual(layer_count(target), 5)
        self.assertEqual(layer_count(level), 4, "the first file is left alone")
        self.assertEqual(recent_entries(gui.parse_config(box.read_config()))[0], target)

if __name__ == "__main__":
    gui.main()
