"""Lifetime of the processes the harness starts (Xvfb, ivrel)."""

import ctypes
import signal
import subprocess


def die_with_parent():
    """preexec_fn: the child gets SIGTERM when the test process dies, so that
    no Xvfb or ivrel outlives a test runner that was killed on a timeout."""
    PR_SET_PDEATHSIG = 1
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
    except OSError:
        pass


def stop(proc, grace=10.0):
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
