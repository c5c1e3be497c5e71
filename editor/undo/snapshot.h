// One undo/redo entry: the ten components of the level state, in the order in
// which they are captured and restored.
#pragma once

#include <vector>

#include "editor/model/records.h"
#include "editor/model/tile_grid.h"

// Each side (undo, redo) keeps at most this many snapshots; a push beyond it
// drops the oldest.
constexpr int UNDO_DEPTH = 32;

struct Snapshot {
  TileGrid tiles;                    // 1. cells; the layer count is tiles.layers()
  std::vector<Group> groups;         // 2.
  Marquee marquee;                   // 3. marquee, clipboard, floating, saved selection
  std::vector<bool> draw_solids;     // 4. the global draw_solids
  std::vector<bool> layer_visible;   // 5.
  bool changed = false;              // 6.
  int current_layer = 0;             // 7.
  int selected_count = 0;            // 8.
  std::vector<int> column_selected;  // 9.
  std::vector<int> row_selected;     // 10.

  bool operator==(const Snapshot& o) const {
    return tiles == o.tiles && groups == o.groups && marquee == o.marquee &&
           draw_solids == o.draw_solids && layer_visible == o.layer_visible &&
           changed == o.changed && current_layer == o.current_layer &&
           selected_count == o.selected_count && column_selected == o.column_selected &&
           row_selected == o.row_selected;
  }
  bool operator!=(const Snapshot& o) const { return !(*this == o); }

  // Bytes held by the snapshot's containers (records, groups, flags, counters).
  size_t bytes() const;
};
