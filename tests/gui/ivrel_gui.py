"""End-to-end harness: runs the real ivrel binary on a private Xvfb server.

Sections:
  1. Waiting          wait_until: poll a condition with a generous timeout
  2. Xvfb             one X server on a free display number, stopped on exit
  3. Fixtures         PNG tile sheets made here, the working directory, font
  4. Sandbox          private HOME, XDG_CONFIG_HOME and working directory
  5. Running ivrel    IvrelProcess: start, find the window, close, wait, kill
  6. X queries        window name and geometry through xdotool / xwininfo
  7. Settings file    writing test settings, reading what the program wrote
  8. Test entry       main(): takes --ivrel / --wm-close, runs unittest

Running: ctest --test-dir BUILD -L gui, or one file by hand:
  python3 -B tests/gui/test_first_start.py --ivrel BUILD/bin/ivrel \
      --wm-close BUILD/bin/wm_close [-k NAME]
A new test file test_*.py is picked up by tests/gui/CMakeLists.txt; it
subclasses GuiTestCase and ends with gui.main().

Every wait is for a condition (window mapped, process gone, file written)
with a timeout sized for a loaded 2-core machine; nothing relies on a sleep
alone. Every process started here is ended here, also when a test fails or
the test runner is killed (the children die with us, see _die_with_parent).
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

# Generous: the machine is shared by several builds at once.
WINDOW_TIMEOUT = 90.0   # start-up until the main window is mapped
EXIT_TIMEOUT = 60.0     # close request until the process is gone
POLL_INTERVAL = 0.1

# Printed on stderr by ivrel (under IVREL_STARTUP_PROBE=1) and by the bare
# benchmark window right after the first frame is on screen.
FIRST_FRAME = "ivrel: first frame"

FONT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CONFIG_KEYS = ["window_x", "window_y", "window_w", "window_h",
               "window_maximized", "tile_size", "last_scale", "tile_path"]


class Paths:
    """Programs under test; filled in by main() from the command line."""
    ivrel = None      # the editor binary
    wm_close = None   # the WM_DELETE_WINDOW helper (wm_close.c)


# ---------------------------------------------------------------- 1. Waiting

def wait_until(condition, timeout, what):
    """Polls condition() until it returns something truthy and returns that.

    Raises AssertionError naming `what` when `timeout` seconds pass first.
    """
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise AssertionError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(POLL_INTERVAL)


def wait_for_value(fetch, expected, timeout, what):
    """Polls fetch() until it returns `expected`; on timeout the failure
    names the last value seen."""
    seen = [None]

    def matches():
        seen[0] = fetch()
        return seen[0] == expected
    try:
        wait_until(matches, timeout, what)
    except AssertionError as e:
        raise AssertionError("%s (expected %r, last seen %r)" % (e, expected, seen[0])) from None


# ------------------------------------------------------------------ 2. Xvfb

def _die_with_parent():
    """preexec_fn: the child gets SIGTERM when the test process dies, so that
    no Xvfb or ivrel outlives a test runner that was killed on a timeout."""
    PR_SET_PDEATHSIG = 1
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
    except OSError:
        pass


def _stop(proc, grace=10.0):
    """Ends a child politely, then by force; never raises."""
    if proc is None or proc.poll() is not None:
        return
    try:
        proc.terminate()
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    except OSError:
        pass


class Xvfb:
    """A private X server, 1920x1080x24, with no window manager.

    The display number is chosen by Xvfb itself (-displayfd), so concurrent
    tests never race for the same number. Use as a context manager.
    """

    def __init__(self, screen="1920x1080x24"):
        self.screen = screen
        self.proc = None
        self.display = None   # ":N" once started
        self._log = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        read_fd, write_fd = os.pipe()
        self._log = tempfile.TemporaryFile()
        try:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,), stdin=subprocess.DEVNULL,
                stdout=self._log, stderr=self._log, preexec_fn=_die_with_parent)
        finally:
            os.close(write_fd)
        # Xvfb writes the display number once it accepts connections.
        text = b""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        try:
            while not text.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_fd], [], [], max(left, 0))
                chunk = os.read(read_fd, 64) if ready else b""
                if not chunk:
                    break
                text += chunk
        finally:
            os.close(read_fd)
        if not text.strip().isdigit():
            self.stop()
            raise RuntimeError("Xvfb did not start: %s" % self._log_text())
        self.display = ":" + text.strip().decode()

    def stop(self):
        _stop(self.proc)
        self.proc = None

    def _log_text(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def env(self):
        """Environment for an X client of this server."""
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
        env["GSETTINGS_BACKEND"] = "memory"   # no dconf warnings
        env["NO_AT_BRIDGE"] = "1"             # no accessibility bus
        return env

    def run(self, *argv, check=True, timeout=60.0):
        """Runs an X client (xdotool, xwininfo, ...) to completion; stdout."""
        done = subprocess.run(list(argv), env=self.env(), capture_output=True,
                              text=True, timeout=timeout)
        if check and done.returncode != 0:
            raise AssertionError("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                         done.stderr.strip()))
        return done.stdout


# -------------------------------------------------------------- 3. Fixtures

def write_png(path, width, height, pixel):
    """Writes an 8-bit RGB PNG; pixel(x, y) returns an (r, g, b) tuple."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter type: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def write_tile_sheet(path, tile=16, columns=4, rows=4):
    """A sheet of columns x rows tiles of `tile` pixels, each a different
    colour with a darker border, so tiles are told apart on screen."""
    def pixel(x, y):
        index = (y // tile) * columns + x // tile
        base = ((index * 67) % 200 + 40, (index * 131) % 200 + 40, (index * 29) % 200 + 40)
        if x % tile in (0, tile - 1) or y % tile in (0, tile - 1):
            return tuple(c // 2 for c in base)
        return base
    write_png(path, tile * columns, tile * rows, pixel)


# --------------------------------------------------------------- 4. Sandbox

class Sandbox:
    """A fresh user for one run: HOME, XDG_CONFIG_HOME and a working
    directory holding font.ttf and tiles0.png. Removed on exit."""

    def __init__(self, font=True, tiles=True):
        self.root = tempfile.mkdtemp(prefix="ivrel-gui-")
        self.home = os.path.join(self.root, "home")
        self.config_home = os.path.join(self.root, "config")
        self.work = os.path.join(self.root, "work")
        for d in (self.home, self.config_home, self.work):
            os.mkdir(d)
        if font:
            shutil.copyfile(FONT_SOURCE, os.path.join(self.work, "font.ttf"))
        if tiles:
            write_tile_sheet(os.path.join(self.work, "tiles0.png"))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.root, ignore_errors=True)

    @property
    def settings_dir(self):
        return os.path.join(self.config_home, "Brackwyn", "Ivrel")

    @property
    def config_file(self):
        return os.path.join(self.settings_dir, "config.txt")

    def write_config(self, content):
        """Puts a settings file in place (str or bytes, written as is)."""
        os.makedirs(self.settings_dir, exist_ok=True)
        data = content.encode() if isinstance(content, str) else content
        with open(self.config_file, "wb") as f:
            f.write(data)

    def read_config(self):
        """The settings file's bytes, or None when there is none."""
        try:
            with open(self.config_file, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def make_dir(self, name, sheets=1, tile=16):
        """A directory below the sandbox holding `sheets` tile sheets."""
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        for i in range(sheets):
            write_tile_sheet(os.path.join(path, "tiles%d.png" % i), tile=tile)
        return path

    def env(self, xvfb):
        env = xvfb.env()
        env["HOME"] = self.home
        env["XDG_CONFIG_HOME"] = self.config_home
        return env


# ---------------------------------------------------------- 5. Running ivrel

class IvrelProcess:
    """One run of the program under test in a sandbox on an Xvfb server.

    Standard output and error go to files (a full pipe could stall the
    program). The process is always ended when the context is left.
    """

    def __init__(self, xvfb, sandbox, args=(), binary=None, extra_env=None):
        self.xvfb = xvfb
        self.sandbox = sandbox
        self.argv = [binary or Paths.ivrel] + list(args)
        self.env = sandbox.env(xvfb)
        self.env["IVREL_STARTUP_PROBE"] = "1"
        self.env.update(extra_env or {})
        self.proc = None
        self.window = None   # X id of the top-level window, once found
        self._stdout = os.path.join(sandbox.root, "stdout.txt")
        self._stderr = os.path.join(sandbox.root, "stderr.txt")

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        _stop(self.proc)

    def start(self):
        with open(self._stdout, "wb") as out, open(self._stderr, "wb") as err:
            self.proc = subprocess.Popen(self.argv, cwd=self.sandbox.work, env=self.env,
                                         stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                         preexec_fn=_die_with_parent)
        return self

    @property
    def pid(self):
        return self.proc.pid

    def stderr(self):
        with open(self._stderr, "rb") as f:
            return f.read().decode(errors="replace")

    def describe(self):
        """Command line, status and stderr, for failure messages."""
        status = self.proc.poll()
        if status is not None and status < 0:
            status = "%d, killed by %s" % (status, signal.Signals(-status).name)
        return "%s (status %s)\n--- stderr ---\n%s" % (
            " ".join(self.argv), status, self.stderr()[-4000:])

    def visible_windows(self, name=None):
        """Mapped windows of this process (optionally whose title matches the
        regular expression `name`), as X ids."""
        argv = ["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)]
        if name is not None:
            argv += ["--name", name]
        # xdotool exits 1 when nothing matches.
        out = self.xvfb.run(*argv, check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, name="^Ivrel", timeout=WINDOW_TIMEOUT):
        """Waits until the main window is mapped and the first frame has been
        shown (the program's "ivrel: first frame" line on stderr); from then
        on the program takes window events. Returns the window's X id.

        Fails at once, with the program's stderr, if the process ends first.
        """
        def ready():
            if self.proc.poll() is not None:
                raise AssertionError("program ended before its window appeared: "
                                     + self.describe())
            if FIRST_FRAME not in self.stderr():
                return None
            windows = [w for w in self.visible_windows(name) if is_top_level(self.xvfb, w)]
            return windows[0] if windows else None
        self.window = wait_until(ready, timeout, "the window of " + " ".join(self.argv))
        return self.window

    def request_close(self, window=None):
        """The window manager's close button: WM_DELETE_WINDOW to the window."""
        window = window or self.window
        done = subprocess.run([Paths.wm_close, str(window)], env=self.xvfb.env(),
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError("wm_close %s failed: %s" % (window, done.stderr.strip()))

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        """Waits for the process to end; returns its status (negative = the
        signal that killed it). On timeout the process is killed and the
        test fails."""
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            _stop(self.proc)
            raise AssertionError("program still running %.0f s after the close request: %s"
                                 % (timeout, self.describe()))

    def close_and_wait(self, timeout=EXIT_TIMEOUT):
        """One close request, as one click on the close button; returns the
        exit status. (Exactly one: a program that ignored the first request
        must not be rescued by a second.)"""
        self.request_close()
        return self.wait_exit(timeout)


# ------------------------------------------------------------ 6. X queries

_GEOMETRY = re.compile(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)")


def is_top_level(xvfb, window):
    """True for a child of the root window (not one of its inner windows)."""
    out = xvfb.run("xwininfo", "-children", "-id", str(window), check=False)
    root = re.search(r"Root window id: (0x[0-9a-f]+)", out)
    parent = re.search(r"Parent window id: (0x[0-9a-f]+)", out)
    return bool(root and parent and root.group(1) == parent.group(1))


def window_name(xvfb, window):
    return xvfb.run("xdotool", "getwindowname", str(window)).rstrip("\n")


def window_geometry(xvfb, window):
    """(x, y, width, height) of a window on the screen."""
    out = xvfb.run("xwininfo", "-id", str(window))
    field = lambda label: int(re.search(label + r":\s*(-?\d+)", out).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
            field("Width"), field("Height"))


def client_size(xvfb, window):
    """(width, height) of the area the program draws in: the largest window
    below the top-level one (the GTK window also holds the menu bar)."""
    out = xvfb.run("xwininfo", "-tree", "-id", str(window))
    sizes = [(int(m.group(1)), int(m.group(2)))
             for line in out.splitlines()[1:] if line.lstrip().startswith("0x")
             for m in [_GEOMETRY.search(line)] if m]
    if not sizes:
        return None
    return max(sizes, key=lambda s: s[0] * s[1])


# --------------------------------------------------------- 7. Settings file

def parse_config(data):
    """Splits a settings file written by the program into (key, value)
    pairs, in file order. Fails unless every line ends with a line feed and
    holds a "="."""
    text = data.decode("utf-8", errors="surrogateescape")
    if text and not text.endswith("\n"):
        raise AssertionError("settings file does not end with a line feed: %r" % text[-80:])
    pairs = []
    for line in text.split("\n")[:-1]:
        if "=" not in line:
            raise AssertionError("settings line without '=': %r" % line)
        key, value = line.split("=", 1)
        pairs.append((key, value))
    return pairs


# A settings file of a window at a known place and size, not maximized.
REMEMBERED_WINDOW = {"window_x": 10, "window_y": 20, "window_w": 1000, "window_h": 700,
                     "window_maximized": 0, "tile_size": -1, "last_scale": 3,
                     "tile_path": "."}


def settings_text(recent=(), **values):
    """A settings file as the program writes it: the eight keys in order
    (REMEMBERED_WINDOW, changed by `values`), then recent0=... lines."""
    merged = dict(REMEMBERED_WINDOW, **values)
    lines = ["%s=%s" % (key, merged[key]) for key in CONFIG_KEYS]
    lines += ["recent%d=%s" % (i, path) for i, path in enumerate(recent)]
    return "".join(line + "\n" for line in lines)


def check_config_shape(test, pairs, max_recent=10):
    """Common rules for every settings file the program writes: the eight
    keys in order, integers where numbers belong, then recent0.. recentN-1."""
    test.assertEqual([k for k, _ in pairs[:8]], CONFIG_KEYS, pairs)
    for key, value in pairs[:7]:
        test.assertRegex(value, r"^-?\d+$", "%s is not an integer" % key)
    recent_keys = [k for k, _ in pairs[8:]]
    test.assertLessEqual(len(recent_keys), max_recent, recent_keys)
    test.assertEqual(recent_keys, ["recent%d" % i for i in range(len(recent_keys))])


# ------------------------------------------------------------ 8. Test entry

class GuiTestCase(unittest.TestCase):
    """Base for end-to-end tests: one Xvfb server for all tests of a class,
    one fresh sandbox per program run."""

    xvfb = None

    @classmethod
    def setUpClass(cls):
        cls.xvfb = Xvfb()
        cls.xvfb.start()

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.stop()

    def sandbox(self, **kwargs):
        box = Sandbox(**kwargs)
        self.addCleanup(box.__exit__, None, None, None)
        return box

    def ivrel(self, sandbox, args=(), **kwargs):
        """Starts ivrel; it is ended when the test finishes, whatever happens."""
        run = IvrelProcess(self.xvfb, sandbox, args, **kwargs)
        run.start()
        self.addCleanup(_stop, run.proc)
        return run

    def start_and_close(self, sandbox, args=(), **kwargs):
        """A whole session: start, wait for the window, close it, and check
        the program ended with status 0. Returns the finished run."""
        run = self.ivrel(sandbox, args, **kwargs)
        run.wait_window()
        status = run.close_and_wait()
        self.assertEqual(status, 0, "exit after close: " + run.describe())
        return run


def main():
    """Entry point of every test file:
    test_x.py --ivrel PATH --wm-close PATH [unittest arguments]"""
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--ivrel", required=True)
    parser.add_argument("--wm-close", required=True)
    args, rest = parser.parse_known_args()
    Paths.ivrel = os.path.abspath(args.ivrel)
    Paths.wm_close = os.path.abspath(args.wm_close)
    # A runner that gives up on us sends SIGTERM: unwind so cleanups run.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
