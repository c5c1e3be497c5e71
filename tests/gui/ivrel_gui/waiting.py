"""Waiting for conditions: every wait in the GUI tests polls a condition
with a timeout sized for a loaded 2-core machine, never a bare sleep."""

import time

WINDOW_TIMEOUT = 90.0   # start-up until the main window is mapped
EXIT_TIMEOUT = 60.0     # close request until the process is gone
POLL_INTERVAL = 0.1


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
