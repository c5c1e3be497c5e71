#!/usr/bin/env python3
"""Command-line options that change one run only."""
import os
import sys

sys.dont_write_bytecode = True
import ivrel_gui as gui


def sheets_in(directory):
    """{file name: bytes} of the tile sheets in a directory."""
    if not os.path.isdir(directory):
        return {}
    result = {}
    for name in sorted(os.listdir(directory)):
        with open(os.path.join(directory, name), "rb") as f:
            result[name] = f.read()
    return result


# (case, remembered settings or None for a first run, arguments after the
# tile options). Every case gives -tiles OVERRIDE -tile_size 32 first.
OVERRIDE_CASES = [
    ("over remembered tile settings",
     {"tile_size": 24, "tile_path": "REMEMBERED"}, []),
    ("with no settings file yet", None, []),
    # "other" ends the parsing: a -load after it must not be seen (the file
    # does not exist, so a load would put its name in the title).
    ("an argument without '-' ends the parsing",
     {"tile_size": 24, "tile_path": "REMEMBERED"}, ["other", "-load", "missing.zqm"]),
]


class TileOptionsForOneRun(gui.GuiTestCase):

    def test_tiles_and_tile_size_apply_to_one_run_and_are_not_written_back(self):
        for name, remembered, more_args in OVERRIDE_CASES:
            with self.subTest(name):
                box = self.sandbox()
                remembered_dir = box.make_dir("remembered", sheets=1, tile=24)
                override_dir = box.make_dir("override", sheets=3, tile=32)
                if remembered is not None:
                    values = dict(remembered, tile_path=remembered_dir)
                    box.write_config(gui.settings_text(**values))
                    expected_tiles = [("tile_size", "24"), ("tile_path", remembered_dir)]
                else:
                    expected_tiles = [("tile_size", "-1"), ("tile_path", ".")]
                # Loaded sheets are copied into this folder when it exists:
                # that shows which directory the run used.
                copies = os.path.join(box.settings_dir, "tmptiles")
                os.makedirs(copies)

                run = self.ivrel(box, ["-tiles", override_dir, "-tile_size", "32"] + more_args)
                window = run.wait_window()
                self.assertEqual(gui.window_name(self.xvfb, window), "Ivrel")
                self.assertEqual(run.close_and_wait(), 0, run.describe())

                self.assertEqual(sheets_in(copies), sheets_in(override_dir),
                                 "the run did not load the sheets named by -tiles")
                pairs = gui.parse_config(box.read_config() or b"")
                gui.check_config_shape(self, pairs)
                written = dict(pairs)
                self.assertEqual([(k, written[k]) for k in ("tile_size", "tile_path")],
                                 expected_tiles)


if __name__ == "__main__":
    gui.main()
