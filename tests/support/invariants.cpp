#include "tests/support/invariants.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/menu_ids.h"
#include "tests/support/test_host.h"

void expect_invariants(const Iv_Leveleditor& e) {
  const TileGrid& t = e.tiles;
  // Shape: at least one row, one column and one layer; layers == records per cell.
  EXPECT_GE(t.height(), 1) << "a level keeps at least one row";
  EXPECT_GE(t.width(), 1) << "a level keeps at least one column";
  EXPECT_GE(e.layers, 1);
  EXPECT_EQ(t.layers(), e.layers) << "every cell holds `layers` records";
  EXPECT_EQ(t.records().size(), static_cast<size_t>(t.width()) * t.height() * t.layers());

  // Per-layer, per-row and per-column vectors.
  EXPECT_EQ(e.layer_visible.size(), static_cast<size_t>(e.layers));
  EXPECT_EQ(draw_solids.size(), static_cast<size_t>(e.layers));
  ASSERT_EQ(e.column_selected.size(), static_cast<size_t>(t.width()));
  ASSERT_EQ(e.row_selected.size(), static_cast<size_t>(t.height()));

  // Selection counters match the selection bits of the layer-0 records.
  std::vector<int> per_row(t.height(), 0), per_column(t.width(), 0);
  int total = 0;
  for (int r = 0; r < t.height(); ++r)
    for (int c = 0; c < t.width(); ++c)
      if (t.at(r, c, 0).flags & TILE_FLAG_SELECTED) {
        ++per_row[r];
        ++per_column[c];
        ++total;
      }
  EXPECT_EQ(e.selected_count, total);
  EXPECT_EQ(e.row_selected, per_row);
  EXPECT_EQ(e.column_selected, per_column);
  // Selection marks live on layer 0 only.
  for (int r = 0; r < t.height(); ++r)
    for (int c = 0; c < t.width(); ++c)
      for (int l = 1; l < t.layers(); ++l)
        EXPECT_EQ(t.at(r, c, l).flags & TILE_FLAG_SELECTED, 0)
            << "selection bit on layer " << l << " of cell (" << c << ", " << r << ")";

  EXPECT_GE(e.current_layer, 0);
  EXPECT_LT(e.current_layer, e.layers);

  // Widgets kept in step through the host.
  const test_host::State& host = test_host::state();
  const int cell = General::tileSize * General::scale;
  EXPECT_EQ(host.level_pane_w, t.width() * cell);
  EXPECT_EQ(host.level_pane_h, t.height() * cell);
  EXPECT_EQ(host.layer_items, e.layers);
  EXPECT_EQ(host.layer_selected, e.current_layer);

  // Menu items.
  EXPECT_LE(e.undo_stack.size(), static_cast<size_t>(UNDO_DEPTH));
  EXPECT_LE(e.redo_stack.size(), static_cast<size_t>(UNDO_DEPTH));
  EXPECT_EQ(test_host::menu_enabled(EDIT_UNDO_ID), !e.undo_stack.empty()) << "Undo menu item";
  EXPECT_EQ(test_host::menu_enabled(EDIT_REDO_ID), !e.redo_stack.empty()) << "Redo menu item";
  EXPECT_EQ(test_host::menu_enabled(EDIT_SELECT_ALL_ID),
            e.selected_count != t.width() * t.height())
      << "Select All menu item";
  // The items that act on a selection also act on floating content.
  const bool selection_items = e.selected_count > 0 || e.floating;
  for (int id : {EDIT_COPY_ID, EDIT_COPY_ALL_ID, EDIT_CUT_ID, EDIT_CUT_ALL_ID, EDIT_DELETE_ID,
                 EDIT_DELETE_ALL_ID, EDIT_SELECT_NONE_ID})
    EXPECT_EQ(test_host::menu_enabled(id), selection_items) << "selection menu item " << id;
}
