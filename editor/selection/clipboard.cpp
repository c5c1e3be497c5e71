// The clipboard and the floating content: copy and cut (one layer or all),
// paste and its placement, anchoring (writing the floating content into the
// level), turning floating content back into a selection, and delete.
//
// Clipboard layout: cells nested like the level; a cell whose level cell was
// not selected holds no record (every record of it carries
// TILE_FLAG_NO_RECORD); otherwise one record (one-layer copy) or one per
// layer, layer 0 first (all-layers copy).
#include <allegro5/keycodes.h>

#include <utility>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/menu_ids.h"
#include "editor/selection/floating_anchor.h"
#include "editor/tools/sheet_geometry.h"

void Iv_Leveleditor::anchor_floating() {
  if (anchor_floating_content(tiles, clipboard, float_x, float_y, current_layer,
                              clipboard_all_layers, one_solids_layer))
    changed = true;
}

void Iv_Leveleditor::anchor_marquee(bool onlyIfFloating) {
  if (onlyIfFloating && !floating) return;
  push_undo(true);
  if (floating) anchor_floating();
  marquee_active = false;
  floating = false;
  moving_float = false;
  // Nothing is shown as selected any more: the bits go too, so that Select
  // All and the structure edits judge by what the user sees.
  clear_selection_bits();
}

void Iv_Leveleditor::marquee_float_to_selection() {
  anchor_marquee(false);  // a snapshot; the floating content written into the level
  marquee_active = true;
  for (int i = 0; i < clipboard.height(); ++i)
    for (int j = 0; j < clipboard.width(); ++j) {
      if (clipboard.layers() == 0 || (clipboard.at(i, j, 0).flags & TILE_FLAG_NO_RECORD)) continue;
      if (tiles.contains(float_y + i, float_x + j)) set_selected_bit(float_x + j, float_y + i);
    }
  // The floating rectangle, unclamped (it may reach past the level).
  marquee_x1 = float_x;
  marquee_y1 = float_y;
  marquee_x2 = float_x + clipboard.width() - 1;
  marquee_y2 = float_y + clipboard.height() - 1;
  sync_selection_menu();
}

void Iv_Leveleditor::erase_selected(bool allLayers) {
  const CellRect rect = clamped_marquee();
  const int first = allLayers ? 0 : current_layer;
  const int last = allLayers ? layers - 1 : current_layer;
  for (int r = rect.y1; r <= rect.y2; ++r)
    for (int c = rect.x1; c <= rect.x2; ++c) {
      if (!tiles.at(r, c, 0).selected()) continue;
      for (int l = first; l <= last; ++l) {
        _Tile& t = tiles.edit(r, c, l);
        clear_tile(t);
        if (!one_solids_layer) t.solid = false;
      }
      if (one_solids_layer) tiles.edit(r, c, 0).solid = false;
      changed = true;
    }
  clear_selection_bits();
}

void Iv_Leveleditor::delete_marquee(bool allLayers, bool pushUndo) {
  if (!marquee_active) return;
  if (pushUndo) push_undo(true);
  erase_selected(allLayers);
}

void Iv_Leveleditor::copy_cut(int key, bool allLayers) {
  const bool was_floating = floating;
  if (floating) marquee_float_to_selection();
  if (!marquee_active) return;

  clipboard_all_layers = allLayers;
  clipboard_full = true;
  enable_menu_item(EDIT_PASTE_ID);
  const CellRect rect = clamped_marquee();
  const int first = allLayers ? 0 : current_layer;
  const int count = allLayers ? layers : 1;
  // A new grid: snapshots keep sharing the one copied before.
  TileGrid copied(rect.width(), rect.height(), count);
  for (int r = rect.y1; r <= rect.y2; ++r)
    for (int c = rect.x1; c <= rect.x2; ++c) {
      const _Tile* cell = tiles.cell(r, c);
      for (int l = 0; l < count; ++l) {
        _Tile& to = copied.edit(r - rect.y1, c - rect.x1, l);
        if (!cell[0].selected()) {
          to.flags = TILE_FLAG_NO_RECORD;
          continue;
        }
        const _Tile& from = cell[first + l];
        to.number = from.number;
        to.sheet = from.sheet;
        to.x = from.x;
        to.y = from.y;
        to.solid = one_solids_layer ? cell[0].solid : from.solid;
        to.flags = 0;
      }
    }
  clipboard = std::move(copied);

  if (key != ALLEGRO_KEY_X) return;  // a copy: no snapshot, the level unchanged
  // With floating content, the snapshot of marquee_float_to_selection covers the cut.
  if (!was_floating) push_undo(true);
  erase_selected(allLayers);
}

void Iv_Leveleditor::paste() {
  if (!clipboard_full) return;
  anchor_marquee(false);  // a snapshot; what floated so far stays in the level

  // Unscrolled since the selection began: over the rectangle's top-left, so
  // a copy pasted at once lies exactly on the copied cells. Otherwise in the
  // middle of the view (possibly left of or above the level).
  const LevelPaneView view = level_pane_view();
  if (view.offset_x == selection_scroll_x && view.offset_y == selection_scroll_y) {
    float_x = std::max(std::min(marquee_x1, marquee_x2), 0);
    float_y = std::max(std::min(marquee_y1, marquee_y2), 0);
  } else {
    const int ts = General::tileSize, s = General::scale;
    const int ox = static_cast<int>(view.offset_x), oy = static_cast<int>(view.offset_y);
    if (ts > 0 && s > 0) {
      float_x = ((ox + view.width / 2 - (ts * clipboard.width() * s) / 2) / ts) / s;
      float_y = ((oy + view.height / 2 - (ts * clipboard.height() * s) / 2) / ts) / s;
    }
  }
  floating = true;
  set_selection_items(true);
  if (tool != TOOL_MAGIC_WAND) tool = TOOL_MARQUEE;
}
