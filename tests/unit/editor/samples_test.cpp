// The bundled sample level opens with the bundled tile set.
#include <gtest/gtest.h>

#include <string>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "tests/support/test_host.h"
#include "tests/unit/editor/sheet_test_support.h"

namespace {

const std::string kSamples = IVREL_TEST_DATA "/../../samples";

TEST(Samples, SampleLevelOpensWithTheSampleTileSet) {
  test_host::reset();
  reset_general_settings();
  loadTileSheets(kSamples.c_str());
  ASSERT_EQ(tileSheets.size(), 2u);
  Iv_Leveleditor editor(4);

  ASSERT_TRUE(editor.load(kSamples + "/sample.zqm"));

  EXPECT_TRUE(test_host::state().boxes.empty());
  EXPECT_EQ(editor.level_type, LEVEL_TYPE_DEFAULT);
  EXPECT_EQ(editor.width(), 40);
  EXPECT_EQ(editor.height(), 25);
  EXPECT_EQ(editor.layers, 4);
  ASSERT_EQ(editor.groups.size(), 1u);
  EXPECT_EQ(editor.groups[0], (Group{1, 22, 3, 9, 6}));
  // Every placed tile names a loaded sheet and a drawn (not blank) tile of it.
  int placed = 0, winter = 0;
  for (int row = 0; row < editor.height(); row++)
    for (int col = 0; col < editor.width(); col++)
      for (int layer = 0; layer < editor.layers; layer++) {
        const _Tile& t = editor.tiles.at(row, col, layer);
        if (!t.has_tile()) continue;
        placed++;
        winter += t.sheet == 1;
        ASSERT_LT(t.sheet, 2);
        ASSERT_EQ(t.number, t.y * tiles_per_row() + t.x);
        EXPECT_FALSE(blank[t.y][t.x][t.sheet]) << "row " << row << " column " << col;
      }
  EXPECT_GT(placed, 40 * 25);  // the ground layer is full, with more on top
  EXPECT_GT(winter, 0);
  // The pond is solid, the road is not.
  EXPECT_TRUE(editor.tiles.at(17, 10, 0).solid);
  EXPECT_FALSE(editor.tiles.at(10, 0, 0).solid);
  sheet_test::unload_sheets();
}

}  // namespace
