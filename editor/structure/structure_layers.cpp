// Inserting and deleting layers.
//
// Besides the cells, a layer edit keeps in step: an all-layers clipboard, the
// per-layer flags (layer_visible, draw_solids), the current layer, the layer
// combo box and the layer menu items. Selection and fill marks always stay on
// the layer-0 record of each cell.
#include <cstdio>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/structure/structure_refusal.h"

namespace {
int insertion_point(int at, int count) { return (at < 0 || at > count) ? count : at; }

// Inserts a blank record at `at` into every clipboard cell; a cell that holds
// no record keeps holding none (its new record carries the marker too).
void insert_clipboard_layer(TileGrid& clipboard, int at) {
  const int layer = insertion_point(at, clipboard.layers());
  clipboard.insert_layer(layer);
  if (clipboard.layers() < 2) return;
  const int other = layer == 0 ? 1 : 0;
  for (int r = 0; r < clipboard.height(); ++r)
    for (int c = 0; c < clipboard.width(); ++c)
      if (clipboard.at(r, c, other).flags & TILE_FLAG_NO_RECORD)
        clipboard.edit(r, c, layer).flags |= TILE_FLAG_NO_RECORD;
}

void insert_flag(std::vector<bool>& flags, int at) {
  flags.insert(flags.begin() + insertion_point(at, static_cast<int>(flags.size())), true);
}

void erase_flag(std::vector<bool>& flags, int at) {
  if (at >= 0 && at < static_cast<int>(flags.size())) flags.erase(flags.begin() + at);
}
}  // namespace

void Iv_Leveleditor::insertLayer(int at) {
  // A level type with a fixed layer count refuses silently, as its keys do.
  if (!General::can_add_and_delete_layers) return;
  if (tiles.layers() >= MAX_LEVEL_LAYERS) {
    char text[96];
    std::snprintf(text, sizeof text, "Maps cannot have more than %d layers!", MAX_LEVEL_LAYERS);
    show_structure_refusal(text);
    return;
  }
  push_undo(true);
  const int layer = insertion_point(at, tiles.layers());

  if (clipboard_full && clipboard_all_layers) insert_clipboard_layer(clipboard.write(), at);
  tiles.insert_layer(layer);
  if (layer == 0) {
    // The marks of the former layer 0 (now 1) move to the new layer 0; its
    // solid flag stays with it.
    for (int r = 0; r < height(); ++r)
      for (int c = 0; c < width(); ++c) {
        _Tile& former = tiles.edit(r, c, 1);
        tiles.edit(r, c, 0).flags = former.flags;
        former.flags = 0;
      }
  }

  insert_flag(layer_visible, layer);
  // Per-layer solid drawing counts only for the per-layer-solidity type; the
  // other types read entry 0 alone, which an append leaves in place.
  if (level_type == LEVEL_TYPE_NAMED_AREA && at != -1)
    insert_flag(::draw_solids, layer);
  else
    ::draw_solids.push_back(true);

  layers = tiles.layers();
  current_layer = layer;
  update_layer_combo();
  update_layer_menu_items();
  changed = true;
}

void Iv_Leveleditor::deleteLayer(int at) {
  if (!General::can_add_and_delete_layers) return;  // as insertLayer
  if (tiles.layers() < 2) {
    show_structure_refusal("Cannot delete the only layer!");
    return;
  }
  if (at < 0 || at >= tiles.layers()) return;
  push_undo(true);

  if (at == 0) {
    // Layer 1 becomes layer 0 and takes over the cell's marks.
    for (int r = 0; r < height(); ++r)
      for (int c = 0; c < width(); ++c) tiles.edit(r, c, 1).flags = tiles.at(r, c, 0).flags;
  }
  if (clipboard_full && clipboard_all_layers && clipboard.layers() > at)
    clipboard.write().erase_layer(at);
  tiles.erase_layer(at);

  erase_flag(layer_visible, at);
  erase_flag(::draw_solids, level_type == LEVEL_TYPE_NAMED_AREA ? at : 1);

  layers = tiles.layers();
  if (current_layer >= layers) current_layer = layers - 1;
  update_layer_combo();
  update_layer_menu_items();
  changed = true;
}

void Iv_Leveleditor::choose_layer(int layer) {
  if (layer >= layers) layer = layers - 1;
  if (layer < 0) layer = 0;
  if (layer != current_layer) moved_cells.clear();
  current_layer = layer;
}
