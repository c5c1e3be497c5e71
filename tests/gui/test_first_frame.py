#!/usr/bin/env python3
"""The first frame that reaches the screen is the finished window: laid out
below the menu bar, with every row in place and the status line shown, and
nothing else is drawn in the drawing area on the way.

The start is watched from outside by bench/startup/screen_watch (X damage
events, the screen read after each): every distinct screen is kept, and each
one that shows the program's drawing must equal the settled window (Mesa's
software renderer may round mid-tones one step apart from frame to frame).
The screens are kept in IVREL_GUI_PICTURES/first_frame (default /tmp).
Skipped, saying why, when screen_watch was not built."""
import os
import shutil
import struct
import subprocess
import sys
import zlib

sys.dont_write_bytecode = True
import ivrel_gui as gui

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
PICTURES = os.environ.get("IVREL_GUI_PICTURES", "/tmp")
ROW = (0, 216, 255)          # a combo box row
BLACK = (0, 0, 0)
TOOLBAR_ROW = 51             # pixels from the drawing area's top to the combo rows
WINDOW_W, WINDOW_H = 1280, 800   # the window at the screen's top-left corner, not maximised


class Png:
    """A screen kept by screen_watch --save: every row filtered on its own
    (filter Sub), so single rows can be read."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        at, stream = 8, b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height = struct.unpack(">II", body[:8])
            elif kind == b"IDAT":
                stream += body
            at += 12 + length
        self.raw = zlib.decompress(stream)
        self.stride = self.width * 4 + 1
        self.rows = {}

    def row(self, y):
        if y not in self.rows:
            self.rows[y] = self._decode_row(y)
        return self.rows[y]

    def _decode_row(self, y):
        line = bytearray(self.raw[y * self.stride + 1:(y + 1) * self.stride])
        kind = self.raw[y * self.stride]
        if kind == 1:
            for i in range(4, len(line)):
                line[i] = (line[i] + line[i - 4]) & 255
        elif kind != 0:
            raise ValueError("row %d filtered with %d" % (y, kind))
        return line

    def pixel(self, x, y):
        line = self.row(y)
        return tuple(line[4 * x:4 * x + 3])


def close_enough(a, b):
    return len(a) == len(b) and all(abs(p - q) <= 1 for p, q in zip(a, b))


class FirstFrame(gui.GuiTestCase):

    def test_the_first_frame_drawn_is_the_settled_window(self):
        watcher = os.path.join(os.path.dirname(gui.Paths.ivrel), "screen_watch")
        if not os.access(watcher, os.X_OK):
            self.skipTest("screen_watch was not built (needs libxdamage-dev)")
        box = self.sandbox()
        box.write_config(gui.settings_text(window_x=0, window_y=0, window_w=WINDOW_W,
                                           window_h=WINDOW_H, window_maximized=0))
        level = os.path.join(box.work, "sample.zqm")
        shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), level)
        screens = os.path.join(PICTURES, "first_frame")   # kept, to be looked at
        shutil.rmtree(screens, ignore_errors=True)
        os.makedirs(screens)
        env = box.env(self.xvfb)
        done = subprocess.run([watcher, "--settle", "1500", "--save", screens, "--",
                               gui.Paths.ivrel, "-tiles", SAMPLES, "-load", level],
                              cwd=box.work, env=env, capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        names = sorted(os.listdir(screens))
        self.assertTrue(names, "no screen was seen")
        pictures = [Png(os.path.join(screens, name)) for name in names]
        final = pictures[-1]

        # The settled window: the combo rows 51 pixels below the top of the
        # drawing area (right under the menu bar), the status row's rule
        # near the bottom of the window, its text beside it.
        combo_y = next((y for y in range(WINDOW_H) if final.pixel(2, y) == ROW), None)
        self.assertIsNotNone(combo_y, "no combo row in the settled window")
        top = combo_y - TOOLBAR_ROW
        self.assertGreater(top, 10, "the menu bar took no height")
        rule = [y for y in range(WINDOW_H - 40, WINDOW_H) if final.pixel(WINDOW_W - 20, y) == BLACK]
        self.assertTrue(rule, "no status row at the bottom")

        # Every screen in which the program had drawn (the drawing area is no
        # longer the black it shows before the first frame) is the settled one.
        drawn = [(name, p) for name, p in zip(names, pictures)
                 if p.pixel(WINDOW_W - 20, top + 10) != BLACK]
        self.assertTrue(drawn, "the program's drawing never reached the screen")
        rows = range(top, WINDOW_H, 7)
        for name, picture in drawn:
            for y in rows:
                self.assertTrue(close_enough(picture.row(y)[:4 * WINDOW_W], final.row(y)[:4 * WINDOW_W]),
                                "%s differs from the settled window in row %d (screens kept in %s)"
                                % (name, y, screens))


if __name__ == "__main__":
    gui.main()
