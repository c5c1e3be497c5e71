#!/usr/bin/env python3
"""The settings file read at start and written back at exit."""
import sys

sys.dont_write_bytecode = True
import ivrel_gui as gui

# How long a window may take to settle at its final size after the first
# frame (the program may correct its size once the menu bar is in place).
SETTLE_TIMEOUT = 30.0


class RememberedWindow(gui.GuiTestCase):

    def test_comes_up_at_remembered_place_size_and_scale_and_writes_them_back(self):
        box = self.sandbox()
        settings = gui.settings_text(window_x=10, window_y=20, window_w=1000, window_h=700,
                                     window_maximized=0, last_scale=7)
        box.write_config(settings)

        run = self.ivrel(box)
        window = run.wait_window()
        # The remembered size is the window's whole client area (menu bar included).
        gui.wait_for_value(lambda: gui.window_geometry(self.xvfb, window), (10, 20, 1000, 700),
                           SETTLE_TIMEOUT, "a 1000x700 window at 10,20")

        self.assertEqual(run.close_and_wait(), 0, run.describe())
        self.assertEqual(box.read_config().decode(errors="replace"), settings)


def _expected(recent=(), **values):
    """settings_text() without its four window lines."""
    return gui.settings_text(recent=recent, **values).split("\n", 4)[4]


# How the reading rules shape what a run writes back: (case, settings file,
# expected text of the written file from its window_maximized line on). The
# window lines are left to RememberedWindow above.
KEPT_THROUGH_A_RUN = [
    ("zero tile size is written back as it was",
     gui.settings_text(tile_size=0), _expected(tile_size=0)),
    ("negative tile size is written back as it was",
     gui.settings_text(tile_size=-7), _expected(tile_size=-7)),
    ("a value keeps everything after the first '='",
     gui.settings_text(tile_path="/nowhere/a=b=c"), _expected(tile_path="/nowhere/a=b=c")),
    ("recent entries are ordered by their numbers",
     gui.settings_text() + "recent3=/x/b.zqm\nrecent1=/y/a.zqm\n",
     _expected(recent=["/y/a.zqm", "/x/b.zqm"])),
    ("of twelve recent entries the ten lowest-numbered are kept",
     gui.settings_text() + "".join("recent%d=/m/%02d.zqm\n" % (i, i) for i in reversed(range(12))),
     _expected(recent=["/m/%02d.zqm" % i for i in range(10)])),
    ("a path listed twice is kept once",
     gui.settings_text() + "recent0=/a.zqm\nrecent1=/b.zqm\nrecent2=/a.zqm\n",
     _expected(recent=["/b.zqm", "/a.zqm"])),
    ("a last line without its line feed is not used",
     gui.settings_text() + "recent0=/a/b.zqm", _expected()),
    ("a later line with the same number replaces the earlier one",
     gui.settings_text() + "recent0=/old.zqm\nrecent0=/new.zqm\n", _expected(recent=["/new.zqm"])),
    ("lines without '=' change nothing",
     gui.settings_text(last_scale=5, tile_size=20) + "last_scale\ntile_size\ntile_path\nrecent0\n",
     _expected(last_scale=5, tile_size=20)),
    ("unknown keys are dropped",
     gui.settings_text() + "colour=blue\nWindow_w=5\n", _expected()),
]


class SettingsKeptThroughARun(gui.GuiTestCase):

    def test_settings_survive_a_run(self):
        for name, settings, expected in KEPT_THROUGH_A_RUN:
            with self.subTest(name):
                box = self.sandbox()
                box.write_config(settings)
                self.start_and_close(box)
                pairs = gui.parse_config(box.read_config() or b"")
                gui.check_config_shape(self, pairs)
                written = box.read_config().decode(errors="replace").split("\n", 4)[4]
                self.assertEqual(written, expected)


if __name__ == "__main__":
    gui.main()
