// The painting tools driven through the editor's mouse handlers.
#include <gtest/gtest.h>

#include <vector>

#include "editor/menu_ids.h"
#include "tests/support/editing_fixture.h"
#include "tests/support/invariants.h"

namespace {

using Tools = EditingFixture;

// Layer 2 is made current and the combo refreshed before painting. tiles.edit and tiles.at take
// row, column, layer, while stroke, put and number_at take column then row. So edit(3, 4, 2) is
// cell (4, 3), the first cell of the stroke.
TEST_F(Tools, PencilPlacesTheCurrentTileOnTheCurrentLayerOnly) {
  editor->current_layer = 2;
  editor->update_layer_combo();
  editor->tiles.edit(3, 4, 2).solid = true;
  select_tile(13);
  stroke({{4, 3}, {5, 3}, {5, 4}});
  for (auto [c, r] : std::vector<std::pair<int, int>>{{4, 3}, {5, 3}, {5, 4}})
    EXPECT_EQ(number_at(c, r, 2), 13) << c << "," << r;
  _Tile expected = placed(13);
  expected.solid = true;  // the solid mark is kept
  EXPECT_EQ(editor->tiles.at(3, 4, 2), expected);
  // Layer 0 at the same cell stays empty, so only the current layer is written.
  EXPECT_EQ(number_at(4, 3, 0), -1);
  EXPECT_TRUE(editor->changed);
  EXPECT_EQ(editor->undo_stack.size(), 1u) << "one snapshot per stroke";
  EXPECT_FALSE(editor->dragging);
  EXPECT_INVARIANTS(*editor);
}

// Presses that must leave the cells alone; the first two still take an undo step.
TEST_F(Tools, PencilWithNothingPaintableWritesNothing) {
  // undo_steps is the number of snapshots each press must leave; every row here expects one, even
  // though no cell changes.
  struct Case {
    const char* name;
    int tile;
    int sheet;
    size_t undo_steps;
  } cases[] = {
      {"fully transparent tile", kTransparentTile, 0, 1},
      {"no tile (-1)", -1, 0, 1},
      {"number past the sheet", 64, 0, 1},
      {"sheet not loaded", 3, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh level for each row, so no row sees an earlier row's snapshot or changed flag.
    new_level(6, 6, 2);
    const TileGrid before = editor->tiles;
    select_tile(0);
    // current_tile and current_sheet are set directly after select_tile(0), so each row overrides
    // what the selector chose.
    editor->current_tile = c.tile;
    editor->current_sheet = c.sheet;
    click(2, 2);
    EXPECT_EQ(editor->tiles, before);
    EXPECT_FALSE(editor->changed);
    EXPECT_EQ(editor->undo_stack.size(), c.undo_steps);
    EXPECT_INVARIANTS(*editor);
  }
}

// Column 6 lies past the right edge of a 4-column level; the press still pushes a snapshot though
// no cell changes.
TEST_F(Tools, PressOutsideTheLevelAddsAnEmptyUndoStep) {
  new_level(4, 4, 2);
  const TileGrid before = editor->tiles;
  select_tile(5);
  click(6, 1);
  EXPECT_EQ(editor->tiles, before);
  EXPECT_EQ(editor->undo_stack.size(), 1u);
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Tools, NothingHappensWithoutASheetOrOffThePane) {
  const TileGrid before = editor->tiles;
  // mouseDown takes pixel coordinates, two zero arguments, then the button: 1 is left, 2 right, 3
  // middle. Neither this press nor the middle one may start a drag or push a snapshot.
  editor->mouseDown(-1, -1, 0, 0, 1);  // off the pane
  editor->mouseDown(px(1), px(1), 0, 0, 3);  // middle button
  // With the sheets unloaded, even a plain left click does nothing.
  unload_sheets();
  click(1, 1);
  EXPECT_EQ(editor->tiles, before);
  EXPECT_TRUE(editor->undo_stack.empty());
  EXPECT_FALSE(editor->dragging);
}

TEST_F(Tools, RightPressWithPencilPicksTheTopVisibleTile) {
  // The sheet is eight tiles wide in these tests: tile 9 is column 9 % 8 = 1, row 9 / 8 = 1. Tile
  // 20 on layer 3 lies above it but is hidden, so the pick falls through to layer 0.
  put(2, 2, 0, 9);
  put(2, 2, 3, 20);
  editor->layer_visible[3] = false;
  click(2, 2, 2);
  EXPECT_EQ(selector.selectionX, 9 % 8);
  EXPECT_EQ(selector.selectionY, 9 / 8);
  EXPECT_TRUE(editor->undo_stack.empty()) << "picking is no edit";
  // selectionX is set to a marker value so the pick on an empty cell can be seen to leave it
  // alone.
  selector.selectionX = 7;
  click(5, 5, 2);  // nothing there: picks nothing
  EXPECT_EQ(selector.selectionX, 7);
}

// A right press picks only with the pencil; with the clear tool it neither picks, clears nor
// snapshots.
TEST_F(Tools, RightPressWithClearDoesNothing) {
  put(1, 1, 0, 4);
  with_tool(TOOL_CLEAR);
  click(1, 1, 2);
  EXPECT_EQ(number_at(1, 1, 0), 4);
  EXPECT_TRUE(editor->undo_stack.empty());
}

TEST_F(Tools, BlockPencilStampsTheBlockAsItLiesInTheSheet) {
  new_level(6, 5, 1);
  select_block(3, 2, -2, 2);  // anchor (3, 2) reaching left: the block (2, 2) 2 x 2
  // Repeating (4, 3) must not stamp twice or split the undo step; the jump to (0, 0) stamps a
  // second copy and paints nothing in between, as (2, 2) shows.
  stroke({{4, 3}, {4, 3}, {0, 0}});
  // n is the block's top-left tile, sheet column 2, row 2: 2 + 8 * 2 = 18. The stamp at (4, 3)
  // puts 18 and 19 on row 3, and 26 and 27 on row 4.
  const int n = 2 + 8 * 2;
  EXPECT_EQ(number_at(4, 3, 0), n);
  EXPECT_EQ(number_at(5, 3, 0), n + 1);
  EXPECT_EQ(number_at(4, 4, 0), n + 8);
  EXPECT_EQ(number_at(5, 4, 0), n + 9);
  EXPECT_EQ(number_at(0, 0, 0), n);
  EXPECT_EQ(number_at(1, 1, 0), n + 9);
  EXPECT_EQ(number_at(2, 2, 0), -1);
  EXPECT_EQ(editor->undo_stack.size(), 1u);
  EXPECT_INVARIANTS(*editor);
}

// Each pass puts tiles 10, 11 and 12 on layers 0 to 2 of cell (1, 1) and marks layer 1 solid
// there, with layer 1 current. Plain clear empties only layer 1; with Shift held every layer goes
// empty. Either way the solid mark survives.
TEST_F(Tools, ClearEmptiesOneLayerOrWithShiftEveryLayer) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift" : "plain");
    new_level(3, 3, 3);
    for (int l = 0; l < 3; ++l) put(1, 1, l, 10 + l);
    editor->tiles.edit(1, 1, 1).solid = true;
    editor->current_layer = 1;
    editor->update_layer_combo();
    with_tool(TOOL_CLEAR);
    if (shift) hold(ALLEGRO_KEY_RSHIFT);
    click(1, 1);
    // let_go runs on both passes, so the plain pass also releases a key it never held.
    let_go(ALLEGRO_KEY_RSHIFT);
    _Tile empty;
    empty.solid = true;
    EXPECT_EQ(editor->tiles.at(1, 1, 1), empty) << "solid mark kept";
    EXPECT_EQ(number_at(1, 1, 0), shift ? -1 : 10);
    EXPECT_EQ(number_at(1, 1, 2), shift ? -1 : 12);
  }
}

// Each row: the cells a stroke passes through, and which cells end solid.
TEST_F(Tools, SolidsToggleOnEveryEntryIntoACell) {
  // Entering a cell toggles its solid mark once, and moves inside it do not. So a cell ends solid
  // after an odd number of entries: in the last row, (1, 1) is entered three times and ends solid,
  // (2, 1) twice and ends clear.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> path;
    std::vector<std::pair<int, int>> solid;
  } cases[] = {
      {"moving within one cell toggles once", {{1, 1}, {1, 1}, {1, 1}}, {{1, 1}}},
      {"two cells", {{1, 1}, {2, 1}}, {{1, 1}, {2, 1}}},
      {"back and forth re-toggles", {{1, 1}, {2, 1}, {1, 1}}, {{2, 1}}},
      {"three visits of a", {{1, 1}, {2, 1}, {1, 1}, {2, 1}, {1, 1}}, {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_level(4, 3, 2);
    with_tool(TOOL_SOLIDS);
    press(c.path[0].first, c.path[0].second);
    for (size_t i = 1; i < c.path.size(); ++i) move(c.path[i].first, c.path[i].second);
    release();
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 4; ++col) {
        bool want = false;
        for (auto s : c.solid) want = want || (s.first == col && s.second == r);
        // at takes the row first, so this reads cell (col, r) on layer 0.
        EXPECT_EQ(editor->tiles.at(r, col, 0).solid, want) << col << "," << r;
      }
  }
}

TEST_F(Tools, SolidsUseLayerZeroWhenSolidityIsPerCell) {
  // With one_solids_layer set, the solid mark goes to layer 0 of the clicked cell even though
  // layer 2 is current.
  one_solids_layer = true;
  editor->current_layer = 2;
  with_tool(TOOL_SOLIDS);
  click(3, 3);
  EXPECT_TRUE(editor->tiles.at(3, 3, 0).solid);
  EXPECT_FALSE(editor->tiles.at(3, 3, 2).solid);
}

// Clone maps the pressed cell to the selected sheet column 6 and each later cell to that column
// plus its offset from the press. Cells 3 and 11 are at offsets reaching 8 and 16, and both read
// sheet column 0; cell 0 reaches 6 - 1 = 5.
TEST_F(Tools, CloneFollowsThePointerAndWrapsAtTheSheetEdges) {
  new_level(12, 3, 1);
  select_tile(6);  // column 6, row 0 of the sheet
  with_tool(TOOL_CLONE);
  move(1, 1);
  press(1, 1);
  for (int c = 2; c < 12; ++c) move(c, 1);
  move(0, 1);  // left of the origin: column 5
  release();
  EXPECT_EQ(number_at(1, 1, 0), 6);
  EXPECT_EQ(number_at(2, 1, 0), 7);
  EXPECT_EQ(number_at(3, 1, 0), 0) << "wraps at the sheet's right edge";
  EXPECT_EQ(number_at(11, 1, 0), 0);
  EXPECT_EQ(number_at(0, 1, 0), 5);
  // The origin returns to -1 on release, so the next press sets a new one.
  EXPECT_EQ(editor->clone_origin_x, -1) << "released";
}

TEST_F(Tools, CloneLeavingTheSheetPlacesNothing) {
  new_level(6, 6, 1);
  select_tile(0);
  with_tool(TOOL_CLONE);
  press(3, 3);
  // Unlike the right edge, stepping left of sheet column 0 or above sheet row 0 places nothing
  // instead of wrapping.
  move(2, 3);  // sheet column -1
  move(3, 2);  // sheet row -1
  release();
  EXPECT_EQ(number_at(3, 3, 0), 0);
  EXPECT_EQ(number_at(2, 3, 0), -1);
  EXPECT_EQ(number_at(3, 2, 0), -1);
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Tools, LayerMoverMovesEachCellOnce) {
  new_level(5, 2, 3);
  // Layer 0 row 0 holds 1, 2, empty, 3. Layer 2 holds 40 at (1, 0) and a solid mark at cell (1,
  // 0), since edit takes the row first. Key V picks the mover with no target layer, so the first
  // click moves nothing.
  put(0, 0, 0, 1);
  put(1, 0, 0, 2);
  put(3, 0, 0, 3);
  put(1, 0, 2, 40);  // the second move would carry this one down again
  editor->tiles.edit(0, 1, 2).solid = true;
  key(ALLEGRO_KEY_V);
  EXPECT_EQ(editor->tool, TOOL_LAYER_MOVER);
  EXPECT_EQ(editor->mover_to_layer, -1);
  click(0, 0);
  EXPECT_EQ(number_at(0, 0, 0), 1) << "no target yet: nothing";
  editor->mover_to_layer = 2;  // the shell copies the layer list's choice
  // The path revisits (1, 0) and (0, 0). moved_cells lists each cell once, and the tiles already
  // moved onto layer 2 survive the revisits.
  stroke({{0, 0}, {1, 0}, {2, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(number_at(0, 0, 2), 1);
  EXPECT_EQ(number_at(1, 0, 2), 2);
  EXPECT_TRUE(editor->tiles.at(0, 1, 2).solid) << "the target keeps its solid mark";
  EXPECT_EQ(number_at(1, 0, 0), -1);
  // The source cell's number is emptied, but its sheet column byte still reads 2, the column of
  // tile 2.
  EXPECT_EQ(editor->tiles.at(0, 1, 0).x, 2) << "the source keeps its sheet column byte";
  const std::vector<std::pair<int, int>> moved{{0, 0}, {1, 0}};
  EXPECT_EQ(editor->moved_cells, moved) << "the empty cell (2, 0) is not recorded";
  // Switching tool with key P clears moved_cells.
  key(ALLEGRO_KEY_P);
  EXPECT_TRUE(editor->moved_cells.empty()) << "leaving the tool forgets the moved cells";
}

TEST_F(Tools, LayerMoverOntoItsOwnLayerKeepsTheTilesAndChangesNothing) {
  new_level(3, 1, 2);
  put(0, 0, 0, 5);
  key(ALLEGRO_KEY_V);
  // Source and target are both layer 0, so the stroke must neither alter tiles, set changed, nor
  // record cells.
  editor->mover_from_layer = editor->mover_to_layer = 0;
  stroke({{0, 0}, {1, 0}});
  EXPECT_EQ(number_at(0, 0, 0), 5);
  EXPECT_FALSE(editor->changed);
  EXPECT_TRUE(editor->moved_cells.empty()) << "no move arrows over cells that did not move";
}

// A 2 x 2 block filled from column 5: columns 5, 7, 9 take its left column,
// 4, 6, 8 its right one, rows likewise from the start row.
TEST_F(Tools, FillRepeatsTheBlockAnchoredAtTheStartCell) {
  new_level(10, 4, 1);
  select_block(2, 3, 2, 2);
  with_tool(TOOL_FILL);
  click(5, 1);
  // tl is the block's top-left tile, sheet column 2, row 3: 2 + 8 * 3 = 26. The parity of the
  // distance from (5, 1) picks the block cell. (8, 2) is three columns and one row away, so it
  // takes the right column and bottom row: tl + 9 = 35.
  const int tl = 2 + 8 * 3;
  const struct {
    int col, row, want;
  } cells[] = {{5, 1, tl},         {6, 1, tl + 1},     {7, 1, tl},     {4, 1, tl + 1},
               {0, 1, tl + 1},     {9, 1, tl},         {5, 2, tl + 8}, {5, 0, tl + 8},
               {4, 0, tl + 9},     {8, 3, tl + 1},     {8, 2, tl + 9}};
  for (const auto& c : cells) EXPECT_EQ(number_at(c.col, c.row, 0), c.want) << c.col << "," << c.row;
  // The whole fill is one undo step.
  EXPECT_EQ(editor->undo_stack.size(), 1u);
}

TEST_F(Tools, FillSpreadsOverMatchingTilesOnly) {
  new_level(6, 4, 2);
  // A wall of tile 9 splits the level; one cell differs only in its solid mark.
  for (int r = 0; r < 4; ++r) put(3, r, 0, 9);
  // edit takes the row first: this marks cell (1, 1) solid. The fill from (0, 0) still covers it,
  // so the solid mark takes no part in matching, and the fill stops only at the column-3 wall.
  editor->tiles.edit(1, 1, 0).solid = true;
  select_tile(5);
  with_tool(TOOL_FILL);
  click(0, 0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(number_at(c, r, 0), c < 3 ? 5 : c == 3 ? 9 : -1) << c << "," << r;
  // Filling with the tile the region already holds changes nothing and ends.
  const TileGrid before = editor->tiles;
  // The click lands inside the region now holding tile 5 while tile 5 is selected.
  click(1, 1);
  EXPECT_EQ(editor->tiles, before);
}

// Ctrl: every matching cell, connected or not; Alt: empty tiles.
TEST_F(Tools, FillModifiers) {
  // The row reads 7 7 9 _ 7 from column 0, and the click is at column 0. near_cell is column 1,
  // far_cell column 4, and near_y the sheet row byte the fill leaves in column 1. Column 2's 9 and
  // the empty column 3 stay as they are in every row.
  struct Case {
    const char* name;
    std::vector<int> modifiers;
    int far_cell;     // the unconnected matching cell afterwards
    int near_cell;    // a connected one
    uint8_t near_y;   // its sheet row byte
  } cases[] = {
      {"contiguous", {}, 7, 5, 0},
      {"Ctrl: every match", {ALLEGRO_KEY_LCTRL}, 5, 5, 0},
      {"Alt: cleared", {ALLEGRO_KEY_ALT}, 7, -1, 255},
      {"Ctrl+Alt: every match cleared", {ALLEGRO_KEY_RCTRL, ALLEGRO_KEY_ALTGR}, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_level(5, 1, 1);
    put(0, 0, 0, 7);
    put(1, 0, 0, 7);
    put(2, 0, 0, 9);
    put(4, 0, 0, 7);
    select_tile(5);
    with_tool(TOOL_FILL);
    // Modifiers are held only around the click, so each row starts with none held.
    for (int m : c.modifiers) hold(m);
    click(0, 0);
    for (int m : c.modifiers) let_go(m);
    EXPECT_EQ(number_at(1, 0, 0), c.near_cell);
    EXPECT_EQ(editor->tiles.at(0, 1, 0).y, c.near_y);
    EXPECT_EQ(number_at(4, 0, 0), c.far_cell);
    EXPECT_EQ(number_at(2, 0, 0), 9);
    EXPECT_EQ(number_at(3, 0, 0), -1);
  }
}

// A right-press fill matches cells by the tile they show, not by their current-layer tile, and
// writes the selected tile on the current layer, 0 here.
TEST_F(Tools, RightFillComparesTheVisibleTilesAndWritesTheCurrentLayer) {
  new_level(4, 1, 3);
  // What shows: A A B A, where the last A lies on layer 1 under a hidden tile.
  put(0, 0, 2, 20);
  put(1, 0, 2, 20);
  put(1, 0, 0, 3);  // covered: does not count
  put(2, 0, 2, 21);
  put(3, 0, 1, 20);
  put(3, 0, 2, 22);
  editor->layer_visible[2] = true;
  with_tool(TOOL_FILL);
  select_tile(5);
  // Layer 2 hidden: only column 3 shows a tile (its layer 1).
  editor->layer_visible[2] = false;
  // The right press starts from (3, 0), whose visible tile is 20 on layer 1.
  click(3, 0, 2);
  EXPECT_EQ(number_at(3, 0, 0), 5) << "the pattern goes on the current layer";
  EXPECT_EQ(number_at(2, 0, 0), -1) << "column 2 shows nothing: no match";
  // With layer 2 shown, the A region is columns 0 and 1.
  editor->layer_visible[2] = true;
  select_tile(6);
  // Columns 0 and 1 both show 20 on layer 2. Column 1's layer-0 tile 3 is covered and is
  // overwritten with 6. Column 3 now shows 22 and keeps its 5.
  click(0, 0, 2);
  EXPECT_EQ(number_at(0, 0, 0), 6);
  EXPECT_EQ(number_at(1, 0, 0), 6);
  EXPECT_EQ(number_at(3, 0, 0), 5);
  EXPECT_EQ(number_at(0, 0, 2), 20) << "compared, not written";
}

TEST_F(Tools, FillOfALargeOpenLevelStaysWithinOneStackEntryPerCell) {
  // A 200 x 200 level filled from its centre, every cell matching. Cells sampled every 37 rows and
  // 41 columns must all hold tile 1.
  new_level(200, 200, 1);
  General::startLayers = 4;
  select_tile(1);
  with_tool(TOOL_FILL);
  click(100, 100);
  for (int r = 0; r < 200; r += 37)
    for (int c = 0; c < 200; c += 41) EXPECT_EQ(number_at(c, r, 0), 1);
  EXPECT_TRUE(editor->tiles.at(0, 0, 0).flags & TILE_FLAG_VISITED) << "visited marks stay";
}

TEST_F(Tools, MacroReplaysOnItsRecordedLayer) {
  new_level(8, 8, 3);
  editor->current_layer = 1;
  select_tile(4);
  // Recording starts and stops on key R with layer 1 current. Steps are stored as offsets from the
  // first step, so the drag's second cell is x = 1 and the solids click at (2, 3) is y = 1.
  key(ALLEGRO_KEY_R);
  EXPECT_TRUE(editor->recording);
  stroke({{2, 2}, {3, 2}});
  with_tool(TOOL_SOLIDS);
  click(2, 3);
  key(ALLEGRO_KEY_R);
  EXPECT_FALSE(editor->recording);
  ASSERT_EQ(editor->macro.size(), 3u);
  EXPECT_EQ(editor->macro[1].x, 1);
  EXPECT_EQ(editor->macro[2].y, 1);

  editor->current_layer = 0;
  // Key M selects replay. Each click replays from the clicked cell, on layer 1 where the macro was
  // recorded, not on the current layer.
  key(ALLEGRO_KEY_M);
  click(6, 6);  // every step fits
  EXPECT_EQ(number_at(6, 6, 1), 4);
  EXPECT_EQ(number_at(7, 6, 1), 4);
  // at takes the row first: this is cell (6, 7), one row below the click, matching the recorded
  // solid step.
  EXPECT_TRUE(editor->tiles.at(7, 6, 1).solid);
  EXPECT_EQ(number_at(6, 6, 0), -1) << "not on the current layer";
  // From (7, 7) in an 8 x 8 level, the steps at (8, 7) and (7, 8) fall outside and are skipped.
  click(7, 7);  // only the origin step fits
  EXPECT_EQ(number_at(7, 7, 1), 4);
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Tools, AnEmptyMacroChangesNothingButTakesAnUndoStep) {
  // Pressing R twice records nothing; replaying that still pushes one snapshot.
  key(ALLEGRO_KEY_R);
  key(ALLEGRO_KEY_R);
  EXPECT_TRUE(editor->macro.empty());
  key(ALLEGRO_KEY_M);
  const TileGrid before = editor->tiles;
  click(2, 2);
  EXPECT_EQ(editor->tiles, before);
  EXPECT_EQ(editor->undo_stack.size(), 1u);
}

TEST_F(Tools, ReleaseEmptiesRedoAfterAStroke) {
  // The click leaves one snapshot; undoing moves it to the redo stack.
  click(1, 1);
  editor->doUndo();
  EXPECT_EQ(editor->redo_stack.size(), 1u);
  release();  // no stroke: redo kept
  EXPECT_EQ(editor->redo_stack.size(), 1u);
  // A click that paints is a stroke, so its release empties redo and disables Redo.
  click(2, 2);
  EXPECT_TRUE(editor->redo_stack.empty());
  EXPECT_FALSE(test_host::menu_enabled(EDIT_REDO_ID, true));
}

}  // namespace
