"""End-to-end harness: runs the real ivrel binary on a private Xvfb server.

Modules:
  waiting     wait_until / wait_for_value: poll a condition with a timeout
  children    the lifetime of the processes started here
  xvfb        one X server on a free display number, stopped on exit
  fixtures    PNG tile sheets made here; Sandbox: HOME, XDG_CONFIG_HOME, cwd
  program     IvrelProcess: start, find the window, close, wait, kill
  xquery      window name and geometry through xdotool / xwininfo
  screens     pictures of the screen and of single windows (xwd), as PNG
  person      keys, menu clicks and answers to native boxes, as a person gives them
  settings    writing test settings, reading what the program wrote
  menu_helpers  MenuTestMixin: sample map copies, pop-up windows, kept menu pictures
  testcase    GuiTestCase and main(): takes --ivrel / --wm-close, runs unittest

Running: ctest --test-dir BUILD -L gui, or one file by hand:
  python3 -B tests/gui/test_first_start.py --ivrel BUILD/bin/ivrel \
      --wm-close BUILD/bin/wm_close [-k NAME]
A new test file test_*.py is picked up by tests/gui/CMakeLists.txt; it
subclasses GuiTestCase and ends with gui.main().

Every wait is for a condition (window mapped, process gone, file written)
with a timeout sized for a loaded 2-core machine; nothing relies on a sleep
alone. Every process started here is ended here, also when a test fails or
the test runner is killed (the children die with us, see children.py).
"""

from .fixtures import FONT_SOURCE, Sandbox, write_png, write_tile_sheet
from .person import (MENU_ITEMS, MENU_ORDER, MENU_ROW, answer, cancel, choose_menu_item,
                     choose_recent, close_menus, dismiss, open_recent_submenu, press,
                     type_path_in_chooser, wait_dialog)
from .program import FIRST_FRAME, IvrelProcess, Paths
from .screens import save_screen, save_window, screen_pixel_reader
from .settings import (CONFIG_KEYS, REMEMBERED_WINDOW, check_config_shape, parse_config,
                       settings_text)
from .testcase import GuiTestCase, main
from .waiting import EXIT_TIMEOUT, WINDOW_TIMEOUT, wait_for_value, wait_until
from .xquery import is_top_level, window_geometry, window_name
from .xvfb import Xvfb
