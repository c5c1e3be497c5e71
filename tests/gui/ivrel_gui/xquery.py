"""What the X server says about a window (through xdotool and xwininfo)."""

import re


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
