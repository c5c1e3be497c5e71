// The one-line status text under the level view.
#pragma once

#include <string>
#include <vector>

#include "editor/model/records.h"

// Everything the status text is made from.
struct StatusState {
  bool recording = false;
  int tool = 0;                      // a ToolId; others show as "?"
  bool floating = false, marquee_active = false;
  bool shift = false, ctrl = false, alt = false;  // either key of the pair; Alt or AltGr
  int columns = 0, rows = 0;         // level size in cells
  int scale = 1;                     // General::scale
  int level_x = -1, level_y = -1;    // levelX, levelY (view_state.h)
  int mouse_x = -1, mouse_y = -1;    // mouse_x, mouse_y (view_state.h)
  int tile_x = 0, tile_y = 0;        // top-left of the tile selector's block
  bool sheet_loaded = false;         // a tile sheet is loaded
  int tiles_per_row = 0;             // of sheet 0
  int marquee_x1 = 0, marquee_y1 = 0, marquee_x2 = 0, marquee_y2 = 0;  // corners, inclusive
  const std::vector<Group>* groups = nullptr;
};

// "Tool: Pencil     Size: 20x20     Level: ...", with the modifier notes in
// front and the group of the marquee rectangle at the end. Divisions truncate
// toward zero (so -1 / 3 is 0).
std::string status_line_text(const StatusState& s);

// The state of the running program: the editor, the pointer globals, the
// tile selector, sheet 0 and the toolkit's held keys.
StatusState current_status_state();
