"""Input as a person gives it: keys pressed with the pointer over the
window (there is no window manager, so keys go to the window under the
pointer), clicks on the native menu bar, answers to native message boxes."""

import time

from .waiting import wait_until
from .xquery import window_geometry

DIALOG_TIMEOUT = 60.0   # a native box or chooser to appear

# Where the menu captions and items sit, in pixels from the window's top-left
# corner, with the default GTK 3 theme and the fonts the tests install. An
# item is clicked after its menu has been opened by clicking its caption.
MENU_CAPTIONS = {"File": (18, 12), "Edit": (58, 12), "Layer": (105, 12), "Scale": (156, 12)}
MENU_ITEMS = {
    ("File", "Save"): (47, 112),
    ("Layer", "Insert Layer Before"): (172, 37),
    ("Layer", "Insert Layer After"): (165, 62),
    ("Layer", "Delete Layer"): (152, 87),
}
# A menu needs a moment to map its pop-up before the next click lands in it.
MENU_SETTLE = 0.7
# A box is mapped before GTK has given its button the focus; keys sent in
# between are lost. Nothing observable tells when it is ready, so we wait.
DIALOG_SETTLE = 1.0


def _at(xvfb, window, offset):
    x, y, _, _ = window_geometry(xvfb, window)
    return x + offset[0], y + offset[1]


def hover(xvfb, window):
    """Puts the pointer in the middle of the window's drawing area."""
    x, y, w, h = window_geometry(xvfb, window)
    xvfb.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2))


def press(xvfb, window, *keys):
    """Presses each key (xdotool names, "ctrl+8", "KP_0") over the window."""
    hover(xvfb, window)
    for key in keys:
        xvfb.run("xdotool", "key", "--delay", "60", key)


def choose_menu_item(xvfb, window, menu, item):
    """Opens `menu` on the menu bar and clicks `item` in it."""
    for offset in (MENU_CAPTIONS[menu], MENU_ITEMS[(menu, item)]):
        x, y = _at(xvfb, window, offset)
        xvfb.run("xdotool", "mousemove", str(x), str(y), "click", "1")
        time.sleep(MENU_SETTLE)


def wait_dialog(run, title):
    """Waits for a visible window of the program whose title is `title`."""
    return wait_until(lambda: (run.visible_windows("^%s$" % title) or [None])[0],
                      DIALOG_TIMEOUT, "the %r box" % title)


def answer(xvfb, dialog, yes):
    """Answers a Yes/No box: Return takes its focused button (No), Tab then
    Return takes Yes. The pointer rests over the box while keys are sent."""
    time.sleep(DIALOG_SETTLE)
    x, y, w, h = window_geometry(xvfb, dialog)
    xvfb.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 4))
    keys = ["Tab", "Return"] if yes else ["Return"]
    xvfb.run("xdotool", "key", "--delay", "120", *keys)


def dismiss(xvfb, dialog):
    """Closes a box that only informs (its one button has the focus)."""
    answer(xvfb, dialog, yes=False)
