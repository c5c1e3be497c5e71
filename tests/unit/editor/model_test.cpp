// Construction, blank-level reset and size of the level model.
#include <gtest/gtest.h>

#include "editor/host.h"
#include "editor/menu_ids.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/invariants.h"

namespace {

// The Edit items that act on a selection; a fresh editor and a reset level must both leave every
// one of them disabled while Select All stays enabled.
constexpr int kSelectionItems[] = {EDIT_COPY_ID,   EDIT_COPY_ALL_ID,   EDIT_CUT_ID,
                                   EDIT_CUT_ALL_ID, EDIT_DELETE_ID,    EDIT_DELETE_ALL_ID,
                                   EDIT_SELECT_NONE_ID};

using Model = EditorFixture;

// Every field a blank editor starts with: the tile, sheet, cursor and clone-origin fields begin at
// -1, while the current layer and the tool begin at 0.
TEST_F(Model, FreshEditorIsABlank20By20LevelOf4Layers) {
  const Iv_Leveleditor& e = *editor;
  EXPECT_EQ(e.tiles, TileGrid(20, 20, 4));
  EXPECT_EQ(e.layers, 4);
  EXPECT_EQ(e.layer_visible, std::vector<bool>(4, true));
  // Selection is kept as one entry per column and one per row, 20 of each here, all zero to match
  // a selected_count of 0.
  EXPECT_EQ(e.column_selected, std::vector<int>(20, 0));
  EXPECT_EQ(e.row_selected, std::vector<int>(20, 0));
  EXPECT_EQ(e.selected_count, 0);
  EXPECT_EQ(e.level_type, LEVEL_TYPE_UNKNOWN);
  EXPECT_FALSE(e.changed);
  EXPECT_TRUE(e.undo_stack.empty());
  EXPECT_TRUE(e.redo_stack.empty());
  EXPECT_EQ(e.current_layer, 0);
  EXPECT_EQ(e.current_tile, -1);
  EXPECT_EQ(e.current_sheet, -1);
  EXPECT_EQ(e.cursor_x, -1);
  EXPECT_EQ(e.cursor_y, -1);
  EXPECT_EQ(e.clone_origin_x, -1);
  EXPECT_EQ(e.tool, 0);
  EXPECT_EQ(e.filename, "");
  EXPECT_NE(e.save_dir, nullptr);

  for (int id : kSelectionItems) EXPECT_FALSE(test_host::menu_enabled(id, true)) << "item " << id;
  EXPECT_TRUE(test_host::menu_enabled(EDIT_SELECT_ALL_ID));
  // Undo and Redo start disabled, matching the two empty stacks checked above.
  EXPECT_FALSE(test_host::menu_enabled(EDIT_UNDO_ID, true));
  EXPECT_FALSE(test_host::menu_enabled(EDIT_REDO_ID, true));
  EXPECT_INVARIANTS(e);
}

// size takes columns first, then rows, so size(3, 5) gives width 3 and height 5, 5 row entries and
// 3 column entries, and the 4 layers are kept.
TEST_F(Model, SizeIsColumnsByRows) {
  editor->size(3, 5);
  EXPECT_EQ(editor->height(), 5);
  EXPECT_EQ(editor->width(), 3);
  EXPECT_EQ(editor->row_selected.size(), 5u);
  EXPECT_EQ(editor->column_selected.size(), 3u);
  EXPECT_EQ(editor->tiles, TileGrid(3, 5, 4));
  editor->resizeScrollpane();
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Model, SizeDropsCellsSelectionAndBothUndoSides) {
  select_cell(2, 3);
  select_cell(4, 4);
  paint(0, 0, 1, 7);
  // The undo moves the first paint onto the redo side and the second paint adds another edit, so
  // the assert confirms there is history for size to drop.
  editor->doUndo();
  paint(1, 1, 1, 8);
  ASSERT_FALSE(editor->redo_stack.empty() && editor->undo_stack.empty());

  // Resizing gives a blank 6 by 6 grid, zeroes both selection arrays and the count, and empties
  // both undo stacks.
  editor->size(6, 6);
  EXPECT_EQ(editor->tiles, TileGrid(6, 6, 4)) << "no tile and no selection bit survives";
  EXPECT_EQ(editor->selected_count, 0);
  EXPECT_EQ(editor->row_selected, std::vector<int>(6, 0));
  EXPECT_EQ(editor->column_selected, std::vector<int>(6, 0));
  EXPECT_TRUE(editor->undo_stack.empty());
  EXPECT_TRUE(editor->redo_stack.empty());
  editor->resizeScrollpane();
  EXPECT_INVARIANTS(*editor);
}

// size leaves alone what is not tied to the grid: groups, file name, the changed flag, level type
// and current layer, which at 2 still fits the 4 kept layers.
TEST_F(Model, SizeKeepsGroupsFileNamesAndCurrentLayer) {
  editor->groups.push_back({1, 2, 3, 4, 5});
  editor->filename = "/tmp/level.zqm";
  editor->changed = true;
  editor->level_type = LEVEL_TYPE_MAP;
  editor->current_layer = 2;
  editor->size(8, 9);
  EXPECT_EQ(editor->groups.size(), 1u);
  EXPECT_EQ(editor->filename, "/tmp/level.zqm");
  EXPECT_TRUE(editor->changed);
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_MAP);
  EXPECT_EQ(editor->current_layer, 2);
}

TEST_F(Model, ResetClearsTheFileStateButKeepsGroupsAndClipboard) {
  Iv_Leveleditor& e = *editor;
  e.groups.push_back({3, 1, 1, 2, 2});
  e.clipboard = TileGrid(2, 2, 1);
  e.clipboard.edit(0, 0, 0) = tile(5);
  // The snapshot is taken before the reset, so the comparison below shows the clipboard tiles
  // survive even though clipboard_full is cleared.
  const TileGrid clipboard = e.clipboard;
  e.clipboard_full = true;
  e.marquee_active = true;
  e.floating = true;
  e.filename = "/tmp/a.map";
  e.short_filename = "a.map";
  e.changed = true;
  e.level_type = LEVEL_TYPE_MAP;
  e.current_layer = 3;
  e.tool = 6;
  select_cell(1, 1);
  paint(1, 1, 0, 9);
  // Copy is enabled by hand so the later loop shows the reset disables it again.
  enable_menu_item(EDIT_COPY_ID);

  // The new level has only 2 layers, so layer 3 would be out of range and the current layer goes
  // back to 0.
  new_level(7, 5, 2);
  EXPECT_EQ(e.tiles, TileGrid(7, 5, 2));
  EXPECT_EQ(e.layers, 2) << "the reset takes the layer count of a new level";
  EXPECT_EQ(e.current_layer, 0);
  EXPECT_EQ(e.filename, "");
  EXPECT_EQ(e.short_filename, "");
  EXPECT_FALSE(e.marquee_active);
  EXPECT_FALSE(e.clipboard_full);
  EXPECT_FALSE(e.floating);
  EXPECT_FALSE(e.changed);
  EXPECT_EQ(e.level_type, LEVEL_TYPE_UNKNOWN);
  EXPECT_EQ(e.selected_count, 0);
  EXPECT_TRUE(e.undo_stack.empty());
  EXPECT_EQ(e.groups.size(), 1u);
  EXPECT_EQ(e.clipboard, clipboard);
  EXPECT_EQ(e.tool, 6);
  for (int id : kSelectionItems) EXPECT_FALSE(test_host::menu_enabled(id, true)) << "item " << id;
  EXPECT_TRUE(test_host::menu_enabled(EDIT_SELECT_ALL_ID));
  EXPECT_INVARIANTS(e);
}

}  // namespace
