#!/usr/bin/env python3
"""Editing a loaded map as a person does, with the tool bar, the tools' keys
and the mouse: a fill, a magic-wand selection deleted, a copy pasted, dragged
and anchored, an undo and a redo, then Ctrl+S; the saved file, read back
with `ivrel-tool dump`, holds exactly the expected cells.

The picture taken before saving is kept in IVREL_GUI_PICTURES (default: the
system's temporary folder)."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import ivrel_gui as gui
from ivrel_gui.level_view import SETTLE, LevelView
from ivrel_gui.screens import save_screen

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
PICTURES = os.environ.get("IVREL_GUI_PICTURES", tempfile.gettempdir())

FILL_BUTTON = (75, 25)        # the Fill button, from the drawing area's corner

# The test level: 10 columns by 8 rows, 2 layers (layer 1 empty), sheet 0.
# Tiles are (column, row) in the sheet.
COLS, ROWS, LAYERS = 10, 8, 2
GRASS, DIRT, PEBBLES, WATER = (0, 0), (4, 0), (5, 0), (10, 0)
BRICKS = {(1, 5): (0, 2), (2, 5): (1, 2), (1, 6): (2, 2), (2, 6): (3, 2)}
FILLED = [(c, r) for c in range(1, 4) for r in range(1, 4)]   # dirt, filled with pebbles
POND = [(c, r) for c in range(6, 9) for r in range(1, 3)]     # water, wand-selected
PASTE_AT = (6, 5)             # where the copied bricks are dragged and anchored
SOLID = {(7, 1), (1, 5), (7, 6)}


def initial_level():
    """{(column, row): tile} of layer 0 and the set of solid cells."""
    tiles = {(c, r): GRASS for c in range(COLS) for r in range(ROWS)}
    tiles.update({cell: DIRT for cell in FILLED})
    tiles.update({cell: WATER for cell in POND})
    tiles.update(BRICKS)
    return tiles, set(SOLID)


def expected_level():
    """The level after the session's edits."""
    tiles, solid = initial_level()
    tiles.update({cell: PEBBLES for cell in FILLED})
    for cell in POND:               # deleted: no tile, not solid
        tiles[cell] = None
        solid.discard(cell)
    for (c, r), tile in BRICKS.items():  # anchored: tile and solid mark come along
        to = (c - 1 + PASTE_AT[0], r - 5 + PASTE_AT[1])
        tiles[to] = tile
        if (c, r) in SOLID:
            solid.add(to)
        else:
            solid.discard(to)
    return tiles, solid


def type1_map(tiles, solid):
    """A type-1 map file of the level: magic, size, solids, records, no groups."""
    out = bytearray(b"ZQ3!") + struct.pack("<hhB", COLS, ROWS, LAYERS)
    for r in range(ROWS):
        out += bytes(1 if (c, r) in solid else 0 for c in range(COLS))
    for layer in range(LAYERS):
        for r in range(ROWS):
            for c in range(COLS):
                tile = tiles.get((c, r)) if layer == 0 else None
                out += b"\x00" if tile is None else bytes((1, tile[0], tile[1], 0))
    return bytes(out + struct.pack("<h", 0))


def dumped_level(path):
    """The saved map as ivrel-tool reads it: ({(column, row, layer): tile or
    None}, set of solid cells)."""
    tool = os.path.join(os.path.dirname(gui.Paths.ivrel), "ivrel-tool")
    out = subprocess.run([tool, "dump", path, "-tiles", SAMPLES], check=True,
                         capture_output=True, text=True, timeout=60).stdout
    level = json.loads(out)
    assert (level["width"], level["height"], level["layers"]) == (COLS, ROWS, LAYERS), level
    tiles, solid = {}, set()
    for r, row in enumerate(level["cells"]):
        for c, cell in enumerate(row):
            for layer, (number, sheet, is_solid, x, y) in enumerate(cell):
                tiles[(c, r, layer)] = (x, y) if number >= 0 and sheet == 0 else None
                if layer == 0 and is_solid:
                    solid.add((c, r))
    return tiles, solid


class Editing(gui.GuiTestCase):

    def _keys(self, window, *keys):
        gui.press(self.xvfb, window, *keys)
        time.sleep(SETTLE)

    def test_fill_wand_delete_paste_undo_redo_then_save(self):
        box = self.sandbox()
        level = os.path.join(box.work, "level.zqm")
        with open(level, "wb") as f:
            f.write(type1_map(*initial_level()))
        run = self.ivrel(box, ["-tiles", SAMPLES, "-load", level])
        window = run.wait_window()
        view = LevelView(self.xvfb, window)

        # Fill: pebbles from the palette, the Fill button, a click in the dirt.
        view.click(view.tile(*PEBBLES))
        view.click(FILL_BUTTON)
        view.click(view.cell(2, 2))
        # Magic wand (W) on the pond, then Delete.
        self._keys(window, "w")
        view.click(view.cell(7, 1))
        self._keys(window, "Delete")
        # Marquee (Q) over the bricks, copy, paste: the copy floats over them.
        self._keys(window, "q")
        view.drag((1, 5), (2, 6))
        self._keys(window, "ctrl+c", "ctrl+v")
        # Drag the floating bricks to PASTE_AT, then anchor them (Ctrl+D).
        view.drag((1, 5), PASTE_AT)
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-editing-floating.png"))
        self._keys(window, "ctrl+d")
        # Undo the anchoring (the bricks float again), redo it.
        self._keys(window, "ctrl+z", "ctrl+y")
        # A pencil click undone: the level keeps its grass there.
        self._keys(window, "p")
        view.click(view.cell(9, 7))
        self._keys(window, "ctrl+z")
        save_screen(self.xvfb, os.path.join(PICTURES, "ivrel-editing.png"))

        gui.press(self.xvfb, window, "ctrl+s")
        gui.dismiss(self.xvfb, gui.wait_dialog(run, "Saved"))
        tiles, solid = expected_level()
        want = {(c, r, layer): tiles[(c, r)] if layer == 0 else None
                for c in range(COLS) for r in range(ROWS) for layer in range(LAYERS)}
        saved = lambda: dumped_level(level)[0] == want or None
        try:
            gui.wait_until(saved, 30, "the saved level to hold the edited cells")
        finally:
            got, got_solid = dumped_level(level)
            wrong = sorted((k, got.get(k), v) for k, v in want.items() if got.get(k) != v)
            self.assertEqual(wrong, [], "(cell, saved, expected)")
        self.assertEqual(sorted(got_solid), sorted(solid))
        self.assertEqual(run.close_and_wait(), 0, run.describe())


if __name__ == "__main__":
    gui.main()
