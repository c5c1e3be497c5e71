"""A private X server for one test file."""

import os
import select
import subprocess
import tempfile
import time

from .children import die_with_parent, stop
from .waiting import WINDOW_TIMEOUT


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
                stdout=self._log, stderr=self._log, preexec_fn=die_with_parent)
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
        stop(self.proc)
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

    def run_bytes(self, *argv, timeout=60.0):
        """Runs an X client to completion; its stdout as bytes."""
        done = subprocess.run(list(argv), env=self.env(), capture_output=True, timeout=timeout)
        if done.returncode != 0:
            raise AssertionError("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                         done.stderr.decode(errors="replace")))
        return done.stdout
