#!/usr/bin/env python3
"""The shell's own keys, the question before losing unsaved changes, and
saving through the menu, all checked in the files the program writes."""
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE_MAP = os.path.join(REPO, "samples", "sample.zqm")
LAYER_COUNT_OFFSET = 8   # byte of a "ZQ3!" map file holding its layer count
STILL_RUNNING = 2.0      # seconds a declined exit must leave the program running


def layer_count(path):
    with open(path, "rb") as f:
        return f.read()[LAYER_COUNT_OFFSET]


class ScaleKeys(gui.GuiTestCase):

    def test_digit_keys_set_the_scale_whatever_the_modifiers(self):
        cases = [  # (keys pressed in turn, scale written at exit)
            (["5"], 5),
            (["2", "ctrl+8"], 8),
            (["shift+3", "KP_0"], 10),
        ]
        for keys, scale in cases:
            with self.subTest(keys=keys):
                box = self.sandbox()
                run = self.ivrel(box)
                window = run.wait_window()
                gui.press(self.xvfb, window, *keys)
                self.assertEqual(run.close_and_wait(), 0, run.describe())
                written = dict(gui.parse_config(box.read_config() or b""))
                self.assertEqual(written.get("last_scale"), str(scale))


class UnsavedChanges(gui.GuiTestCase):

    def _changed_level(self, box):
        """Starts on a copy of the sample map and inserts a layer through the menu."""
        level = os.path.join(box.work, "level.zqm")
        shutil.copyfile(SAMPLE_MAP, level)
        run = self.ivrel(box, ["-load", level])
        window = run.wait_window()
        gui.choose_menu_item(self.xvfb, window, "Layer", "Insert Layer After")
        return run, window, level

    def test_closing_asks_and_no_keeps_the_program_running(self):
        box = self.sandbox()
        run, window, level = self._changed_level(box)
        with open(level, "rb") as f:
            before = f.read()

        run.request_close(window)
        gui.answer(self.xvfb, gui.wait_dialog(run, "Confirm Exit"), yes=False)
        time.sleep(STILL_RUNNING)
        self.assertIsNone(run.proc.poll(), "No must keep the program open: " + run.describe())
        self.assertIsNone(box.read_config(), "a declined exit writes no settings")

        run.request_close(window)
        gui.answer(self.xvfb, gui.wait_dialog(run, "Confirm Exit"), yes=True)
        self.assertEqual(run.wait_exit(), 0, run.describe())
        self.assertIsNotNone(box.read_config(), "a confirmed exit writes the settings")
        with open(level, "rb") as f:
            self.assertEqual(f.read(), before, "leaving without saving leaves the map alone")

    def test_save_from_the_menu_writes_the_map_and_then_exit_asks_nothing(self):
        box = self.sandbox()
        run, window, level = self._changed_level(box)
        self.assertEqual(layer_count(level), 4)

        gui.choose_menu_item(self.xvfb, window, "File", "Save")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        self.assertEqual(layer_count(level), 5)

        self.assertEqual(run.close_and_wait(), 0, "no question after a save: " + run.describe())
        written = dict(gui.parse_config(box.read_config() or b""))
        self.assertEqual(written.get("recent0"), level)


if __name__ == "__main__":
    gui.main()
