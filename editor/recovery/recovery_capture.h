// What the main loop takes from the level for a recovery copy, and how the
// worker turns that into the copy's bytes.
//
// capture_level runs on the main thread and only copies: the cells (one copy
// of the records, as an undo snapshot makes), the groups, and a shared
// reference to floating content. encode_capture runs on the worker thread:
// it writes the floating content into the captured cells, as a Save does
// before writing, and encodes the level in the layout its Save would use.
#pragma once

#include <string>
#include <vector>

#include "editor/mapfile/file_bytes.h"
#include "editor/mapfile/mapfile.h"
#include "editor/model/records.h"
#include "editor/model/tile_grid.h"
#include "editor/recovery/recovery_info.h"
#include "editor/selection/shared_tile_grid.h"

class Iv_Leveleditor;

struct RecoveryCapture {
  TileGrid tiles;
  std::vector<Group> groups;
  // Floating content still to be written into `tiles` (see floating_anchor.h).
  bool floating = false;
  // Shares the editor's clipboard (copy on write: while shared, the editor's
  // next write to it makes its own copy). Set and dropped on the main thread.
  SharedTileGrid floating_content;
  int float_x = 0, float_y = 0;     // cell of its top-left corner
  int current_layer = 0;
  bool all_layers = false;
  bool one_solids_layer = true;
  int type3_layers = 0;             // General::startLayers
  TileNumbering numbering;
  RecoveryInfo info;                // `written` and `copy` are left for the writer
};

// Copies what a recovery copy needs from `editor` and the process-wide
// settings into `into`, reusing its storage. Main thread only.
void capture_level(const Iv_Leveleditor& editor, RecoveryCapture& into);

// Anchors the floating content into `capture.tiles` (once: the capture no
// longer floats afterwards) and encodes the level into `out` in the layout of
// its level type. When that type cannot store the level, the other layouts
// are tried (1, 4, 2, 3) so that the work is still kept; `capture.info.layout`
// says which one was used. False, with the first type's reason in `error`,
// when no layout can store it.
bool encode_capture(RecoveryCapture& capture, FileBytes& out, std::string& error);
