"""One run of the program under test: start, find its window, close it
as a window manager would, wait for the exit, always clean up."""

import os
import signal
import subprocess
import tempfile

from .children import die_with_parent, stop
from .waiting import EXIT_TIMEOUT, WINDOW_TIMEOUT, wait_until
from .xquery import is_top_level

# Printed on stderr by ivrel (under IVREL_STARTUP_PROBE=1) and by the bare
# benchmark window right after the first frame is on screen.
FIRST_FRAME = "ivrel: first frame"


class Paths:
    """Programs under test; filled in by main() from the command line."""
    ivrel = None      # the editor binary
    wm_close = None   # the WM_DELETE_WINDOW helper (wm_close.c)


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
        for key, value in (extra_env or {}).items():  # None removes the variable
            if value is None:
                self.env.pop(key, None)
            else:
                self.env[key] = value
        self.proc = None
        self.window = None   # X id of the top-level window, once found
        # Per run, so that a second run in the same sandbox keeps the first's.
        output = tempfile.mkdtemp(prefix="run-", dir=sandbox.root)
        self._stdout = os.path.join(output, "stdout.txt")
        self._stderr = os.path.join(output, "stderr.txt")

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        stop(self.proc)

    def start(self):
        with open(self._stdout, "wb") as out, open(self._stderr, "wb") as err:
            self.proc = subprocess.Popen(self.argv, cwd=self.sandbox.work, env=self.env,
                                         stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                         preexec_fn=die_with_parent)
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
        argv = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.pid)]
        if name is not None:
            argv += ["--name", name]
        # --all: pid, visibility and name must all hold (xdotool's default
        # is any one of them). xdotool exits 1 when nothing matches.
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
            stop(self.proc)
            raise AssertionError("program still running %.0f s after the close request: %s"
                                 % (timeout, self.describe()))

    def close_and_wait(self, timeout=EXIT_TIMEOUT):
        """One close request, as one click on the close button; returns the
        exit status. (Exactly one: a program that ignored the first request
        must not be rescued by a second.)"""
        self.request_close()
        return self.wait_exit(timeout)
