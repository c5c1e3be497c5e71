#!/usr/bin/env python3
"""The map named with -load: a map that does not exist yet is reported, the
editor holds a new empty map under that name, and Save creates the file."""
import os
import sys

sys.dont_write_bytecode = True
import ivrel_gui as gui


class CommandLineMap(gui.GuiTestCase):

    def test_a_missing_map_is_reported_and_save_creates_it(self):
        box = self.sandbox()
        level = os.path.join(box.work, "new-level.zqm")
        run = self.ivrel(box, ["-load", level])

        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Load Error"))
        window = run.wait_window()
        gui.wait_for_value(lambda: gui.window_name(self.xvfb, window), "Ivrel - new-level.zqm",
                           gui.WINDOW_TIMEOUT, "the map's name in the title")

        gui.choose_menu_item(self.xvfb, window, "File", "Save")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        with open(level, "rb") as f:
            header = f.read(9)
        # A new 20 x 20 level of 4 layers in the default layout.
        self.assertEqual(header, b"ZQ3!" + bytes([20, 0, 20, 0, 4]))

        self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
