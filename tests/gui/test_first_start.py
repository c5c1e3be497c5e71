#!/usr/bin/env python3
"""First start of a new user: no settings directory, no settings file."""
import os
import sys

sys.dont_write_bytecode = True
import ivrel_gui as gui


class FirstStart(gui.GuiTestCase):

    def test_creates_settings_dir_and_writes_first_run_settings(self):
        box = self.sandbox()
        self.assertFalse(os.path.exists(os.path.join(box.config_home, "Brackwyn")))

        run = self.ivrel(box)
        window = run.wait_window()
        self.assertTrue(os.path.isdir(box.settings_dir), "settings directory not created")
        self.assertEqual(gui.window_name(self.xvfb, window), "Ivrel")
        x, y, w, h = gui.window_geometry(self.xvfb, window)

        self.assertEqual(run.close_and_wait(), 0, run.describe())

        pairs = gui.parse_config(box.read_config() or b"")
        gui.check_config_shape(self, pairs, max_recent=0)
        self.assertEqual(pairs[4:], [("window_maximized", "1"), ("tile_size", "-1"),
                                     ("last_scale", "3"), ("tile_path", ".")])
        # The window lines describe the window as it was at exit: its place and
        # its whole client area, menu bar included. With no window manager
        # nothing maximizes it, so that is the 1280x800 window we saw.
        written = dict(pairs)
        self.assertEqual((w, h), (1280, 800))
        self.assertEqual((int(written["window_x"]), int(written["window_y"])), (x, y))
        self.assertEqual((int(written["window_w"]), int(written["window_h"])), (w, h))

    def test_settings_folder_is_made_whole_on_a_new_account(self):
        cases = [  # (XDG_CONFIG_HOME below the sandbox or None = unset, settings dir below it)
            (None, os.path.join("home", ".config", "Brackwyn", "Ivrel")),
            (os.path.join("missing", "config"), os.path.join("missing", "config", "Brackwyn", "Ivrel")),
        ]
        for xdg, settings_dir in cases:
            with self.subTest(xdg=xdg):
                box = self.sandbox()
                env = {"XDG_CONFIG_HOME": os.path.join(box.root, xdg) if xdg else None}
                run = self.ivrel(box, extra_env=env)
                run.wait_window()
                self.assertEqual(run.close_and_wait(), 0, run.describe())
                config = os.path.join(box.root, settings_dir, "config.txt")
                self.assertTrue(os.path.isfile(config), "no %s: %s" % (config, run.describe()))

    def test_an_unwritable_settings_file_is_reported(self):
        box = self.sandbox()
        blocker = os.path.join(box.root, "not-a-folder")
        with open(blocker, "w") as f:
            f.write("x")
        run = self.ivrel(box, extra_env={"XDG_CONFIG_HOME": blocker})
        run.wait_window()
        self.assertEqual(run.close_and_wait(), 0, run.describe())
        self.assertIn("cannot write the settings file", run.stderr())
        self.assertTrue(run.stderr().endswith("\n"))


if __name__ == "__main__":
    gui.main()
