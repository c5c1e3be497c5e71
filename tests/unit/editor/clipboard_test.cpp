// Copy, cut, paste, floating content and delete, through the editor's keys
// and mouse handlers.
#include <gtest/gtest.h>

#include "editor/menu_ids.h"
#include "tests/support/editing_fixture.h"
#include "tests/support/invariants.h"

namespace {

// Fixture for clipboard gestures on a fresh level; the helpers drive the editor through the same
// key and mouse paths a user does.
class Clipboard : public EditingFixture {
 protected:
  // Each test starts on an 8 x 8 level of three layers at scale 1, with the pane resized after the
  // scale is set and Q pressed before any gesture.
  void SetUp() override {
    EditingFixture::SetUp();
    new_level(8, 8, 3);
    General::scale = 1;
    editor->resizeScrollpane();
    key(ALLEGRO_KEY_Q);
  }
  void ctrl(int keycode) { key(keycode, {ALLEGRO_KEY_LCTRL}); }
  void ctrl_shift(int keycode) { key(keycode, {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_LSHIFT}); }
  // Marquee over the rectangle (c1, r1)..(c2, r2).
  void select_rect(int c1, int r1, int c2, int r2) { stroke({{c1, r1}, {c2, r2}}); }
};

// Unscrolled, the paste keeps the copied origin (2, 3); one marquee already sits on the undo
// stack, so a stack of 1 shows the copy added nothing.
TEST_F(Clipboard, CopyThenPasteLiesOnTheCopiedCellsUnlessScrolled) {
  put(2, 3, 0, 7);
  put(3, 3, 0, 8);
  select_rect(2, 3, 3, 3);
  ctrl(ALLEGRO_KEY_C);
  EXPECT_EQ(editor->undo_stack.size(), 1u) << "a copy takes no snapshot";
  EXPECT_TRUE(test_host::menu_enabled(EDIT_PASTE_ID));
  ctrl(ALLEGRO_KEY_V);
  EXPECT_TRUE(editor->floating);
  EXPECT_FALSE(editor->marquee_active);
  EXPECT_EQ(editor->float_x, 2);
  EXPECT_EQ(editor->float_y, 3);
  EXPECT_INVARIANTS(*editor);

  // After scrolling, centred in the pane (W = 80, H = 60 display pixels).
  struct Case {
    // ox, oy are the pane's scroll offsets in display pixels; want_x, want_y the cell the 2 x 1
    // content should float at.
    float ox, oy;
    int want_x, want_y;
  } cases[] = {{32, 0, (32 + 40 - 16) / 16, (0 + 30 - 8) / 16},
               {16, 48, (16 + 40 - 16) / 16, (48 + 30 - 8) / 16}};
  // Expected cell: pane centre (40, 30) plus offset, less half the content (16, 8), over 16-pixel
  // cells; for (32, 0) that is 56 / 16 = 3 and 22 / 16 = 1.
  test_host::state().level_pane_view_w = 80;
  test_host::state().level_pane_view_h = 60;
  for (const Case& c : cases) {
    test_host::state().level_pane_offset_x = c.ox;
    test_host::state().level_pane_offset_y = c.oy;
    ctrl(ALLEGRO_KEY_V);
    EXPECT_EQ(editor->float_x, c.want_x);
    EXPECT_EQ(editor->float_y, c.want_y);
  }
  // Each paste anchored the content floating before it.
  EXPECT_EQ(number_at(3, 1, 0), 7);
  EXPECT_EQ(number_at(4, 1, 0), 8);
  EXPECT_INVARIANTS(*editor);
}

// The drag moves the float by the press-to-release distance: pressed on (1, 1), released on (4,
// 4), so it ends three cells right and three down.
TEST_F(Clipboard, GrabDragAndAnchorOneLayerOnTheCurrentLayer) {
  editor->current_layer = 1;
  put(1, 1, 1, 7);
  select_rect(1, 1, 1, 1);
  ctrl(ALLEGRO_KEY_C);
  ctrl(ALLEGRO_KEY_V);
  editor->current_layer = 2;  // anchoring writes on the layer current then
  editor->update_layer_combo();
  press(1, 1);  // grabs
  EXPECT_TRUE(editor->moving_float);
  move(3, 2);
  move(4, 4);
  release();
  EXPECT_FALSE(editor->moving_float);
  EXPECT_EQ(editor->float_x, 4);
  EXPECT_EQ(editor->float_y, 4);
  EXPECT_EQ(number_at(4, 4, 2), -1) << "not written while floating";
  ctrl(ALLEGRO_KEY_D);
  EXPECT_EQ(number_at(4, 4, 2), 7);
  EXPECT_EQ(number_at(4, 4, 1), -1);
  EXPECT_FALSE(editor->floating);
  EXPECT_INVARIANTS(*editor);
  // Undoing the anchoring brings back both the emptied cell and the floating state, not just the
  // tiles.
  editor->doUndo();
  EXPECT_EQ(number_at(4, 4, 2), -1);
  EXPECT_TRUE(editor->floating);
  EXPECT_INVARIANTS(*editor);  // Copy, Cut, Delete and Select None act on it again
}

// Cell (0, 0) is copied from all three layers: a tile on layer 0, nothing on layer 1 and only a
// solid mark on layer 2; it is then anchored over (5, 5), which holds 20, 21 and 22.
TEST_F(Clipboard, AllLayersAnchoringKeepsTilesUnderEmptyRecordsButTakesSolids) {
  put(0, 0, 0, 1);
  editor->tiles.edit(0, 0, 2).solid = true;
  select_rect(0, 0, 0, 0);
  ctrl_shift(ALLEGRO_KEY_C);
  EXPECT_TRUE(editor->clipboard_all_layers);
  ASSERT_EQ(editor->clipboard.layers(), 3);
  for (int l = 0; l < 3; ++l) put(5, 5, l, 20 + l);
  ctrl(ALLEGRO_KEY_V);
  press(0, 0);
  move(5, 5);
  release();
  ctrl(ALLEGRO_KEY_D);
  EXPECT_EQ(number_at(5, 5, 0), 1);
  EXPECT_EQ(number_at(5, 5, 1), 21) << "an empty record keeps the level's tile";
  EXPECT_EQ(number_at(5, 5, 2), 22);
  EXPECT_TRUE(editor->tiles.at(5, 5, 2).solid) << "but brings its solid mark";
  EXPECT_INVARIANTS(*editor);
}

// One click outside the float records two undo steps, so undo can step back to the anchored
// content before the new selection.
TEST_F(Clipboard, PressBesideFloatingContentAnchorsItAndStartsASelection) {
  put(1, 1, 0, 3);
  select_rect(1, 1, 1, 1);
  ctrl(ALLEGRO_KEY_C);
  ctrl(ALLEGRO_KEY_V);
  const size_t before = editor->undo_stack.size();
  click(6, 6);
  EXPECT_EQ(editor->undo_stack.size(), before + 2) << "the anchoring and the new selection";
  EXPECT_FALSE(editor->floating);
  EXPECT_TRUE(selected(6, 6));
  EXPECT_EQ(editor->selected_count, 1);
}

// Shift turns the floating cells (1, 1) and (2, 1) into selected cells and adds the clicked one,
// widening the marquee to columns 1..5.
TEST_F(Clipboard, ShiftPressTurnsFloatingContentIntoASelection) {
  put(1, 1, 0, 3);
  select_rect(1, 1, 2, 1);
  ctrl(ALLEGRO_KEY_C);
  ctrl(ALLEGRO_KEY_V);
  hold(ALLEGRO_KEY_LSHIFT);
  click(5, 5);
  let_go(ALLEGRO_KEY_LSHIFT);
  EXPECT_FALSE(editor->floating);
  EXPECT_TRUE(selected(1, 1));
  EXPECT_TRUE(selected(2, 1));
  EXPECT_TRUE(selected(5, 5));
  EXPECT_EQ(editor->marquee_x1, 1);
  EXPECT_EQ(editor->marquee_x2, 5);
  EXPECT_INVARIANTS(*editor);
}

// Cut clears solidity where it is kept: on layer 0 when one_solids_layer is set, else on the layer
// cut; the other layer's mark stays either way. The clipboard still records the cell as solid.
TEST_F(Clipboard, CutEmptiesTheSelectionAndSolidityOfItsCells) {
  for (bool one_layer_solids : {false, true}) {
    SCOPED_TRACE(one_layer_solids ? "solidity on layer 0" : "solidity per layer");
    new_level(4, 4, 3);
    one_solids_layer = one_layer_solids;
    key(ALLEGRO_KEY_Q);
    editor->current_layer = 2;
    editor->update_layer_combo();
    put(1, 1, 2, 9);
    put(1, 1, 0, 4);
    editor->tiles.edit(1, 1, 0).solid = true;
    editor->tiles.edit(1, 1, 2).solid = true;
    select_rect(1, 1, 1, 1);
    ctrl(ALLEGRO_KEY_X);
    EXPECT_EQ(number_at(1, 1, 2), -1);
    EXPECT_EQ(number_at(1, 1, 0), 4);
    EXPECT_FALSE(editor->tiles.at(1, 1, 0).solid == one_layer_solids);
    EXPECT_EQ(editor->tiles.at(1, 1, 2).solid, one_layer_solids) << "kept on the emptied layer";
    EXPECT_EQ(editor->clipboard.at(0, 0, 0).number, 9);
    EXPECT_TRUE(editor->clipboard.at(0, 0, 0).solid);
    EXPECT_EQ(editor->selected_count, 0);
    EXPECT_TRUE(editor->marquee_active) << "stays, with nothing selected";
    // One step for the marquee, one for the cut.
    EXPECT_EQ(editor->undo_stack.size(), 2u);
    EXPECT_INVARIANTS(*editor);
  }
}

// Delete writes the float over the 6 at (4, 4) and then empties it, both in one step, so one undo
// restores the 6 and the float.
TEST_F(Clipboard, DeleteWhileFloatingIsOneUndoStep) {
  put(1, 1, 0, 3);
  put(4, 4, 0, 6);
  select_rect(1, 1, 1, 1);
  ctrl(ALLEGRO_KEY_C);
  ctrl(ALLEGRO_KEY_V);
  press(1, 1);
  move(4, 4);
  release();
  const size_t before = editor->undo_stack.size();
  key(ALLEGRO_KEY_DELETE);
  EXPECT_EQ(editor->undo_stack.size(), before + 1);
  EXPECT_EQ(number_at(4, 4, 0), -1) << "written, then emptied";
  EXPECT_EQ(number_at(1, 1, 0), 3);
  EXPECT_FALSE(editor->floating);
  editor->doUndo();
  EXPECT_EQ(number_at(4, 4, 0), 6);
  EXPECT_TRUE(editor->floating);
  EXPECT_INVARIANTS(*editor);
}

// Shift widens Delete to every layer of the selected cells only; (3, 2) is outside the selection
// and keeps its 5.
TEST_F(Clipboard, ShiftDeleteEmptiesEveryLayer) {
  for (int l = 0; l < 3; ++l) put(2, 2, l, l + 1);
  put(3, 2, 1, 5);
  select_rect(2, 2, 2, 2);
  key(ALLEGRO_KEY_DELETE, {ALLEGRO_KEY_RSHIFT});
  for (int l = 0; l < 3; ++l) EXPECT_EQ(number_at(2, 2, l), -1);
  EXPECT_EQ(number_at(3, 2, 1), 5);
  EXPECT_TRUE(editor->changed);
}

// With an empty clipboard, no selection and nothing to undo or redo, none of these keys or a click
// off the 8 x 8 level may change tiles or record a step.
TEST_F(Clipboard, NothingToActOnChangesNothing) {
  const TileGrid before = editor->tiles;
  ctrl(ALLEGRO_KEY_V);  // empty clipboard
  ctrl(ALLEGRO_KEY_C);
  ctrl(ALLEGRO_KEY_X);
  key(ALLEGRO_KEY_DELETE);
  key(ALLEGRO_KEY_G);
  ctrl(ALLEGRO_KEY_Z);
  ctrl(ALLEGRO_KEY_Y);
  click(20, 20);  // off the level: no selection gesture
  EXPECT_EQ(editor->tiles, before);
  EXPECT_FALSE(editor->clipboard_full);
  EXPECT_FALSE(editor->floating);
  EXPECT_TRUE(editor->undo_stack.empty());
  EXPECT_FALSE(editor->dragging);
  EXPECT_INVARIANTS(*editor);
}

}  // namespace
