// Snapshot undo and redo: depth, exactness and what is restored.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <allegro5/keycodes.h>

#include "editor/host.h"
#include "editor/menu_ids.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/invariants.h"

namespace {

class Undo : public EditorFixture {};

using Op = std::function<void(Iv_Leveleditor&)>;

// Undo on an empty stack is a no-op: the state and the disabled Redo item stay. After one paint
// and its undo, a second undo again finds the stack empty and keeps the single redo entry.
TEST_F(Undo, UndoWithNothingToUndoChangesNothing) {
  const State before = state();
  editor->doUndo();
  EXPECT_TRUE(state() == before);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_REDO_ID, true)) << "Redo left as it was";

  paint(1, 1, 0, 4);
  editor->doUndo();
  const State undone = state();
  editor->doUndo();
  EXPECT_TRUE(state() == undone);
  EXPECT_TRUE(test_host::menu_enabled(EDIT_REDO_ID)) << "Redo left as it was";
  EXPECT_EQ(editor->redo_stack.size(), 1u);
  EXPECT_INVARIANTS(*editor);
}

// Edits of every kind, so that snapshots of different shapes follow each other
// and the recycled storage of dropped snapshots is reused across shapes.
const Op kEdits[] = {
    [](Iv_Leveleditor& e) { e.push_undo(true); e.tiles.edit(2, 3, 1) = EditorFixture::tile(7); e.changed = true; },
    [](Iv_Leveleditor& e) { e.insertRow(0); },
    [](Iv_Leveleditor& e) { e.insertLayer(1); },
    [](Iv_Leveleditor& e) { e.deleteColumn(2); },
    [](Iv_Leveleditor& e) { e.push_undo(true); e.groups.push_back({1, 1, 1, 3, 3}); e.changed = true; },
    [](Iv_Leveleditor& e) { e.deleteLayer(0); },
    [](Iv_Leveleditor& e) { e.insertColumn(-1); },
    [](Iv_Leveleditor& e) { e.deleteRow(5); },
    [](Iv_Leveleditor& e) {
      // Lambdas that edit fields directly call push_undo(true) first; the structure edits push
      // their own snapshot. Mixing tiles, groups, marquee and clipboard varies the snapshot
      // shapes.
      e.push_undo(true);
      e.marquee_active = true;
      e.marquee_x2 = e.marquee_y2 = 2;
      e.clipboard = TileGrid(3, 3, 1);
      e.clipboard_full = true;
    },
};

// The undo stack keeps at most 32 snapshots. 33 edits push 33, and the oldest, taken before the
// first edit, is dropped, so 32 undos reach after[1], not after[0].
TEST_F(Undo, ThirtyThreeEditsAllowThirtyTwoUndos) {
  std::vector<State> after;  // after[k] = state after k edits
  after.push_back(state());
  for (int k = 1; k <= 33; ++k) {
    // k % 9 cycles through the nine edits starting at insertRow, reaching the first edit at k = 9,
    // 18 and 27.
    kEdits[k % (sizeof kEdits / sizeof kEdits[0])](*editor);
    after.push_back(state());
    EXPECT_INVARIANTS(*editor);
  }
  EXPECT_EQ(editor->undo_stack.size(), 32u);

  for (int i = 1; i <= 32; ++i) {
    editor->doUndo();
    SCOPED_TRACE(::testing::Message() << "undo " << i);
    EXPECT_TRUE(state() == after[33 - i]);
    EXPECT_INVARIANTS(*editor);
  }
  EXPECT_TRUE(editor->undo_stack.empty());
  // A 33rd undo on the empty stack changes nothing.
  editor->doUndo();
  EXPECT_TRUE(state() == after[1]) << "the 33rd undo does nothing: the state after the first edit";
  EXPECT_EQ(editor->redo_stack.size(), 32u);

  // Each redo moves one step forward, ending at after[33] with all 32 snapshots back on the undo
  // side.
  for (int i = 1; i <= 32; ++i) {
    editor->doRedo();
    SCOPED_TRACE(::testing::Message() << "redo " << i);
    EXPECT_TRUE(state() == after[1 + i]);
    EXPECT_INVARIANTS(*editor);
  }
  EXPECT_TRUE(editor->redo_stack.empty());
  EXPECT_EQ(editor->undo_stack.size(), 32u);
}

struct StepCase {
  const char* name;
  Op op;
};

const StepCase kSteps[] = {
    {"insert row", [](Iv_Leveleditor& e) { e.insertRow(4); }},
    {"append column", [](Iv_Leveleditor& e) { e.insertColumn(-1); }},
    {"insert layer 0", [](Iv_Leveleditor& e) { e.insertLayer(0); }},
    // (a row with selected cells loses them before the snapshot: see the
    // structure tests)
    {"delete row", [](Iv_Leveleditor& e) { e.deleteRow(2); }},
    {"delete column", [](Iv_Leveleditor& e) { e.deleteColumn(0); }},
    {"delete layer 0", [](Iv_Leveleditor& e) { e.deleteLayer(0); }},
    {"delete last layer", [](Iv_Leveleditor& e) { e.deleteLayer(3); }},
};

// Every structure edit is one step; undo returns exactly to the state before,
// redo exactly to the state after.
TEST_F(Undo, EachStructureEditIsOneExactStep) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.name);
    // A fresh 6 x 5 level with four layers for each row, so row 2, column 0 and layers 0 and 3 all
    // exist.
    new_level(6, 5, 4);
    editor->level_type = LEVEL_TYPE_NAMED_AREA;
    draw_solids = {true, false, true, false};
    editor->layer_visible = {false, true, true, false};
    editor->groups = {{1, 0, 1, 4, 3}};
    // edit takes the row first, so tiles go on the diagonal cells (r, r), cycling through the four
    // layers.
    for (int r = 0; r < 5; ++r) editor->tiles.edit(r, r, r % 4) = tile(r, 1, true);
    select_cell(3, 0);
    select_cell(3, 3);
    select_cell(4, 0);
    editor->current_layer = 3;
    editor->update_layer_combo();
    // before is taken after all the setup, so undo must match selection, groups, visibility and
    // the current layer as well as the tiles.
    const State before = state();

    c.op(*editor);
    const State after = state();
    EXPECT_TRUE(editor->changed);
    EXPECT_EQ(editor->undo_stack.size(), 1u);

    editor->doUndo();
    EXPECT_TRUE(state() == before);
    EXPECT_INVARIANTS(*editor);
    editor->doRedo();
    EXPECT_TRUE(state() == after);
    EXPECT_INVARIANTS(*editor);
  }
}

TEST_F(Undo, UndoingALayerInsertRestoresLayerStateAndWidgets) {
  // Fifteen layers plus one reaches 16, where inserting after is disabled. Undo must bring back
  // the count, the combo's 15 items and its selection of layer 2, both per-layer flag lists, and
  // both insert items.
  new_level(4, 4, 15);
  editor->level_type = LEVEL_TYPE_NAMED_AREA;
  draw_solids.assign(15, false);
  draw_solids[0] = true;
  editor->layer_visible[2] = false;
  editor->current_layer = 2;
  editor->update_layer_combo();
  const std::vector<bool> solids = draw_solids, visible = editor->layer_visible;

  editor->insertLayer(2);
  ASSERT_EQ(editor->layers, 16);
  ASSERT_FALSE(test_host::menu_enabled(LAYER_AFTER_ID, true));

  editor->doUndo();
  EXPECT_EQ(editor->layers, 15);
  EXPECT_EQ(test_host::state().layer_items, 15);
  EXPECT_EQ(test_host::state().layer_selected, 2);
  EXPECT_EQ(editor->current_layer, 2);
  EXPECT_EQ(draw_solids, solids);
  EXPECT_EQ(editor->layer_visible, visible);
  EXPECT_TRUE(test_host::menu_enabled(LAYER_BEFORE_ID)) << "15 layers: inserting is possible again";
  EXPECT_TRUE(test_host::menu_enabled(LAYER_AFTER_ID));
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Undo, UndoingARowDeleteGivesTheLastRowBackToTheView) {
  // The default level has 20 rows, and the pane height is rows times 16 times 3: 912 after the
  // delete and 960 after undo.
  editor->deleteRow(19);
  EXPECT_EQ(test_host::state().level_pane_h, 19 * 16 * 3);
  editor->doUndo();
  EXPECT_EQ(test_host::state().level_pane_h, 20 * 16 * 3);
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Undo, TheToolIsNotPartOfASnapshot) {
  // tool changes between the paint and the undo; undo clears the painted cell but keeps the later
  // tool.
  editor->tool = 1;
  paint(0, 0, 0, 3);
  editor->tool = 6;
  editor->doUndo();
  EXPECT_EQ(editor->tool, 6);
  EXPECT_EQ(editor->tiles.at(0, 0, 0), _Tile());
}

TEST_F(Undo, AFreshEditAfterUndoDropsTheRedoSide) {
  // Painting after an undo clears redo, so the later doRedo must leave the tiles as they are.
  paint(0, 0, 0, 3);
  editor->doUndo();
  ASSERT_TRUE(test_host::menu_enabled(EDIT_REDO_ID));
  paint(1, 1, 0, 4);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_REDO_ID, true));
  EXPECT_TRUE(editor->redo_stack.empty());
  const TileGrid tiles = editor->tiles;
  editor->doRedo();
  EXPECT_EQ(editor->tiles, tiles) << "the undone edit cannot be redone";
  EXPECT_EQ(editor->tiles.at(0, 0, 0), _Tile());
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Undo, UndoGivesBackTheChangedFlagOfItsSnapshot) {
  // The second paint's snapshot is taken while changed is false, so undoing it restores false;
  // redo brings back true.
  paint(0, 0, 0, 1);
  editor->changed = false;  // saved
  paint(0, 1, 0, 2);
  ASSERT_TRUE(editor->changed);
  editor->doUndo();
  EXPECT_FALSE(editor->changed) << "undoing the first edit after a save: unchanged again";
  editor->doRedo();
  EXPECT_TRUE(editor->changed);
}

TEST_F(Undo, ANewLevelOrLoadLeavesNothingToUndoOrRedo) {
  paint(0, 0, 0, 1);
  paint(0, 1, 0, 2);
  editor->doUndo();
  // size resets both stacks, so neither the undo nor the redo after it may touch the blank grid,
  // and both menu items end disabled.
  editor->size(5, 5);  // every new level and load goes through size
  editor->resizeScrollpane();
  const TileGrid blank = editor->tiles;
  editor->doUndo();
  editor->doRedo();
  EXPECT_EQ(editor->tiles, blank);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_UNDO_ID, true));
  EXPECT_FALSE(test_host::menu_enabled(EDIT_REDO_ID, true));
  EXPECT_INVARIANTS(*editor);
}

// Snapshots share the clipboard with the editor instead of copying it; a
// later change of the clipboard (a layer inserted into an all-layers copy, a
// new cut) leaves every snapshot's clipboard as it was taken.
TEST_F(Undo, SnapshotsShareTheClipboardUntilItChanges) {
  Iv_Leveleditor& e = *editor;
  new_level(4, 3, 2);
  e.tiles.edit(1, 1, 1) = tile(7);
  e.tiles.edit(1, 2, 0) = tile(9);
  select_cell(1, 1);
  select_cell(1, 2);
  e.marquee_x1 = 1, e.marquee_y1 = 1, e.marquee_x2 = 2, e.marquee_y2 = 1;
  e.marquee_active = true;
  // The true argument makes an all-layers copy, so the clipboard holds both layers.
  e.copy_cut(ALLEGRO_KEY_C, true);
  const TileGrid copied = e.clipboard;
  ASSERT_EQ(copied.layers(), 2);

  paint(0, 0, 0, 3);
  // The paint's snapshot holds the same clipboard storage as the editor, not a copy of it.
  EXPECT_TRUE(e.undo_stack.back().marquee.clipboard.shares_storage_with(e.clipboard));
  const State after_paint = state();

  e.insertLayer(1);  // the all-layers clipboard takes the new layer too
  EXPECT_EQ(e.clipboard.layers(), 3);
  EXPECT_EQ(e.undo_stack.back().marquee.clipboard, copied);
  e.copy_cut(ALLEGRO_KEY_X, false);  // a new, one-layer clipboard
  EXPECT_EQ(e.clipboard.layers(), 1);

  e.doUndo();  // the cut (its snapshot is taken once the clipboard holds the cut cells)
  EXPECT_EQ(e.clipboard.layers(), 1);
  e.doUndo();  // the inserted layer
  EXPECT_TRUE(state() == after_paint);
  // After the layer insert is undone, the clipboard equals the two-layer copy again, though the
  // editor's clipboard had grown to three layers in between.
  EXPECT_EQ(TileGrid(e.clipboard), copied);
  e.doUndo();  // the paint
  EXPECT_EQ(TileGrid(e.clipboard), copied);
  // Two redos reach the cut's snapshot: three layers from the insert and the one-layer clipboard.
  e.doRedo();
  e.doRedo();  // to the cut's snapshot: three layers, the cut's clipboard
  EXPECT_EQ(e.layers, 3);
  EXPECT_EQ(e.clipboard.layers(), 1);
  EXPECT_INVARIANTS(e);
}

TEST_F(Undo, MarqueeClipboardAndMenusComeBack) {
  // Every marquee and clipboard field is set, and the paint snapshots them. They are then cleared
  // and Paste and Copy disabled, so undo must restore the fields and set the menus again from
  // them.
  Iv_Leveleditor& e = *editor;
  e.marquee_x1 = 1, e.marquee_y1 = 2, e.marquee_x2 = 3, e.marquee_y2 = 4;
  e.marquee_active = true;
  e.clipboard = TileGrid(2, 2, 4);
  e.clipboard.edit(1, 1, 3) = tile(8);
  e.clipboard_full = true;
  e.clipboard_all_layers = true;
  e.floating = true;
  e.float_x = -2, e.float_y = 30;
  e.saved_selection.capture(e.tiles);
  e.marquee_anchor_x = 5, e.marquee_drag_y = 6;
  select_cell(2, 2);
  const Marquee before = state().snapshot.marquee;

  paint(0, 0, 0, 1);
  e.marquee_active = false;
  e.clipboard_full = false;
  e.clipboard = TileGrid();
  e.floating = false;
  e.float_x = 0;
  e.saved_selection = SavedSelection();
  disable_menu_item(EDIT_PASTE_ID);
  disable_menu_item(EDIT_COPY_ID);

  e.doUndo();
  EXPECT_EQ(state().snapshot.marquee, before);
  EXPECT_TRUE(test_host::menu_enabled(EDIT_PASTE_ID));
  EXPECT_TRUE(test_host::menu_enabled(EDIT_COPY_ID)) << "a cell is selected";
  EXPECT_TRUE(test_host::menu_enabled(EDIT_SELECT_ALL_ID));
  EXPECT_INVARIANTS(e);

  // Redo returns to the cleared state, so with the clipboard empty Paste is disabled again.
  e.doRedo();
  EXPECT_FALSE(e.clipboard_full);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_PASTE_ID, true));
}

}  // namespace
