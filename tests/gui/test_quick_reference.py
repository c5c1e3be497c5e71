#!/usr/bin/env python3
"""Ctrl+H opens the quick reference; a click outside closes it and does
nothing else; a resize rebuilds it centred in the new window. Seen in
pictures of the screen (its black title bar) and in the files the tool bar's
screenshot button writes."""
import os
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui

SETTLE = 0.8                 # a frame is drawn after the event
BLACK = (0, 0, 0)
# In a 1280 x 800 window at (0, 0) with the 13-pixel font: the title bar runs
# across y = 35..60 from x = 180 to 1100, over the lower part of the tool bar.
TITLE_BAR = (640, 40)
SCREENSHOT_BUTTON = (625, 28)  # the top of the tool bar's screenshot button, above the window
# The Set Tile Size box, centred over the quick reference: a yellow pixel of
# its caption; and a point on the level view outside both windows.
TILE_SIZE_BOX_CAPTION = (546, 281)
YELLOW = (255, 216, 0)
OUTSIDE_BOTH = (50, 300)


class QuickReference(gui.GuiTestCase):

    def _pixel(self, at):
        return gui.screen_pixel_reader(self.xvfb)(*at)

    def _click(self, at):
        self.xvfb.run("xdotool", "mousemove", str(at[0]), str(at[1]), "click", "1")
        time.sleep(SETTLE)

    def test_ctrl_h_opens_and_a_click_outside_only_closes(self):
        box = self.sandbox()
        box.write_config("window_maximized=0\nwindow_x=0\nwindow_y=0\n")
        run = self.ivrel(box)
        window = run.wait_window()
        self.assertEqual(gui.window_geometry(self.xvfb, window)[:2], (0, 0))
        self.assertNotEqual(self._pixel(TITLE_BAR), BLACK)

        gui.press(self.xvfb, window, "ctrl+h")
        time.sleep(SETTLE)
        self.assertEqual(self._pixel(TITLE_BAR), BLACK, "the quick reference is open")
        gui.press(self.xvfb, window, "ctrl+h")  # a second one does nothing
        time.sleep(SETTLE)

        self._click(SCREENSHOT_BUTTON)
        self.assertNotEqual(self._pixel(TITLE_BAR), BLACK, "a click outside closes it")
        self.assertEqual(run.visible_windows("^Screenshot Saved$"), [])
        self.assertEqual(os.listdir(box.home), [], "and is not seen by the tool bar")

        self._click(SCREENSHOT_BUTTON)  # the same click with the window closed
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Screenshot Saved"))
        self.assertEqual(os.listdir(box.home), ["Ivrel-Screenshot-0000.png"])
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_an_input_box_opened_over_it_is_shown_and_usable(self):
        box = self.sandbox()
        box.write_config("window_maximized=0\nwindow_x=0\nwindow_y=0\n")
        run = self.ivrel(box)
        window = run.wait_window()
        gui.press(self.xvfb, window, "ctrl+h")
        time.sleep(SETTLE)
        gui.choose_menu_item(self.xvfb, window, "File", "Set Tile Size")
        time.sleep(SETTLE)
        self.assertEqual(self._pixel(TILE_SIZE_BOX_CAPTION), YELLOW, "the box is drawn on top")
        self._click(OUTSIDE_BOTH)
        self.assertNotEqual(self._pixel(TITLE_BAR), BLACK, "a click outside closes the reference")
        self.assertEqual(self._pixel(TILE_SIZE_BOX_CAPTION), YELLOW, "the box stays")
        # The box still takes the keys: a new tile size asks its question.
        gui.press(self.xvfb, window, "BackSpace", "BackSpace", "8", "Return")
        gui.answer(self.xvfb, gui.wait_dialog(run, "Warning"), yes=False)
        self.assertEqual(run.close_and_wait(), 0, run.describe())

    def test_a_resize_reopens_it_centred(self):
        box = self.sandbox()
        box.write_config("window_maximized=0\nwindow_x=0\nwindow_y=0\n")
        run = self.ivrel(box)
        window = run.wait_window()
        gui.press(self.xvfb, window, "ctrl+h")
        time.sleep(SETTLE)
        self.assertEqual(self._pixel(TITLE_BAR), BLACK)

        self.xvfb.run("xdotool", "windowsize", str(window), "1900", "1000")
        gui.wait_until(lambda: gui.window_geometry(self.xvfb, window)[2:] == (1900, 1000), 30, "resize")
        time.sleep(2 * SETTLE)
        # Centred in the wider window with the 16-pixel font: the bar now
        # reaches well beyond the old window's right edge.
        self.assertEqual(self._pixel((950, 40)), BLACK, "open again")
        self.assertEqual(self._pixel((1450, 40)), BLACK, "centred in the new size")
        self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
