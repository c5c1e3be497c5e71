"""The base class of the GUI tests and the entry point of a test file."""

import argparse
import os
import signal
import sys
import unittest

from .children import stop
from .fixtures import Sandbox
from .program import IvrelProcess, Paths
from .xvfb import Xvfb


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
        self.addCleanup(stop, run.proc)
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
