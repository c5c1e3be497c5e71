"""Helpers shared by the menu tests: sample map copies, the program's open
pop-up windows, and pictures of them kept when IVREL_GUI_PICTURES is set."""
import os
import shutil

from .screens import save_window
from .xquery import is_top_level

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SAMPLES = os.path.join(REPO, "samples")
PICTURES = os.environ.get("IVREL_GUI_PICTURES")  # keep pictures of open menus here when set


class MenuTestMixin:
    """For GuiTestCase subclasses (uses self.xvfb)."""

    def _maps(self, box, *names):
        """Copies of the sample map in the sandbox's work folder, one per name."""
        paths = []
        for name in names:
            path = os.path.join(box.work, name)
            shutil.copyfile(os.path.join(SAMPLES, "sample.zqm"), path)
            paths.append(path)
        return paths

    def _popups(self, run):
        """Mapped pop-up windows of the program: top-level, but not the main window."""
        return [w for w in run.visible_windows()
                if w != run.window and is_top_level(self.xvfb, w)]

    def _keep_picture(self, run, name):
        if not PICTURES:
            return
        for i, popup in enumerate(self._popups(run)):
            save_window(self.xvfb, popup, os.path.join(PICTURES, "%s-%d.png" % (name, i)))
