#!/usr/bin/env python3
"""Enter saves the whole level as Ivrel-Screenshot-NNNN.png in HOME, the same
picture as ivrel-tool render; a screenshot that cannot be written says so."""
import os
import shutil
import struct
import subprocess
import sys

sys.dont_write_bytecode = True
import ivrel_gui as gui

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
SAMPLE_SIZE = (640, 400)   # 40 x 25 cells of 16 pixels


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Screenshot(gui.GuiTestCase):

    def _start(self, box, extra_env=None):
        level = os.path.join(box.work, "level.zqm")
        shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), level)
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", level], extra_env=extra_env)
        return run, run.wait_window(), level

    def test_enter_writes_numbered_pictures_equal_to_the_render(self):
        box = self.sandbox()
        run, window, level = self._start(box)
        names = [os.path.join(box.home, "Ivrel-Screenshot-%04d.png" % n) for n in (0, 1)]
        for name in names:
            gui.press(self.xvfb, window, "Return")
            gui.dismiss(self.xvfb, gui.wait_dialog(run, "Screenshot Saved"))
            gui.wait_until(lambda: os.path.exists(name), 30, name)
        self.assertEqual(run.close_and_wait(), 0, run.describe())

        rendered = os.path.join(box.root, "render.png")
        tool = os.path.join(os.path.dirname(gui.Paths.ivrel), "ivrel-tool")
        subprocess.run([tool, "render", level, rendered, "-tiles", SAMPLES], check=True,
                       capture_output=True)
        for name in names:
            self.assertEqual(png_size(name), SAMPLE_SIZE, name)
            self.assertEqual(read(name), read(rendered), "%s differs from the render" % name)
        self.assertEqual(sorted(os.listdir(box.home)),
                         ["Ivrel-Screenshot-0000.png", "Ivrel-Screenshot-0001.png"])

    def test_a_screenshot_that_cannot_be_written_is_reported_as_failed(self):
        cases = [  # (name, HOME: a function of the sandbox, or None = unset)
            ("HOME unset", None),
            ("HOME is a file", lambda box: os.path.join(box.root, "home-file")),
        ]
        for label, home in cases:
            with self.subTest(label):
                box = self.sandbox()
                env = {"HOME": None}
                if home:
                    env["HOME"] = home(box)
                    with open(env["HOME"], "w") as f:
                        f.write("x")
                run, window, _ = self._start(box, extra_env=env)
                gui.press(self.xvfb, window, "Return")
                gui.dismiss(self.xvfb, gui.wait_dialog(run, "Screenshot Failed"))
                self.assertEqual(run.visible_windows("^Screenshot Saved$"), [])
                self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
