// The level view and the palette drawn onto memory bitmaps and compared with
// goldens in tests/data/view; the rules behind them checked on single pixels.
#include "tests/unit/view/view_fixture.h"

namespace {

constexpr uint32_t MAGENTA = 0xff00ffff, GREEN = 0x00ff00ff, GREY = 0x282828ff;

class LevelDrawTest : public ViewFixture {
 protected:
  // A 5 x 3 level of 2 layers: a row of sheet-0 tiles, a sheet-1 tile, the
  // magenta disc over a tile and over nothing, solid cells.
  void small_level() {
    new_level(5, 3, 2);
    put(0, 0, 0, 0, 0, 0, true);
    put(0, 1, 0, 1, 0);
    put(0, 2, 0, 2, 0);
    put(1, 0, 0, 0, 1, 1);
    put(0, 1, 1, 3, 0);
    put(2, 3, 1, 3, 0);
    editor->tiles.edit(2, 4, 0).solid = true;
  }
};

TEST_F(LevelDrawTest, ALevelSmallerThanTheViewHasMagentaBeyondAndGreenBehindEmptyCells) {
  small_level();
  mouse_x = 2 * 16 + 3;  // the cursor box on cell (2, 1)
  mouse_y = 16 + 9;
  ALLEGRO_BITMAP* b = level_view(110, 70, 0, 0, 5, 5, 100, 60);
  golden::expect_matches(b, "view/small_level");
  EXPECT_EQ(rgba(b, 5 + 5 * 16 + 1, 10), MAGENTA);  // right of the level
  EXPECT_EQ(rgba(b, 10, 5 + 3 * 16 + 1), MAGENTA);  // below it
  EXPECT_EQ(rgba(b, 5 + 3 * 16 + 8, 5 + 16 + 8), GREEN);  // an empty cell
  EXPECT_EQ(rgba(b, 2, 2), GREY);                   // outside the clip
}

TEST_F(LevelDrawTest, AHiddenLayerLosesItsTilesButKeepsItsSolidMarks) {
  small_level();
  General::scale = 2;
  editor->layer_visible[0] = false;
  golden::expect_matches(level_view(170, 100, 0, 0, 0, 0, 170, 100), "view/hidden_layer");
}

TEST_F(LevelDrawTest, AScrolledViewStartsAtTheOffsets) {
  new_level(12, 8, 1);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 12; c++) put(r, c, 0, (r + c) % 4, (r / 2) % 2, 0, (r * c) % 5 == 1);
  General::scale = 2;
  golden::expect_matches(level_view(100, 80, 37, 21, 0, 0, 100, 80), "view/scrolled");
  // Content pixel (37, 21) is the view's top-left: the same as drawing from 0
  // and looking 37, 21 pixels in.
  ALLEGRO_BITMAP* whole = level_view(400, 300, 0, 0, 0, 0, 400, 300);
  ALLEGRO_BITMAP* scrolled = pictures[0];
  for (int y = 0; y < 80; y += 7)
    for (int x = 0; x < 100; x += 7) EXPECT_EQ(rgba(scrolled, x, y), rgba(whole, x + 37, y + 21));
}

TEST_F(LevelDrawTest, FloatingContentCoversTheLevelExceptWhereItHoldsEmptyTiles) {
  small_level();
  General::scale = 2;
  editor->clipboard = TileGrid(3, 2, 1);
  TileGrid& k = editor->clipboard.write();
  k.edit(0, 0, 0) = tile(6, 0);           // over the level's tile at (0, 1)
  k.edit(0, 1, 0).solid = true;           // empty record, solid: the level shows, marked solid
  k.edit(1, 0, 0).flags = TILE_FLAG_NO_RECORD;  // no record: the level shows as it is
  k.edit(1, 1, 0) = tile(5, 0);
  k.edit(1, 2, 0) = tile(7, 0, true);
  editor->floating = true;
  editor->float_x = 1;
  editor->float_y = 0;
  view_test::fixed_time = 0.3;
  golden::expect_matches(level_view(170, 100, 0, 0, 0, 0, 170, 100), "view/floating");
}

TEST_F(LevelDrawTest, MarchingAntsAtAFixedClock) {
  new_level(6, 4, 1);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 6; c++) put(r, c, 0, c % 3, r % 2);
  for (auto [r, c] : {std::pair{1, 1}, {1, 2}, {2, 1}, {0, 4}}) select_cell(r, c);
  editor->marquee_active = true;
  General::scale = 2;
  struct Case {
    double time;
    const char* golden;
  };
  // Phase 0 black first, phase 2 black first, phase 1 white first.
  for (const Case& c : {Case{0.1, "view/ants_t0.1"}, Case{0.55, "view/ants_t0.55"},
                        Case{1.3, "view/ants_t1.3"}}) {
    view_test::fixed_time = c.time;
    golden::expect_matches(level_view(200, 130, 0, 0, 2, 2, 196, 126), c.golden);
  }
}

TEST_F(LevelDrawTest, OutlineSidesOfATenPixelCellGetTwoDashes) {
  General::tileSize = 10;
  new_level(3, 3, 1);
  select_cell(1, 1);
  editor->marquee_active = true;
  view_test::fixed_time = 0.1;  // phase 0, white first
  ALLEGRO_BITMAP* b = level_view(30, 30, 0, 0, 0, 0, 30, 30);
  // The top side, a line at y = 11 from x = 10 (the software rasteriser of
  // memory bitmaps puts it on pixel row 10): white 10-13, black 14-17, then
  // 18 undrawn (green); 19 is the right side's line.
  EXPECT_EQ(rgba(b, 11, 10), 0xffffffff);
  EXPECT_EQ(rgba(b, 15, 10), 0x000000ff);
  EXPECT_EQ(rgba(b, 18, 10), GREEN);
}

TEST_F(LevelDrawTest, GroupsAreCyanOutlinesScaledWithTheView) {
  new_level(6, 4, 1);
  editor->groups.push_back(Group{1, 1, 1, 3, 2});
  editor->groups.push_back(Group{2, 4, 0, 1, 1});
  General::scale = 3;
  golden::expect_matches(level_view(300, 200, 0, 0, 0, 0, 300, 200), "view/groups");
}

TEST_F(LevelDrawTest, MovedCellMarkersOnlyWithTheLayerMoverOnItsTargetLayer) {
  small_level();
  General::scale = 2;
  editor->moved_cells = {{1, 0}, {3, 2}, {4, 1}};  // (4, 1) holds no tile on layer 1
  editor->mover_to_layer = 1;
  editor->tool = TOOL_PENCIL;
  ALLEGRO_BITMAP* pencil = level_view(170, 100, 0, 0, 0, 0, 170, 100);
  editor->tool = TOOL_LAYER_MOVER;
  ALLEGRO_BITMAP* mover = level_view(170, 100, 0, 0, 0, 0, 170, 100);
  golden::expect_matches(mover, "view/moved_cells");
  int differing = 0;
  for (int y = 0; y < 100; y++)
    for (int x = 0; x < 170; x++) differing += rgba(pencil, x, y) != rgba(mover, x, y);
  EXPECT_GT(differing, 0);
  // Only the two cells with tiles on layer 1 differ.
  for (int y = 0; y < 100; y++)
    for (int x = 0; x < 170; x++)
      if (rgba(pencil, x, y) != rgba(mover, x, y)) {
        const int col = x / 32, row = y / 32;
        EXPECT_TRUE((col == 1 && row == 0) || (col == 3 && row == 2)) << x << "," << y;
      }
}

TEST_F(LevelDrawTest, SolidMarksFollowTheLevelTypeRule) {
  new_level(2, 1, 2);
  editor->tiles.edit(0, 0, 1).solid = true;  // solid on layer 1 only
  const int cx = 8, cy = 8;                  // the mark's centre of cell (0, 0)
  struct Case {
    LEVEL_TYPE type;
    int current, combo_selected;
    bool draw0, draw1;
    bool marked;
  };
  const Case cases[] = {
      {LEVEL_TYPE_DEFAULT, 0, 0, true, true, true},     // any layer of the list counts
      {LEVEL_TYPE_DEFAULT, 1, 1, false, true, false},   // only layer 0's switch counts
      {LEVEL_TYPE_NAMED_AREA, 1, 1, false, true, true}, // the current layer's switch
      {LEVEL_TYPE_NAMED_AREA, 0, 0, true, true, false}, // layer 0 is not solid
      {LEVEL_TYPE_NAMED_AREA, 1, 1, true, false, false},
  };
  for (const Case& c : cases) {
    editor->level_type = c.type;
    editor->current_layer = c.current;
    test_host::state().layer_selected = c.combo_selected;
    draw_solids = {c.draw0, c.draw1};
    ALLEGRO_BITMAP* b = level_view(32, 16, 0, 0, 0, 0, 32, 16);
    EXPECT_EQ(rgba(b, cx, cy) != GREEN, c.marked) << c.type << " " << c.current;
    EXPECT_EQ(rgba(b, 16 + cx, cy), GREEN);
  }
}

TEST_F(LevelDrawTest, AScreenshotPassHasNoBackgroundAndNoCursorBox) {
  small_level();
  mouse_x = mouse_y = 5;
  draw_yellow_and_purple = false;
  ALLEGRO_BITMAP* b = level_view(100, 60, 0, 0, 0, 0, 100, 60);
  EXPECT_EQ(rgba(b, 3 * 16 + 8, 16 + 8), GREY);  // empty cell: nothing drawn
  EXPECT_EQ(rgba(b, 90, 10), GREY);              // beyond the level
  EXPECT_NE(rgba(b, 0, 0), 0x000000ff);          // no black cursor box edge at (0, 0)
}

TEST_F(LevelDrawTest, BadInputDrawsWithoutReadingOutsideABitmap) {
  // Tiles naming sheets that are not loaded, negative sheets, numbers far
  // beyond a sheet; levels of 1 x 1 and far larger than the view; every
  // scale; views of no size; tile sizes larger than a sheet.
  for (int size : {16, 40, 100}) {
    General::tileSize = size;
    for (auto [w, h] : {std::pair{1, 1}, {300, 2}, {3, 300}}) {
      new_level(w, h, 2);
      put(0, 0, 0, 0, 0, 0, true);
      put(0, 0, 1, 3, 1, 1);
      editor->tiles.edit(0, 0, 1).number = 32000;
      if (w > 1) {
        put(0, 1, 0, 0, 0, 7);
        editor->tiles.edit(0, 1, 1).sheet = -3;
        editor->tiles.edit(0, 1, 1).number = 5;
      }
      selector.selectionX = 250;
      selector.selectionW = -300;
      for (int scale = 1; scale <= 10; scale++) {
        General::scale = scale;
        for (auto [vw, vh] : {std::pair{0, 0}, {1, 1}, {64, 48}, {-5, -5}}) {
          level_view(70, 50, 5, 7, 3, 2, vw, vh);
          picture(70, 50, 0, 0, vw, vh, [&] { tileDrawCallback(13, 5, 0, 0, vw, vh, -1); });
        }
      }
    }
  }
  test_host::state().sheet_selected = 5;  // a sheet that is not loaded: empty palette
  ALLEGRO_BITMAP* b = picture(20, 20, 0, 0, 20, 20, [] { tileDrawCallback(0, 0, 0, 0, 20, 20, -1); });
  EXPECT_EQ(rgba(b, 10, 10), GREY);
  for (ALLEGRO_BITMAP* p : pictures) al_destroy_bitmap(p);
  pictures.clear();
}

TEST_F(LevelDrawTest, ThePaletteOutlinesTheSelectedBlockClippedToTheSheet) {
  General::scale = 2;
  struct Case {
    int x, y, w, h;
    const char* golden;
  };
  // Anchor (3, 1) dragged two columns left: columns 1-3 of row 1.
  for (const Case& c : {Case{3, 1, -3, 1, "view/palette_block"},
                        Case{2, 0, 5, 3, "view/palette_clipped"}}) {
    selector.selectionX = c.x;
    selector.selectionY = c.y;
    selector.selectionW = c.w;
    selector.selectionH = c.h;
    golden::expect_matches(
        picture(140, 80, 0, 0, 140, 80, [] { tileDrawCallback(10, 0, 0, 0, 140, 80, -1); }),
        c.golden);
  }
}

}  // namespace
