#!/usr/bin/env python3
"""Every item of every menu clicked once on a loaded level with a selection;
the program stays responsive and still saves and exits as asked."""
import os
import sys
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.menu_helpers import SAMPLES, MenuTestMixin

class EveryMenuItem(MenuTestMixin, gui.GuiTestCase):

    def test_every_item_once_and_the_program_still_answers(self):
        box = self.sandbox()
        (level,) = self._maps(box, "level.zqm")
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", level])
        window = run.wait_window()
        gui.press(self.xvfb, window, "ctrl+a")  # a selection for the Edit items to act on
        # What each item may show, and how a person gets rid of it.
        answers = {
            ("File", "Open"): ("Load Area", gui.cancel),
            ("File", "Save"): ("Saved", gui.dismiss),
            ("File", "Save As"): ("Save Area", gui.cancel),
            ("File", "Load Tiles"): ("Select Tile Set", gui.cancel),
        }
        last = ("File", "Exit")  # below, on a changed level, so that it asks
        for menu, items in gui.MENU_ORDER.items():
            for item in items:
                if item is None or (menu, item) in (("File", "Open Recent"), last):
                    continue
                with self.subTest(menu=menu, item=item):
                    gui.choose_menu_item(self.xvfb, window, menu, item)
                    if (menu, item) in answers:
                        title, respond = answers[(menu, item)]
                        respond(self.xvfb, gui.wait_dialog(run, title))
                        time.sleep(gui.person.MENU_SETTLE)
                    if self._popups(run):
                        self._keep_picture(run, "%s-%s" % (menu, item.replace(" ", "_")))
                        gui.close_menus(self.xvfb)
                    self.assertIsNone(run.proc.poll(), run.describe())
        # Still answering: a save through the menu reaches the file.
        os.remove(level)
        gui.choose_menu_item(self.xvfb, window, "File", "Save")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        self.assertTrue(os.path.exists(level))

        gui.choose_menu_item(self.xvfb, window, "Layer", "Insert Layer Before")
        gui.choose_menu_item(self.xvfb, window, *last)
        gui.answer(self.xvfb, gui.wait_dialog(run, "Confirm Exit"), yes=False)
        time.sleep(1.0)
        self.assertIsNone(run.proc.poll(), "No keeps the program: " + run.describe())
        gui.choose_menu_item(self.xvfb, window, *last)
        gui.answer(self.xvfb, gui.wait_dialog(run, "Confirm Exit"), yes=True)
        self.assertEqual(run.wait_exit(), 0, run.describe())

if __name__ == "__main__":
    gui.main()
