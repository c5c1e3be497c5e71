// Marquee, Magic Wand, Select All / None / Invert and groups, driven through
// the editor's mouse and key handlers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "editor/menu_ids.h"
#include "tests/support/editing_fixture.h"
#include "tests/support/invariants.h"

namespace {

// Adds two checks to the editing fixture: the selected bits drawn as a picture, and the four
// marquee bounds.
class Selection : public EditingFixture {
 protected:
  // The selection as rows of '#' (selected) and '.'.
  std::vector<std::string> picture() const {
    // Rows run by y and columns by x, and selected takes the column first. A 5 x 4 level with only
    // (2, 1) selected reads ".....", "..#..", ".....", ".....".
    std::vector<std::string> rows;
    for (int r = 0; r < editor->height(); ++r) {
      std::string row;
      for (int c = 0; c < editor->width(); ++c) row += selected(c, r) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  // The bounds are inclusive, so a single selected cell at (2, 1) gives 2, 1, 2, 1.
  void expect_rect(int x1, int y1, int x2, int y2) {
    EXPECT_EQ(editor->marquee_x1, x1);
    EXPECT_EQ(editor->marquee_y1, y1);
    EXPECT_EQ(editor->marquee_x2, x2);
    EXPECT_EQ(editor->marquee_y2, y2);
  }
  // With nothing selected the bounds are inverted, mins at INT_MAX and maxes at INT_MIN. The first
  // cell passed through std::min and std::max then becomes the whole rectangle.
  void expect_empty_marker() { expect_rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN); }
};

TEST_F(Selection, MarqueeClickSelectsOneCell) {
  new_level(5, 4, 2);
  key(ALLEGRO_KEY_Q);
  click(2, 1);
  EXPECT_EQ(picture(), (std::vector<std::string>{".....", "..#..", ".....", "....."}));
  expect_rect(2, 1, 2, 1);
  EXPECT_TRUE(editor->marquee_active);
  // The one press takes the only undo snapshot.
  EXPECT_EQ(editor->undo_stack.size(), 1u);
  EXPECT_TRUE(test_host::menu_enabled(EDIT_COPY_ID));
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Selection, MarqueeDragFollowsThePointerBothWays) {
  new_level(5, 4, 1);
  key(ALLEGRO_KEY_Q);
  press(3, 2);
  // The rectangle spans the anchor and the pointer in either order. Pressed at (3, 2) and moved to
  // (1, 0), it covers columns 1 to 3 and rows 0 to 2.
  move(1, 0);
  EXPECT_EQ(picture(), (std::vector<std::string>{".###.", ".###.", ".###.", "....."}));
  move(4, 3);  // across the anchor: the old rectangle goes
  release();
  // At (4, 3) only columns 3 to 4 and rows 2 to 3 remain, and the stored bounds come out ordered.
  EXPECT_EQ(picture(), (std::vector<std::string>{".....", ".....", "...##", "...##"}));
  expect_rect(3, 2, 4, 3);
  EXPECT_INVARIANTS(*editor);
}

// Add (Shift) and subtract (Alt) strokes over an existing selection: dragging
// back restores exactly the selection from before the stroke.
TEST_F(Selection, AddAndSubtractStrokesRestoreThePreStrokeSelection) {
  // far is the picture with the pointer at (4, 3); back is the picture after returning to the
  // pressed cell (2, 2).
  struct Case {
    const char* name;
    int modifier;
    std::vector<std::string> far, back;
  } cases[] = {
      {"Shift adds", ALLEGRO_KEY_LSHIFT,
       {"......", ".##...", ".####.", "..###.", "......"},
       {"......", ".##...", ".##...", "...#..", "......"}},
      {"Alt subtracts", ALLEGRO_KEY_ALT,
       {"......", ".##...", ".#....", "......", "......"},
       {"......", ".##...", ".#....", "...#..", "......"}},  // all but the pressed cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_level(6, 5, 1);
    key(ALLEGRO_KEY_Q);
    stroke({{1, 1}, {2, 2}});  // a 2 x 2 selection, then one more cell
    hold(ALLEGRO_KEY_LSHIFT);
    click(3, 3);
    let_go(ALLEGRO_KEY_LSHIFT);
    ASSERT_EQ(picture(), (std::vector<std::string>{"......", ".##...", ".##...", "...#..", "......"}));

    hold(c.modifier);
    press(2, 2);
    move(4, 3);
    // Shift adds columns 2 to 4, rows 2 to 3, to the old selection. Alt clears that rectangle,
    // which removes (3, 3) as well.
    EXPECT_EQ(picture(), c.far);
    move(2, 2);
    // Back at the pressed cell the rectangle is (2, 2) alone. Shift then leaves the old selection,
    // and Alt removes only that cell.
    EXPECT_EQ(picture(), c.back);
    release();
    let_go(c.modifier);
    // One snapshot per press: the stroke, the Shift click and this stroke.
    EXPECT_EQ(editor->undo_stack.size(), 3u);
    EXPECT_INVARIANTS(*editor);
  }
}

// The marquee stays active after its last cell is subtracted. Copying that empty selection still
// fills the clipboard, with no rows or columns.
TEST_F(Selection, AltPressOnTheOnlySelectedCellLeavesTheEmptyMarker) {
  key(ALLEGRO_KEY_Q);
  click(4, 4);
  hold(ALLEGRO_KEY_ALT);
  click(4, 4);
  let_go(ALLEGRO_KEY_ALT);
  EXPECT_TRUE(editor->marquee_active);
  EXPECT_EQ(editor->selected_count, 0);
  expect_empty_marker();
  key(ALLEGRO_KEY_C, {ALLEGRO_KEY_LCTRL});
  EXPECT_TRUE(editor->clipboard_full);
  EXPECT_EQ(editor->clipboard.height(), 0) << "a clipboard without rows";
  EXPECT_EQ(editor->clipboard.width(), 0);
  // Paste lands at column 0, row 0; G does nothing.
  key(ALLEGRO_KEY_V, {ALLEGRO_KEY_LCTRL});
  EXPECT_TRUE(editor->floating);
  EXPECT_EQ(editor->float_x, 0);
  EXPECT_EQ(editor->float_y, 0);
  EXPECT_INVARIANTS(*editor);
}

// Ctrl+D takes the second snapshot. With nothing selected, Cut, Delete and G then leave the tiles,
// the groups and the undo stack unchanged.
TEST_F(Selection, SelectNoneDropsTheSelection) {
  key(ALLEGRO_KEY_Q);
  stroke({{1, 1}, {2, 2}});
  key(ALLEGRO_KEY_D, {ALLEGRO_KEY_LCTRL});
  EXPECT_FALSE(editor->marquee_active);
  EXPECT_EQ(editor->undo_stack.size(), 2u);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_COPY_ID, true));
  EXPECT_TRUE(test_host::menu_enabled(EDIT_SELECT_ALL_ID));
  const TileGrid before = editor->tiles;
  key(ALLEGRO_KEY_X, {ALLEGRO_KEY_LCTRL});
  key(ALLEGRO_KEY_DELETE);
  key(ALLEGRO_KEY_G);
  EXPECT_EQ(editor->tiles, before);
  EXPECT_TRUE(editor->groups.empty());
  EXPECT_EQ(editor->undo_stack.size(), 2u) << "nothing to cut or delete";
  EXPECT_INVARIANTS(*editor);
}

// With nothing selected, the invert key selects all six cells and switches to the marquee. Pressed
// again, it leaves none selected with the empty marker. After a click on (1, 0), it selects the
// other five, with bounds 0, 0, 2, 1.
TEST_F(Selection, SelectAllAndInvert) {
  new_level(3, 2, 1);
  key(ALLEGRO_KEY_I, {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_LSHIFT});  // nothing shown: Select All
  EXPECT_EQ(editor->selected_count, 6);
  EXPECT_EQ(editor->tool, TOOL_MARQUEE);
  EXPECT_FALSE(test_host::menu_enabled(EDIT_SELECT_ALL_ID, true));
  EXPECT_INVARIANTS(*editor);
  key(ALLEGRO_KEY_I, {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_LSHIFT});
  EXPECT_EQ(editor->selected_count, 0);
  EXPECT_TRUE(editor->marquee_active);
  expect_empty_marker();
  click(1, 0);
  key(ALLEGRO_KEY_I, {ALLEGRO_KEY_RCTRL, ALLEGRO_KEY_RSHIFT});
  EXPECT_EQ(picture(), (std::vector<std::string>{"#.#", "###"}));
  expect_rect(0, 0, 2, 1);
  EXPECT_EQ(editor->undo_stack.size(), 4u);
  EXPECT_INVARIANTS(*editor);
}

// The wand's scene: one layer, tile 1 in two regions joined only through
// (2, 1), tile 2 elsewhere, and on layer 1 a cover that the right button sees.
class Wand : public Selection {
 protected:
  // Each digit becomes the tile number at row r, column c on layer 0. Layer 1 stays empty, and W
  // picks the wand once the fixture's SetUp has run.
  void SetUp() override {
    Selection::SetUp();
    new_level(5, 3, 2);
    const char* rows[] = {"11211", "21122", "22211"};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) put(c, r, 0, rows[r][c] - '0');
    key(ALLEGRO_KEY_W);
  }
};

// The cases share one level and each click replaces the selection. From (0, 0) the walk reaches
// (1, 0), (1, 1) and (2, 1), whose other neighbours are 2s. The 1s at (3, 0), (4, 0), (3, 2) and
// (4, 2) are taken only with Ctrl. With layer 1 empty, the right button compares layer 0.
TEST_F(Wand, Gestures) {
  struct Case {
    const char* name;
    std::vector<int> modifiers;
    int col, row, button;
    std::vector<std::string> want;
  } cases[] = {
      {"contiguous", {}, 0, 0, 1, {"##...", ".##..", "....."}},
      {"Ctrl: every match", {ALLEGRO_KEY_LCTRL}, 0, 0, 1, {"##.##", ".##..", "...##"}},
      {"empty cells of another layer", {}, 0, 0, 2, {"##...", ".##..", "....."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int m : c.modifiers) hold(m);
    click(c.col, c.row, c.button);
    for (int m : c.modifiers) let_go(m);
    EXPECT_EQ(picture(), c.want);
    EXPECT_INVARIANTS(*editor);
  }
}

// The walk compares records of the current layer. From an empty cell of layer 1 it selects every
// empty cell there and skips each 5.
TEST_F(Wand, EmptyCellsOfTheCurrentLayer) {
  editor->current_layer = 1;
  put(2, 1, 1, 5);
  click(0, 0);
  EXPECT_EQ(picture(), (std::vector<std::string>{"#####", "##.##", "#####"}));
  key(ALLEGRO_KEY_D, {ALLEGRO_KEY_LCTRL});
  put(0, 2, 1, 5);
  hold(ALLEGRO_KEY_LCTRL);
  click(0, 0);  // with Ctrl, also cells cut off by the 5s
  let_go(ALLEGRO_KEY_LCTRL);
  EXPECT_EQ(picture(), (std::vector<std::string>{"#####", "##.##", ".####"}));
}

// Right-clicking (2, 0), which shows 2, walks over what is shown: the covered (3, 0) and (4, 0),
// then down to (3, 1) and (4, 1).
TEST_F(Wand, RightButtonComparesWhatIsShown) {
  // Layer 1 covers (3, 0) and (4, 0) with tile 2: they now show 2; hidden, 1.
  put(3, 0, 1, 2);
  put(4, 0, 1, 2);
  click(2, 0, 2);  // (3, 1) and (4, 1) show their layer-0 tile 2
  EXPECT_EQ(picture(), (std::vector<std::string>{"..###", "...##", "....."}));
  // Hidden, layer 1 no longer counts. (3, 0) and (4, 0) show 1 again, leaving (2, 0) with no
  // neighbour showing 2.
  editor->layer_visible[1] = false;
  click(2, 0, 2);
  EXPECT_EQ(picture(), (std::vector<std::string>{"..#..", ".....", "....."}));
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Wand, ShiftDoesNotCrossSelectedMatchingCells) {
  // Select (2, 1) alone with the marquee, then Shift-wand from (0, 0): the
  // upper-left region stops at the selected cell.
  key(ALLEGRO_KEY_Q);
  click(2, 1);
  key(ALLEGRO_KEY_W);
  put(3, 1, 0, 1);  // (3, 1) matches but is reachable only through (2, 1)
  hold(ALLEGRO_KEY_LSHIFT);
  click(0, 0);
  let_go(ALLEGRO_KEY_LSHIFT);
  // The add walk steps only onto unselected cells, so it stops at (2, 1). The bounds are the old
  // (2, 1) widened by the new cells.
  EXPECT_EQ(picture(), (std::vector<std::string>{"##...", ".##..", "....."}));
  expect_rect(0, 0, 2, 1);
  // Alt: subtract the region again (the walk passes through selected cells).
  hold(ALLEGRO_KEY_ALT);
  click(1, 1);
  let_go(ALLEGRO_KEY_ALT);
  // The subtract walk steps only onto selected cells and clears all four. (3, 1) was never
  // selected.
  EXPECT_EQ(picture(), (std::vector<std::string>{".....", ".....", "....."}));
  EXPECT_INVARIANTS(*editor);
}

// The group takes flags, x, y, w, h from the selection, here columns 4 to 5 and rows 5 to 6. A
// second G over the same rectangle replaces the flags, and Alt+G removes only the group at the
// selection.
TEST_F(Selection, GroupsAddedReplacedAndRemoved) {
  key(ALLEGRO_KEY_Q);
  stroke({{4, 5}, {5, 6}});
  editor->group_flags = 0x5;
  editor->changed = false;
  key(ALLEGRO_KEY_G);
  ASSERT_EQ(editor->groups.size(), 1u);
  EXPECT_EQ(editor->groups[0], (Group{0x5, 4, 5, 2, 2}));
  EXPECT_TRUE(editor->changed);
  editor->group_flags = 0x2;
  key(ALLEGRO_KEY_G);
  ASSERT_EQ(editor->groups.size(), 1u);
  EXPECT_EQ(editor->groups[0].flags, 0x2u) << "replaced, not combined";
  editor->groups.insert(editor->groups.begin(), Group{0x8, 0, 0, 1, 1});
  key(ALLEGRO_KEY_G, {ALLEGRO_KEY_ALT});
  EXPECT_EQ(editor->groups, (std::vector<Group>{{0x8, 0, 0, 1, 1}}));
  // With no flag set, G leaves the count at one yet still marks the level changed.
  editor->group_flags = 0;
  editor->changed = false;
  key(ALLEGRO_KEY_G);
  EXPECT_EQ(editor->groups.size(), 1u);
  EXPECT_TRUE(editor->changed) << "marked changed even with no item checked";
  EXPECT_EQ(editor->undo_stack.size(), 1u) << "groups take no snapshot";
}

}  // namespace
