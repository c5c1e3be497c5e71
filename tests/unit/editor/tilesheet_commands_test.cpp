// Reload Tiles, Load Tiles, Set Tile Size, the renumbering of placed tiles
// and the palette size.
#include "editor/sheets/tilesheet_commands.h"

#include <gtest/gtest.h>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/model/tile_grid.h"
#include "editor/sheets/tilesheet_renumber.h"
#include "editor/sheets/tilesheets.h"
#include "tests/support/test_host.h"
#include "tests/unit/editor/sheet_test_support.h"

using sheet_test::TempDir;

namespace {

class TileSheetCommandsTest : public ::testing::Test {
 protected:
  // Resets the recorded host state, the general settings and any loaded sheets, so each test
  // starts with no editor and no sheets.
  void SetUp() override {
    test_host::reset();
    reset_general_settings();
    sheet_test::unload_sheets();
  }
  void TearDown() override {
    // Tests that create the global editor leave it to be deleted here. Nulling it keeps later
    // loads from seeing a dangling editor.
    delete levelEditor;
    levelEditor = nullptr;
    sheet_test::unload_sheets();
  }

  // A 256 x 256 sheet (16 x 16 tiles of 16 pixels) in `dir`, in use as tile_load_path.
  void use_sheet_dir() {
    // 256 / 16 = 16 tiles per row and 16 rows.
    sheet_test::write_sheet(dir.file("tiles0.png"), 256, 256, 1);
    tile_load_path = dir.path;
  }

  TempDir dir;
};

// ---- Set Tile Size ---------------------------------------------------------------

// Tile 17 = column 1, row 1 at 16 tiles a row; at tile size 8 the sheet has 32
// a row and the same stored position is tile 33.
TEST_F(TileSheetCommandsTest, SetTileSizeRenumbersPlacedTilesAndRemembersTheSize) {
  use_sheet_dir();
  loadTileSheets(tile_load_path.c_str());
  levelEditor = new Iv_Leveleditor(4);
  // The placed tile's number 17 matches its stored position at 16 per row: 1 * 16 + 1.
  _Tile& placed = levelEditor->tiles.edit(2, 3, 1);
  placed.number = 17;
  placed.sheet = 0;
  placed.x = 1;
  placed.y = 1;
  // An untouched cell, kept to show that renumbering leaves blank records alone.
  const _Tile empty_before = levelEditor->tiles.at(0, 0, 0);
  test_host::state().sheet_selected = 5;
  // The refused cases show that answers 2 and 0 stop the change, so answer 1 is the one that lets
  // it proceed.
  test_host::state().box_answers = {1};

  set_tile_size(8);

  const test_host::State& host = test_host::state();
  ASSERT_EQ(host.boxes.size(), 1u);
  const test_host::MessageBox warning{
      "Warning", "Tile size changes can alter the level structure.", "Continue?", MSGBOX_YES_NO};
  EXPECT_EQ(host.boxes[0], warning);
  // At 8 pixels the 256-pixel sheet has 32 tiles per row, so stored position (1, 1) becomes 1 * 32
  // + 1 = 33, while x and y stay as they were.
  EXPECT_EQ(levelEditor->tiles.at(2, 3, 1).number, 33);
  EXPECT_EQ(levelEditor->tiles.at(2, 3, 1).x, 1);
  EXPECT_EQ(levelEditor->tiles.at(2, 3, 1).y, 1);
  EXPECT_EQ(levelEditor->tiles.at(0, 0, 0), empty_before);
  EXPECT_EQ(General::tileSize, 8);
  EXPECT_EQ(my_tile_size, 8);
  EXPECT_EQ(save_tile_size, 8);
  EXPECT_EQ(host.level_pane_w, 20 * 8 * 3);  // resizeScrollpane with the new size
  EXPECT_EQ(host.level_pane_scrolled_to_origin, 1);
  EXPECT_EQ(host.tile_selector_resets, 1);
  // 32 tiles * 8 pixels * scale 3 = 768. This is the same palette size as at 16 pixels, because
  // the whole sheet is still shown.
  EXPECT_EQ(host.tile_pane_w, 32 * 8 * 3);
  EXPECT_EQ(host.tile_pane_h, 32 * 8 * 3);
  EXPECT_EQ(host.sheet_selected, 5);  // kept
  // The blank table is rebuilt from sheet 0 at the new size: 256 / 8 = 32 tile rows.
  EXPECT_EQ(blank.size(), 32u);       // rebuilt for 8-pixel tiles
}

// label names the instantiation, size goes to set_tile_size, and boxes_shown is how many questions
// are expected before the refusal.
struct RefusedSizeCase {
  const char* label;
  int size;
  std::deque<int> answers;  // answers queued for the question
  size_t boxes_shown;
};

class SetTileSizeRefusedTest : public TileSheetCommandsTest,
                               public ::testing::WithParamInterface<RefusedSizeCase> {};

// Every refused case must leave the 16-pixel size, both remembered sizes at their reset value -1,
// the loaded bitmap and the panes untouched.
TEST_P(SetTileSizeRefusedTest, ChangesNothing) {
  use_sheet_dir();
  loadTileSheets(tile_load_path.c_str());
  ALLEGRO_BITMAP* sheet_before = tileSheets[0];
  test_host::state().box_answers = GetParam().answers;

  set_tile_size(GetParam().size);

  const test_host::State& host = test_host::state();
  EXPECT_EQ(host.boxes.size(), GetParam().boxes_shown);
  EXPECT_EQ(General::tileSize, 16);
  EXPECT_EQ(my_tile_size, -1);
  EXPECT_EQ(save_tile_size, -1);
  // Comparing the bitmap pointer detects a reload, because a reload would put a new bitmap in slot
  // 0.
  EXPECT_EQ(tileSheets[0], sheet_before);  // not reloaded
  EXPECT_EQ(host.level_pane_scrolled_to_origin, 0);
  EXPECT_EQ(host.tile_selector_resets, 0);
  EXPECT_EQ(host.tile_pane_w, -1);
}

// The same size and size 0 are refused before any question is asked. Size 8 asks once and then
// stops on answer 2 or 0 (the box closed).
INSTANTIATE_TEST_SUITE_P(
    Cases, SetTileSizeRefusedTest,
    ::testing::Values(RefusedSizeCase{"SameSize", 16, {1}, 0},
                      RefusedSizeCase{"AnsweredNo", 8, {2}, 1},
                      RefusedSizeCase{"BoxClosed", 8, {0}, 1},
                      RefusedSizeCase{"ZeroSize", 0, {1}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- Renumbering ------------------------------------------------------------------

TEST(RenumberPlacedTiles, KeepsTheStoredSheetPosition) {
  struct Case {
    // The expected number is y * per_row + x when that fits in a 16-bit signed number. 255 * 128 =
    // 32640 fits; 255 * 129 = 32895 does not, so that tile keeps its number. With per_row 0 the
    // result is just x.
    int per_row, x, y, number, expected;
  };
  const Case cases[] = {
      {16, 1, 1, 17, 17},     {32, 1, 1, 17, 33},     {0, 5, 3, 53, 5},
      {128, 0, 255, 1, 32640},  // largest that fits 16 bits at this width
      {129, 0, 255, 7, 7},      // 32895 does not fit: the tile keeps its number
      {16, 1, 1, -1, -1},       // no tile stays no tile
      {16, 2, 3, TILE_NUMBER_UNKNOWN, 50},  // read before any sheet was loaded
      {129, 0, 255, TILE_NUMBER_UNKNOWN, TILE_NUMBER_UNKNOWN},
  };
  for (const Case& c : cases) {
    // A one-cell grid per case keeps the cases apart.
    TileGrid grid(1, 1, 1);
    _Tile& tile = grid.edit(0, 0, 0);
    tile.number = static_cast<int16_t>(c.number);
    tile.sheet = 0;
    tile.x = static_cast<uint8_t>(c.x);
    tile.y = static_cast<uint8_t>(c.y);

    renumber_placed_tiles(grid, c.per_row);

    EXPECT_EQ(grid.at(0, 0, 0).number, c.expected)
        << "per_row " << c.per_row << " x " << c.x << " y " << c.y;
  }
}

TEST_F(TileSheetCommandsTest, LoadWithoutEditorOrWithoutSheetsLeavesTilesAlone) {
  use_sheet_dir();
  // The first load runs while levelEditor is still null from TearDown or the initial state.
  loadTileSheets(tile_load_path.c_str());  // no editor yet: nothing to renumber, no crash
  levelEditor = new Iv_Leveleditor(1);
  _Tile& placed = levelEditor->tiles.edit(0, 0, 0);
  placed.number = 99;
  placed.sheet = 0;
  placed.x = 1;
  placed.y = 1;

  TempDir empty;
  // Nothing loads from an empty folder. The tile keeps 99 even though its position gives 1 * 16 +
  // 1 = 17, which shows that no renumbering ran.
  loadTileSheets(empty.path.c_str());

  EXPECT_EQ(levelEditor->tiles.at(0, 0, 0).number, 99);
}

// ---- Reload Tiles and Load Tiles ---------------------------------------------------

TEST_F(TileSheetCommandsTest, ReloadTilesSizesThePaletteAndSelectsSheetZero) {
  use_sheet_dir();
  test_host::state().sheet_selected = 3;

  reload_tiles();

  const test_host::State& host = test_host::state();
  EXPECT_EQ(tileSheets.size(), 1u);
  // The whole 256-pixel sheet at scale 3.
  EXPECT_EQ(host.tile_pane_w, 256 * 3);
  EXPECT_EQ(host.tile_pane_h, 256 * 3);
  EXPECT_EQ(host.sheet_selected, 0);
}

TEST_F(TileSheetCommandsTest, ReloadTilesWithNothingToLoadLeavesThePaletteSize) {
  tile_load_path = dir.path;
  reload_tiles();
  EXPECT_TRUE(tileSheets.empty());
  // -1 is the host's value before any palette size has been set.
  EXPECT_EQ(test_host::state().tile_pane_w, -1);
}

TEST_F(TileSheetCommandsTest, LoadTilesUsesAndRemembersTheChosenFolder) {
  sheet_test::write_sheet(dir.file("tiles0.png"), 64, 32, 1);
  // The queued folder is what the host's chooser returns.
  test_host::state().folders = {dir.path};
  test_host::state().sheet_selected = 2;

  load_tiles("/start/here");

  const test_host::State& host = test_host::state();
  ASSERT_EQ(host.chooser_starts.size(), 1u);
  // The start folder is passed on with a trailing slash added.
  EXPECT_EQ(host.chooser_starts[0], "/start/here/");
  EXPECT_EQ(tile_load_path, dir.path);
  EXPECT_EQ(save_tile_load_path, dir.path);
  EXPECT_EQ(tileSheets.size(), 1u);
  EXPECT_EQ(host.tile_pane_w, 64 * 3);
  EXPECT_EQ(host.tile_pane_h, 32 * 3);
  EXPECT_EQ(host.sheet_selected, 0);
}

TEST_F(TileSheetCommandsTest, LoadTilesCancelledChangesNothing) {
  use_sheet_dir();
  save_tile_load_path = "/remembered";
  loadTileSheets(tile_load_path.c_str());
  ALLEGRO_BITMAP* sheet_before = tileSheets[0];
  test_host::state().sheet_selected = 4;

  // No folder is queued, so the chooser returns nothing and the load counts as cancelled. The
  // chooser is still shown once.
  load_tiles(".");

  const test_host::State& host = test_host::state();
  EXPECT_EQ(host.chooser_starts.size(), 1u);
  EXPECT_EQ(tile_load_path, dir.path);
  EXPECT_EQ(save_tile_load_path, "/remembered");
  ASSERT_EQ(tileSheets.size(), 1u);
  EXPECT_EQ(tileSheets[0], sheet_before);
  EXPECT_EQ(host.tile_pane_w, -1);
  EXPECT_EQ(host.sheet_selected, 4);
}

// ---- Geometry ---------------------------------------------------------------------

TEST_F(TileSheetCommandsTest, PaletteSizeAndTilesPerRowFollowSheetZero) {
  struct Case {
    int sheet_w, sheet_h, tile_size, scale;
    int per_row, palette_w, palette_h;
  };
  const Case cases[] = {
      {256, 256, 16, 3, 16, 768, 768},
      {40, 20, 16, 2, 2, 64, 32},             // partial tiles are not counted
      {16 * 300, 32, 16, 1, 300, 4096, 32},   // only the first 256 columns
      {32, 16 * 260, 16, 1, 2, 32, 4096},     // only the first 256 rows
      {64, 64, 0, 3, 0, 0, 0},                // a tile size of 0 addresses nothing
  };
  for (const Case& c : cases) {
    sheet_test::unload_sheets();
    // Sheet 0 is replaced for each case after the unload.
    tileSheets.push_back(al_create_bitmap(c.sheet_w, c.sheet_h));
    General::tileSize = c.tile_size;
    General::scale = c.scale;
    // -7 is a sentinel that shows whether get_ss wrote the outputs at all.
    int w = -7, h = -7;

    get_ss(&w, &h);

    EXPECT_EQ(tiles_per_row(), c.per_row) << c.sheet_w << "x" << c.sheet_h;
    EXPECT_EQ(w, c.palette_w) << c.sheet_w << "x" << c.sheet_h;
    EXPECT_EQ(h, c.palette_h) << c.sheet_w << "x" << c.sheet_h;
  }
}

TEST_F(TileSheetCommandsTest, NothingLoadedMeansNoGeometry) {
  int w = -7, h = -7;
  get_ss(&w, &h);
  // With no sheet loaded, get_ss writes nothing.
  EXPECT_EQ(w, -7);
  EXPECT_EQ(h, -7);
  EXPECT_EQ(tiles_per_row(), 0);
  EXPECT_FALSE(tile_sheets_loaded());
}

}  // namespace
