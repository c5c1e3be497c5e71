#!/usr/bin/env python3
"""Start-up survives damaged settings, stray options and a missing font."""
import random
import sys

sys.dont_write_bytecode = True
import ivrel_gui as gui

# Window lines that make the remembered size count (a maximized window
# ignores the remembered size).
NOT_MAXIMIZED = "window_maximized=0\n"


def _recent_galore():
    """Thousands of recent lines: unordered, repeated, negative and huge
    numbers, empty, long and odd paths."""
    rng = random.Random(5)
    lines = []
    for i in range(3000):
        number = rng.choice([i, -i, rng.randrange(10**12), 0, 2**31, 2**63])
        path = rng.choice(["/maps/level%d.zqm" % (i % 40), "", "/" + "p" * 300 + ".zqm",
                           "relative/x.zqm", "/with=equals/and spaces.zqm", "\u00e9t\u00e9.zqm"])
        lines.append("recent%d=%s\n" % (number, path))
    lines.append("recent=/no/number.zqm\nrecentx=/not/a/number.zqm\n")
    return "".join(lines).encode()


# (case, settings file bytes). Each must still give a window that closes
# with status 0 and a well-formed settings file.
BAD_SETTINGS = [
    ("random bytes", random.Random(1).randbytes(4096)),
    ("random bytes cut into lines",
     b"\n".join(random.Random(2).randbytes(40) for _ in range(200))),
    ("lines without '='", b"window_w\nlast_scale\n\n\nrecent0\ngarbage line\n"),
    ("only '='", b"=\n==\n=window_w=3\n"),
    ("a 10,000-character line", b"x" * 10000 + b"\n"),
    ("a 10,000-character value", b"tile_path=" + b"d" * 10000 + b"\n"),
    ("a 10,000-character number", b"window_w=" + b"9" * 10000 + b"\n" + NOT_MAXIMIZED.encode()),
    ("negative window size", (NOT_MAXIMIZED + "window_w=-5\nwindow_h=-5\n").encode()),
    ("zero window size", (NOT_MAXIMIZED + "window_w=0\nwindow_h=0\n").encode()),
    ("huge window size", (NOT_MAXIMIZED + "window_w=99999\nwindow_h=99999\n").encode()),
    ("far-away window position",
     (NOT_MAXIMIZED + "window_x=-100000\nwindow_y=2000000000\n").encode()),
    ("huge scale", b"last_scale=99999\n"),
    ("zero scale", b"last_scale=0\n"),
    ("negative scale", b"last_scale=-3\n"),
    ("huge tile size", b"tile_size=100000\n"),
    ("tile path that is a file", b"tile_path=/etc/passwd\n"),
    ("numbers with trailing text", b"window_w= 1100px\nlast_scale=4x\nwindow_maximized=yes\n"),
    ("carriage returns", b"window_x=5\r\nlast_scale=2\r\ntile_path=.\r\n"),
    ("NUL bytes inside lines", b"last_scale=\x005\ntile_path=.\x00/x\nrecent0=\x00\n"),
    ("recent lines galore", _recent_galore()),
]

# Arguments that are no option, or options missing their value. (A word
# standing last would name a map to open: these words have company.)
STRAY_ARGUMENTS = [
    ["-bogus"],
    ["-bogus", "-also-bogus", "value", "more"],
    ["-tiles"],
    ["-tile_size"],
    ["-load"],
    ["-tile_size", "abc"],
    ["-tile_size", "-4"],
    ["-"],
    ["--"],
]


class BadInput(gui.GuiTestCase):

    def test_damaged_settings_file(self):
        for name, content in BAD_SETTINGS:
            with self.subTest(name):
                box = self.sandbox()
                box.write_config(content)
                self.start_and_close(box)
                gui.check_config_shape(self, gui.parse_config(box.read_config() or b""))

    def test_stray_command_line_arguments(self):
        for args in STRAY_ARGUMENTS:
            with self.subTest(" ".join(args)):
                self.start_and_close(self.sandbox(), args)

    def test_missing_font_is_reported_and_never_crashes(self):
        box = self.sandbox(font=False)
        run = self.ivrel(box)

        def settled():
            """'window' once the program runs normally, 'exited' if it ended."""
            if run.proc.poll() is not None:
                return "exited"
            if gui.FIRST_FRAME in run.stderr() and run.visible_windows("^Ivrel"):
                return "window"
            return None
        outcome = gui.wait_until(settled, gui.WINDOW_TIMEOUT, "a start or an exit without font.ttf")
        if outcome == "window":
            run.wait_window()
            status = run.close_and_wait()
        else:
            status = run.proc.returncode
        self.assertGreaterEqual(status, 0, "killed by a signal: " + run.describe())
        if outcome == "window":
            self.assertEqual(status, 0, run.describe())
        self.assertIn("font.ttf", run.stderr())
        font_lines = [line for line in run.stderr().splitlines(keepends=True) if "font" in line]
        self.assertTrue(font_lines and all(line.endswith("\n") for line in font_lines),
                        "every font message is a whole line: %r" % font_lines)


if __name__ == "__main__":
    gui.main()
