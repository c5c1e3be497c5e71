// Inserting and deleting rows, columns and layers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/structure/group_adjust.h"
#include "editor/host.h"
#include "editor/menu_ids.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/invariants.h"

namespace {

using Structure = EditorFixture;
using Op = std::function<void(Iv_Leveleditor&)>;

// ---- Limits and refusals ---------------------------------------------------

struct Refusal {
  const char* name;
  int width, height, layers;  // level before the edit
  // The edit to try; an index of -1 appends.
  Op op;
  // Expected body text of the error box.
  const char* text;
};

// Each edit meets a limit: inserting at or above 256 rows, 256 columns or 16 layers, or deleting
// the only row, column or layer.
const Refusal kRefusals[] = {
    {"256 rows", 4, 256, 1, [](Iv_Leveleditor& e) { e.insertRow(0); },
     "Maps cannot be more than 256 rows high!"},
    {"loaded 300 rows", 2, 300, 1, [](Iv_Leveleditor& e) { e.insertRow(-1); },
     "Maps cannot be more than 256 rows high!"},
    {"256 columns", 256, 4, 1, [](Iv_Leveleditor& e) { e.insertColumn(-1); },
     "Maps cannot be more than 256 columns wide!"},
    {"loaded 300 columns", 300, 2, 1, [](Iv_Leveleditor& e) { e.insertColumn(3); },
     "Maps cannot be more than 256 columns wide!"},
    {"16 layers", 3, 3, 16, [](Iv_Leveleditor& e) { e.insertLayer(0); },
     "Maps cannot have more than 16 layers!"},
    {"only layer", 3, 3, 1, [](Iv_Leveleditor& e) { e.deleteLayer(0); },
     "Cannot delete the only layer!"},
    {"only row", 5, 1, 2, [](Iv_Leveleditor& e) { e.deleteRow(0); }, "Cannot delete the only row!"},
    {"only column", 1, 5, 2, [](Iv_Leveleditor& e) { e.deleteColumn(0); },
     "Cannot delete the only column!"},
    {"only cell, row", 1, 1, 1, [](Iv_Leveleditor& e) { e.deleteRow(0); },
     "Cannot delete the only row!"},
};

// Tile 3 at row 0, column 0 makes any shift of cells show in the grid comparison. Clearing the
// boxes first means only the edit's box is counted.
TEST_F(Structure, RefusalsShowTheirBoxAndChangeNothing) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.name);
    new_level(c.width, c.height, c.layers);
    editor->tiles.edit(0, 0, 0) = tile(3);
    test_host::state().boxes.clear();
    const TileGrid before = editor->tiles;

    c.op(*editor);

    ASSERT_EQ(test_host::state().boxes.size(), 1u);
    EXPECT_EQ(test_host::state().boxes[0],
              (test_host::MessageBox{"Error", "Invalid input!", c.text, MSGBOX_ERROR}));
    EXPECT_EQ(editor->tiles, before);
    EXPECT_TRUE(editor->undo_stack.empty()) << "a refusal takes no snapshot";
    EXPECT_FALSE(editor->changed);
    EXPECT_INVARIANTS(*editor);
  }
}

struct LastAccepted {
  const char* name;
  int width, height, layers;
  Op op;
};

// Starting one below each limit, the first edit is accepted silently and marks the level changed.
// The repeat meets the limit and is refused, so only one snapshot exists.
TEST_F(Structure, OneBelowTheLimitIsAcceptedThenTheNextIsRefused) {
  const LastAccepted cases[] = {
      {"rows", 2, 255, 1, [](Iv_Leveleditor& e) { e.insertRow(-1); }},
      {"columns", 255, 2, 1, [](Iv_Leveleditor& e) { e.insertColumn(0); }},
      {"layers", 2, 2, 15, [](Iv_Leveleditor& e) { e.insertLayer(-1); }},
  };
  for (const LastAccepted& c : cases) {
    SCOPED_TRACE(c.name);
    new_level(c.width, c.height, c.layers);
    test_host::state().boxes.clear();
    c.op(*editor);
    EXPECT_TRUE(test_host::state().boxes.empty());
    EXPECT_TRUE(editor->changed);
    EXPECT_INVARIANTS(*editor);
    c.op(*editor);
    EXPECT_EQ(test_host::state().boxes.size(), 1u);
    EXPECT_EQ(editor->undo_stack.size(), 1u) << "only the accepted edit took a snapshot";
    EXPECT_INVARIANTS(*editor);
  }
}

// On the default 20 x 20, 4-layer level these indexes lie outside it. Each delete changes nothing,
// takes no snapshot and shows no box.
TEST_F(Structure, DeletingBeyondTheLevelDoesNothing) {
  const Op ops[] = {[](Iv_Leveleditor& e) { e.deleteRow(20); },
                    [](Iv_Leveleditor& e) { e.deleteRow(-1); },
                    [](Iv_Leveleditor& e) { e.deleteColumn(20); },
                    [](Iv_Leveleditor& e) { e.deleteLayer(4); }};
  for (const Op& op : ops) {
    const TileGrid before = editor->tiles;
    op(*editor);
    EXPECT_EQ(editor->tiles, before);
    EXPECT_TRUE(editor->undo_stack.empty());
    EXPECT_FALSE(editor->changed);
    EXPECT_TRUE(test_host::state().boxes.empty());
  }
}

// ---- Group adjustment ------------------------------------------------------

struct GroupCase {
  const char* edit;  // "insert" or "delete"
  // Row or column index; -1 appends on insert.
  int at;
  int start, extent;          // group before (y/h for rows, x/w for columns)
  int new_start, new_extent;  // group after
};

// A 20 x 20 level; the group lies at 3..5 unless said otherwise.
const GroupCase kGroupCases[] = {
    {"insert", 4, 3, 3, 3, 4},    // inside: grows
    {"insert", 5, 3, 3, 3, 4},    // before its last cell: grows
    {"insert", 3, 3, 3, 4, 3},    // at its start: moves
    {"insert", 0, 3, 3, 4, 3},    // above: moves
    {"insert", 6, 3, 3, 3, 3},    // just after: unchanged
    {"insert", -1, 3, 3, 3, 3},   // appended: unchanged
    {"insert", -1, 17, 3, 17, 3}, // appended after a group ending at the last row
    {"delete", 4, 3, 3, 3, 2},    // inside: shrinks
    {"delete", 3, 3, 3, 3, 2},    // its first: shrinks
    {"delete", 5, 3, 3, 3, 2},    // its last: shrinks
    {"delete", 2, 3, 3, 2, 3},    // above: moves
    {"delete", 6, 3, 3, 3, 3},    // after: unchanged
    {"delete", 3, 3, 1, 3, 0},    // shrinks to nothing but stays
};

// Each case runs on both axes. Group 3 to 5: inserting at 4 or 5 grows it to 4 cells, at 3 or
// above moves its start to 4, and at 6 or appended leaves it. Deleting 3, 4 or 5 shrinks it to 2,
// deleting 2 moves it to 2, and a one-cell group deleted keeps extent 0.
TEST_F(Structure, GroupsFollowTheirCellsForRowsAndColumns) {
  for (const GroupAxis axis : {GroupAxis::Rows, GroupAxis::Columns}) {
    for (const GroupCase& c : kGroupCases) {
      SCOPED_TRACE(::testing::Message() << (axis == GroupAxis::Rows ? "rows " : "columns ")
                                        << c.edit << " at " << c.at << " group " << c.start
                                        << "+" << c.extent);
      new_level(20, 20, 1);
      const bool rows = axis == GroupAxis::Rows;
      // Fields are flags, x, y, w, h; the position and size on the axis not edited must come back
      // unchanged.
      Group g{0x5, 7, 9, 2, 2};  // the other axis must stay as it is
      (rows ? g.y : g.x) = c.start;
      (rows ? g.h : g.w) = c.extent;
      editor->groups = {g};
      const bool insert = std::string(c.edit) == "insert";
      if (rows)
        insert ? editor->insertRow(c.at) : editor->deleteRow(c.at);
      else
        insert ? editor->insertColumn(c.at) : editor->deleteColumn(c.at);

      ASSERT_EQ(editor->groups.size(), 1u);
      Group want = g;
      (rows ? want.y : want.x) = c.new_start;
      (rows ? want.h : want.w) = c.new_extent;
      EXPECT_EQ(editor->groups[0], want);
      EXPECT_INVARIANTS(*editor);
    }
  }
}

// Row 0 is at or above every group, so each moves down one. The whole-level group starts at 1
// rather than growing, 19 becomes 20, and the empty group at 7 moves to 8.
TEST_F(Structure, InsertingRowZeroMovesEveryGroupDown) {
  editor->groups = {{1, 0, 0, 20, 20}, {2, 4, 19, 1, 1}, {4, 0, 7, 0, 0}};
  editor->insertRow(0);
  EXPECT_EQ(editor->groups, (std::vector<Group>{{1, 0, 1, 20, 20}, {2, 4, 20, 1, 1}, {4, 0, 8, 0, 0}}));
}

// ---- Rows and columns: cells and selection counters ------------------------

TEST_F(Structure, InsertedRowAndColumnAreBlankAndShiftTheRest) {
  // Layer 1 holds tile r * 3 + c, and select_cell takes row then column. After both inserts, tile
  // 5 and its mark sit at row 2, column 3, counted at index 2 of the row counts and index 3 of the
  // column counts.
  new_level(3, 3, 2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) editor->tiles.edit(r, c, 1) = tile(r * 3 + c);
  select_cell(1, 2);

  editor->insertRow(1);
  EXPECT_INVARIANTS(*editor);
  editor->insertColumn(2);
  EXPECT_INVARIANTS(*editor);

  ASSERT_EQ(editor->height(), 4);
  ASSERT_EQ(editor->width(), 4);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(editor->tiles.at(1, c, 1), _Tile()) << "new row, col " << c;
  for (int r = 0; r < 4; ++r) EXPECT_EQ(editor->tiles.at(r, 2, 1), _Tile()) << "new column, row " << r;
  EXPECT_EQ(editor->tiles.at(0, 1, 1), tile(1));
  EXPECT_EQ(editor->tiles.at(2, 3, 1), tile(5)) << "old (row 1, col 2) moved down and right";
  EXPECT_EQ(editor->tiles.at(3, 0, 1), tile(6));
  EXPECT_TRUE(editor->tiles.at(2, 3, 0).selected());
  EXPECT_EQ(editor->row_selected, (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(editor->column_selected, (std::vector<int>{0, 0, 0, 1}));
}

// The appended column is unselected, so Select All becomes available again.
TEST_F(Structure, InsertingIntoAFullySelectedLevelEnablesSelectAll) {
  new_level(2, 2, 1);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) select_cell(r, c);
  editor->update_selection_menu_items(4);  // as Select All leaves it
  ASSERT_FALSE(test_host::menu_enabled(EDIT_SELECT_ALL_ID, true));
  editor->insertColumn(-1);
  EXPECT_TRUE(test_host::menu_enabled(EDIT_SELECT_ALL_ID));
  EXPECT_INVARIANTS(*editor);
}

// Column 4's 20 marks plus (0, 0) give 21. The delete drops 20 and one column count, and undo
// restores the column with its marks.
TEST_F(Structure, DeletingASelectedColumnDropsItsCountsAndUndoReselects) {
  for (int r = 0; r < 20; ++r) select_cell(r, 4);
  select_cell(0, 0);
  editor->deleteColumn(4);
  EXPECT_EQ(editor->selected_count, 1);
  EXPECT_EQ(editor->column_selected.size(), 19u);
  EXPECT_TRUE(test_host::menu_enabled(EDIT_COPY_ID));
  EXPECT_INVARIANTS(*editor);

  editor->doUndo();
  EXPECT_EQ(editor->selected_count, 21);
  for (int r = 0; r < 20; ++r) EXPECT_TRUE(editor->tiles.at(r, 4, 0).selected());
  EXPECT_INVARIANTS(*editor);
}

// Row 7 holds every mark and tile 42 on layer 2. Undo restores the row and its tile, but the count
// and the mark stay clear.
TEST_F(Structure, DeletingASelectedRowAndUndoingBringsItBackUnselected) {
  for (int c = 0; c < 20; ++c) select_cell(7, c);
  editor->tiles.edit(7, 3, 2) = tile(42);
  editor->deleteRow(7);
  EXPECT_EQ(editor->selected_count, 0);
  for (int id : {EDIT_COPY_ID, EDIT_CUT_ALL_ID, EDIT_SELECT_NONE_ID})
    EXPECT_FALSE(test_host::menu_enabled(id, true));
  EXPECT_INVARIANTS(*editor);

  editor->doUndo();
  EXPECT_EQ(editor->height(), 20);
  EXPECT_EQ(editor->tiles.at(7, 3, 2), tile(42));
  EXPECT_EQ(editor->selected_count, 0);
  EXPECT_FALSE(editor->tiles.at(7, 3, 0).selected());
  EXPECT_INVARIANTS(*editor);
}

// Every remaining cell stays selected after each delete: four, then two.
TEST_F(Structure, DeletingARowOfAFullySelectedLevelLeavesSelectAllDisabled) {
  new_level(2, 3, 1);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) select_cell(r, c);
  editor->deleteRow(1);
  EXPECT_EQ(editor->selected_count, 4);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_SELECT_ALL_ID, true)) << "every remaining cell is selected";
  EXPECT_INVARIANTS(*editor);
  editor->deleteColumn(0);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_SELECT_ALL_ID, true));
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Structure, DeleteRowRemovesThatRow) {
  new_level(2, 4, 1);
  for (int r = 0; r < 4; ++r) editor->tiles.edit(r, 1, 0) = tile(r);
  editor->deleteRow(2);
  EXPECT_EQ(editor->tiles.at(1, 1, 0), tile(1));
  EXPECT_EQ(editor->tiles.at(2, 1, 0), tile(3));
  EXPECT_INVARIANTS(*editor);
}

// ---- Layers ----------------------------------------------------------------

TEST_F(Structure, InsertingLayerZeroKeepsMarksOnLayerZeroAndMovesSolids) {
  // Inserting layer 0 moves the solid tile 5 up to layer 1 with its flags cleared. The selected
  // and visited bits stay on layer 0, which is new and blank, and the inserted layer becomes
  // current.
  new_level(3, 2, 2);
  editor->tiles.edit(0, 1, 0) = tile(5, 0, true);
  editor->tiles.edit(0, 1, 0).flags |= TILE_FLAG_VISITED;
  select_cell(0, 1);
  editor->current_layer = 1;
  editor->update_layer_combo();

  editor->insertLayer(0);
  EXPECT_EQ(editor->layers, 3);
  EXPECT_EQ(editor->current_layer, 0);
  // cell gives the cell's records indexed by layer.
  const _Tile* cell = editor->tiles.cell(0, 1);
  EXPECT_EQ(cell[0].flags, TILE_FLAG_SELECTED | TILE_FLAG_VISITED) << "marks stay on layer 0";
  EXPECT_EQ(cell[0].number, -1) << "the new layer is blank";
  EXPECT_FALSE(cell[0].solid);
  EXPECT_TRUE(cell[1].solid) << "the former layer 0 keeps its solid flag";
  EXPECT_EQ(cell[1].number, 5);
  EXPECT_EQ(cell[1].flags, 0);
  EXPECT_EQ(editor->selected_count, 1);
  EXPECT_EQ(editor->layer_visible.size(), 3u);
  EXPECT_INVARIANTS(*editor);
}

// Appending to four layers makes layer 4 current and gives the host's layer box five items, the
// fifth selected.
TEST_F(Structure, InsertingAfterTheLastLayerMakesItCurrent) {
  editor->insertLayer(-1);
  EXPECT_EQ(editor->layers, 5);
  EXPECT_EQ(editor->current_layer, 4);
  EXPECT_EQ(test_host::state().layer_items, 5);
  EXPECT_EQ(test_host::state().layer_selected, 4);
  EXPECT_INVARIANTS(*editor);
}

// One layer edit on a 4-layer level of a type, with the expected draw_solids and layer_visible
// lists.
struct LayerFlagsCase {
  const char* name;
  LEVEL_TYPE type;
  bool insert;
  int at;
  std::vector<bool> draw_solids_after;    // from {T, F, T, F}
  std::vector<bool> layer_visible_after;  // from {F, T, F, T}
};

TEST_F(Structure, PerLayerFlagsFollowTheLayers) {
  const bool T = true, F = false;
  // A named area inserts true at the edit index in both lists. Default and unknown types append
  // the draw_solids entry but insert into layer_visible. On delete, named areas remove the deleted
  // index; maps leave draw_solids {T, T, F} for both deletes, while layer_visible loses the
  // deleted index.
  const LayerFlagsCase cases[] = {
      {"type 4 insert at 1", LEVEL_TYPE_NAMED_AREA, true, 1, {T, T, F, T, F}, {F, T, T, F, T}},
      {"type 4 append", LEVEL_TYPE_NAMED_AREA, true, -1, {T, F, T, F, T}, {F, T, F, T, T}},
      {"type 1 insert at 1", LEVEL_TYPE_DEFAULT, true, 1, {T, F, T, F, T}, {F, T, T, F, T}},
      {"new level insert at 0", LEVEL_TYPE_UNKNOWN, true, 0, {T, F, T, F, T}, {T, F, T, F, T}},
      {"type 4 delete 2", LEVEL_TYPE_NAMED_AREA, false, 2, {T, F, F}, {F, T, T}},
      {"type 4 delete 0", LEVEL_TYPE_NAMED_AREA, false, 0, {F, T, F}, {T, F, T}},
      {"type 2 delete 2", LEVEL_TYPE_MAP, false, 2, {T, T, F}, {F, T, T}},
      {"type 2 delete 0", LEVEL_TYPE_MAP, false, 0, {T, T, F}, {T, F, T}},
  };
  for (const LayerFlagsCase& c : cases) {
    SCOPED_TRACE(c.name);
    new_level(4, 4, 4);
    editor->level_type = c.type;
    draw_solids = {T, F, T, F};
    editor->layer_visible = {F, T, F, T};
    c.insert ? editor->insertLayer(c.at) : editor->deleteLayer(c.at);
    EXPECT_EQ(draw_solids, c.draw_solids_after);
    EXPECT_EQ(editor->layer_visible, c.layer_visible_after);
    EXPECT_INVARIANTS(*editor);
  }
}

// Reaching 16 layers disables LAYER_BEFORE_ID and LAYER_AFTER_ID, while delete stays enabled. Back
// at 15, both are enabled again.
TEST_F(Structure, LayerMenuItemsFollowTheLimits) {
  new_level(3, 3, 15);
  editor->insertLayer(3);
  EXPECT_FALSE(test_host::menu_enabled(LAYER_BEFORE_ID, true));
  EXPECT_FALSE(test_host::menu_enabled(LAYER_AFTER_ID, true));
  EXPECT_TRUE(test_host::menu_enabled(LAYER_DELETE_ID));
  editor->deleteLayer(0);
  EXPECT_TRUE(test_host::menu_enabled(LAYER_BEFORE_ID));
  EXPECT_TRUE(test_host::menu_enabled(LAYER_AFTER_ID));
  EXPECT_INVARIANTS(*editor);
}

// Tile 9 moves down to layer 0, yet both marks remain. With one layer left, delete is disabled.
TEST_F(Structure, DeletingLayerZeroOfTwoKeepsTheSelection) {
  new_level(3, 3, 2);
  editor->tiles.edit(2, 2, 1) = tile(9);
  select_cell(2, 2);
  select_cell(0, 1);
  editor->deleteLayer(0);
  EXPECT_EQ(editor->layers, 1);
  EXPECT_EQ(editor->tiles.at(2, 2, 0).number, 9) << "layer 1 became layer 0";
  EXPECT_TRUE(editor->tiles.at(2, 2, 0).selected());
  EXPECT_TRUE(editor->tiles.at(0, 1, 0).selected());
  EXPECT_EQ(editor->selected_count, 2);
  EXPECT_FALSE(test_host::menu_enabled(LAYER_DELETE_ID, true));
  EXPECT_TRUE(test_host::menu_enabled(LAYER_BEFORE_ID));
  EXPECT_INVARIANTS(*editor);
}

// Deleting the current last layer moves current to 2. Then current 1 with layer 0 deleted is below
// the new count of 2 and is kept.
TEST_F(Structure, DeletingTheLastLayerMovesTheCurrentLayerDown) {
  editor->current_layer = 3;
  editor->update_layer_combo();
  editor->deleteLayer(3);
  EXPECT_EQ(editor->current_layer, 2);
  EXPECT_INVARIANTS(*editor);
  editor->current_layer = 1;
  editor->update_layer_combo();
  editor->deleteLayer(0);
  EXPECT_EQ(editor->current_layer, 1) << "still below the layer count: unchanged";
  EXPECT_INVARIANTS(*editor);
}

// ---- The clipboard keeps the level's layer count ----------------------------

// A 2 x 1 all-layers clipboard of 4 layers: cell 0 copied (tiles), cell 1 empty.
TileGrid all_layers_clipboard() {
  // Two columns, one row, four layers. Column 0 holds tiles 10 to 13 by layer, and column 1 is
  // flagged TILE_FLAG_NO_RECORD throughout.
  TileGrid clip(2, 1, 4);
  for (int l = 0; l < 4; ++l) {
    clip.edit(0, 0, l) = EditorFixture::tile(10 + l);
    clip.edit(0, 1, l).flags = TILE_FLAG_NO_RECORD;
  }
  return clip;
}

// The clipboard follows the level's layers. Inserting layer 0 adds a blank layer and shifts the
// tiles up one. Deleting layer 2, which then holds tile 11, leaves tiles 10 and 12 at layers 1 and
// 2.
TEST_F(Structure, AnAllLayersClipboardGainsAndLosesLayersWithTheLevel) {
  editor->clipboard = all_layers_clipboard();
  editor->clipboard_full = true;
  editor->clipboard_all_layers = true;

  editor->insertLayer(0);
  ASSERT_EQ(editor->clipboard.layers(), 5);
  EXPECT_EQ(editor->clipboard.at(0, 0, 0), _Tile());
  EXPECT_EQ(editor->clipboard.at(0, 0, 1), tile(10));
  for (int l = 0; l < 5; ++l)
    EXPECT_TRUE(editor->clipboard.at(0, 1, l).flags & TILE_FLAG_NO_RECORD)
        << "an empty clipboard cell stays empty, layer " << l;

  editor->deleteLayer(2);
  ASSERT_EQ(editor->clipboard.layers(), 4);
  EXPECT_EQ(editor->clipboard.at(0, 0, 1), tile(10));
  EXPECT_EQ(editor->clipboard.at(0, 0, 2), tile(12));
  EXPECT_INVARIANTS(*editor);
}

// A full single-layer or a non-full all-layers clipboard stays unchanged through two inserts and a
// delete.
TEST_F(Structure, OtherClipboardsAreLeftAlone) {
  const struct {
    bool full, all_layers;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    editor->clipboard = all_layers_clipboard();
    editor->clipboard_full = c.full;
    editor->clipboard_all_layers = c.all_layers;
    editor->insertLayer(1);
    editor->insertLayer(1);
    editor->deleteLayer(0);
    EXPECT_EQ(editor->clipboard, all_layers_clipboard());
  }
}

// With three layers the pick is clamped to 0 to 2, so 99 and 3 give 2 and -1 gives 0. moved_cells
// is cleared only when the result differs from the current 1.
TEST_F(Structure, ChosenLayerIsClampedAndForgetsMovedCellsOnlyWhenItChanges) {
  struct Case {
    int picked, current;
    bool moved_kept;
  };
  const Case cases[] = {{1, 1, true}, {2, 2, false}, {99, 2, false}, {3, 2, false}, {-1, 0, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked);
    new_level(4, 3, 3);
    editor->current_layer = 1;
    editor->moved_cells = {{2, 1}};
    test_host::state().layer_selected = 1;
    editor->choose_layer(c.picked);
    EXPECT_EQ(editor->current_layer, c.current);
    EXPECT_EQ(editor->moved_cells.empty(), !c.moved_kept);
    EXPECT_EQ(test_host::state().layer_selected, 1) << "the host is told by update_layer_combo, not here";
  }
}

}  // namespace
