"""Input as a person gives it: keys pressed with the pointer over the
window (there is no window manager, so keys go to the window under the
pointer), clicks on the native menu bar, answers to native message boxes."""

import time

from .waiting import wait_until
from .xquery import window_geometry, window_name

DIALOG_TIMEOUT = 60.0   # a native box or chooser to appear

# Where the menu captions and items sit, in pixels from the window's top-left
# corner, with the default GTK 3 theme and the fonts the tests install. An
# item is clicked after its menu has been opened by clicking its caption.
MENU_CAPTIONS = {"File": (18, 12), "Edit": (58, 12), "Layer": (105, 12), "Scale": (156, 12),
                 "Group": (210, 12), "Help": (260, 12)}
MENU_ROW = 25           # height of one menu row
MENU_SEPARATOR = 1      # a separator adds about one pixel to the rows below it
_FILE = ["New", "Open", "Open Recent", "Save", "Save As", None, "Reload Tiles", "Load Tiles",
         "Set Tile Size", None, "Exit"]
_EDIT = ["Undo", "Redo", None, "Copy", "Copy (all layers)", "Cut", "Cut (all layers)", "Delete",
         "Delete (all layers)", "Paste", None, "Select All", "Select None", "Invert Selection"]
_LAYER = ["Insert Layer Before", "Insert Layer After", "Delete Layer"]
MENU_ORDER = {  # every item of every menu, in menu order (None = separator)
    "File": _FILE, "Edit": _EDIT, "Layer": _LAYER,
    "Scale": ["%dx" % n for n in range(1, 11)], "Group": [str(n) for n in range(1, 33)],
    "Help": ["Quick Reference"],
}
MENU_POPUP_X = {"File": 0, "Edit": 39, "Layer": 80, "Scale": 132, "Group": 183, "Help": 238}
MENU_POPUP_Y = 25       # the pop-ups open right below the menu bar


def _item_offsets():
    offsets = {}
    for menu, items in MENU_ORDER.items():
        y = MENU_POPUP_Y + MENU_ROW // 2
        for item in items:
            if item is None:
                y += MENU_SEPARATOR
                continue
            offsets[(menu, item)] = (MENU_POPUP_X[menu] + 40, y)
            y += MENU_ROW
    return offsets


MENU_ITEMS = _item_offsets()
# The Open Recent submenu opens beside its row: entry i at this offset plus i rows.
RECENT_SUBMENU_FIRST = (360, MENU_ITEMS[("File", "Open Recent")][1])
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


def open_recent_submenu(xvfb, window):
    """Opens File > Open Recent and leaves the pointer on its row (resting on
    the row opens the submenu; a click there would close it again)."""
    x, y = _at(xvfb, window, MENU_CAPTIONS["File"])
    xvfb.run("xdotool", "mousemove", str(x), str(y), "click", "1")
    time.sleep(MENU_SETTLE)
    x, y = _at(xvfb, window, MENU_ITEMS[("File", "Open Recent")])
    xvfb.run("xdotool", "mousemove", str(x), str(y))
    time.sleep(MENU_SETTLE)


def choose_recent(xvfb, window, index):
    """Clicks entry `index` of File > Open Recent."""
    open_recent_submenu(xvfb, window)
    # Along the row first, so the submenu stays open on the way.
    x, y = _at(xvfb, window, (RECENT_SUBMENU_FIRST[0], RECENT_SUBMENU_FIRST[1]))
    xvfb.run("xdotool", "mousemove", str(x), str(y))
    time.sleep(MENU_SETTLE)
    x, y = _at(xvfb, window, (RECENT_SUBMENU_FIRST[0], RECENT_SUBMENU_FIRST[1] + index * MENU_ROW))
    xvfb.run("xdotool", "mousemove", str(x), str(y), "click", "1")
    time.sleep(MENU_SETTLE)


def close_menus(xvfb):
    """Escape until no pop-up is left (a click on a disabled item keeps its menu open)."""
    xvfb.run("xdotool", "key", "Escape", "Escape", "Escape")
    time.sleep(MENU_SETTLE)


def wait_dialog(run, title):
    """Waits for a visible window of the program whose title is `title`; a
    timeout names the windows the program shows instead."""
    try:
        return wait_until(lambda: (run.visible_windows("^%s$" % title) or [None])[0],
                          DIALOG_TIMEOUT, "the %r box" % title)
    except AssertionError as timeout:
        shown = []
        for window in run.visible_windows():
            try:
                shown.append(window_name(run.xvfb, window))
            except AssertionError:  # gone meanwhile
                pass
        raise AssertionError("%s; the program shows %s" % (timeout, shown)) from None


def answer(xvfb, dialog, yes):
    """Answers a Yes/No box: Return takes its focused button (No), Tab then
    Return takes Yes. The pointer rests over the box while keys are sent."""
    time.sleep(DIALOG_SETTLE)
    x, y, w, h = window_geometry(xvfb, dialog)
    xvfb.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 4))
    keys = ["Tab", "Return"] if yes else ["Return"]
    xvfb.run("xdotool", "key", "--delay", "120", *keys)


def type_path_in_chooser(xvfb, chooser, path, attempts=6):
    """Answers a GTK file chooser with `path`: Ctrl+L opens its location field,
    the path is typed slowly over whatever the field held, Return accepts.
    A chooser takes longer than a box to be ready for keys, and on a loaded
    machine a typed key can be lost (seen: "/tmp/ivrel-gui-…" arriving as
    "/tp/ivrel-gui-…", a folder that does not exist, so the chooser stays), so a
    chooser still shown is answered again; one never answered fails here."""
    for _ in range(attempts):
        time.sleep(2 * DIALOG_SETTLE)
        x, y, w, h = window_geometry(xvfb, chooser)
        xvfb.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 2))
        xvfb.run("xdotool", "key", "ctrl+l")
        time.sleep(DIALOG_SETTLE)
        xvfb.run("xdotool", "key", "ctrl+a")
        xvfb.run("xdotool", "type", "--delay", "30", path)
        time.sleep(DIALOG_SETTLE)  # completion settles before Return
        xvfb.run("xdotool", "key", "Return")
        deadline = time.monotonic() + 10.0
        while time.monotonic() < deadline:
            state = xvfb.run("xwininfo", "-id", str(chooser), check=False)
            if "IsViewable" not in state:
                return
            time.sleep(0.2)
    raise AssertionError("the file chooser did not take %s in %d attempts" % (path, attempts))


def cancel(xvfb, dialog):
    """Escape with the pointer over a box or chooser: closes it without a choice."""
    time.sleep(DIALOG_SETTLE)
    x, y, w, h = window_geometry(xvfb, dialog)
    xvfb.run("xdotool", "mousemove", str(x + w // 2), str(y + h // 4))
    xvfb.run("xdotool", "key", "Escape")


def dismiss(xvfb, dialog):
    """Closes a box that only informs (its one button has the focus)."""
    answer(xvfb, dialog, yes=False)
