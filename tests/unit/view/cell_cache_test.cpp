// The cell cache draws the same picture as drawing every cell directly,
// through scrolling, edits, hidden layers, solid switches, floating content
// and scale changes.
#include "editor/view/cell_cache.h"

#include <random>

#include "tests/unit/view/view_fixture.h"

namespace {

class CellCacheTest : public ViewFixture {
 protected:
  // The cache switch is global, so it is switched back on even when a test stopped midway.
  void TearDown() override {
    level_cell_cache_enabled = true;
    ViewFixture::TearDown();
  }

  // The frame drawn both ways must match pixel for pixel.
  void expect_same_frame(const char* what, int ox, int oy) {
    // Both frames use the same arguments and differ only in the cache switch, which is left on
    // afterwards so later frames use and update the cache.
    level_cell_cache_enabled = true;
    ALLEGRO_BITMAP* cached = level_view(150, 110, ox, oy, 4, 3, 140, 100);
    level_cell_cache_enabled = false;
    ALLEGRO_BITMAP* direct = level_view(150, 110, ox, oy, 4, 3, 140, 100);
    level_cell_cache_enabled = true;
    // Counts differing pixels rather than stopping at the first, so the message shows how far
    // apart the frames are.
    int differing = 0;
    for (int y = 0; y < 110; y++)
      for (int x = 0; x < 150; x++) differing += rgba(cached, x, y) != rgba(direct, x, y);
    EXPECT_EQ(differing, 0) << what << " at " << ox << "," << oy;
  }
};

TEST_F(CellCacheTest, CachedFramesEqualDirectOnes) {
  new_level(20, 14, 3);
  // A fixed seed makes the level the same on every run; rng() % 3 gives about two cells in three a
  // tile.
  std::mt19937 rng(3);
  for (int r = 0; r < 14; r++)
    for (int c = 0; c < 20; c++)
      for (int l = 0; l < 3; l++)
        if (rng() % 3) put(r, c, l, rng() % 4, rng() % 3, rng() % 3, rng() % 5 == 0);
  General::scale = 2;
  expect_same_frame("first frame", 0, 0);
  expect_same_frame("one pixel right", 1, 0);
  expect_same_frame("a few cells down and right", 77, 45);
  // At scale 2 one cell is 32 pixels, so these offsets leave only 60 by 30 pixels of level in
  // view, with the rest beyond its end.
  expect_same_frame("past the level's end", 20 * 32 - 60, 14 * 32 - 30);
  expect_same_frame("back to the start", 0, 0);
  // Edits after frames were cached must reach the next frame: a tile change and a flipped solid
  // flag.
  put(1, 1, 2, 3, 0);  // an edit in view
  editor->tiles.edit(2, 3, 0).solid = !editor->tiles.at(2, 3, 0).solid;
  expect_same_frame("after edits", 0, 0);
  editor->layer_visible[1] = false;
  expect_same_frame("a hidden layer", 5, 5);
  draw_solids[0] = false;
  expect_same_frame("solid marks off", 5, 5);
  draw_solids[0] = true;
  // Floating content includes a NO_RECORD cell, through which the level shows; moving float_x
  // checks that cached cells follow the content.
  editor->clipboard = TileGrid(2, 2, 1);
  editor->clipboard.edit(0, 0, 0) = tile(5, 0, true);
  editor->clipboard.edit(1, 1, 0).flags = TILE_FLAG_NO_RECORD;
  editor->floating = true;
  editor->float_x = 2;
  editor->float_y = 1;
  expect_same_frame("floating content", 5, 5);
  editor->float_x = 3;
  expect_same_frame("floating content moved", 5, 5);
  General::scale = 3;
  expect_same_frame("another scale", 50, 20);
  // In a named area the solid marks depend on the current layer, so switching layers must change
  // the cached marks.
  editor->level_type = LEVEL_TYPE_NAMED_AREA;
  editor->current_layer = 1;
  test_host::state().layer_selected = 1;
  expect_same_frame("solids per layer", 50, 20);
  // A smaller new level must not reuse cells cached for the old, larger one.
  new_level(3, 2, 1);
  put(0, 0, 0, 1, 0);
  expect_same_frame("a new smaller level", 0, 0);
}

}  // namespace
