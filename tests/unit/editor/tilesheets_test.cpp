// Which files become sheets, in which order, how a load ends, the blank
// table and the copies into the copy folder.
#include "editor/sheets/tilesheets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/general.h"
#include "editor/sheets/sheet_names.h"
#include "tests/support/test_host.h"
#include "tests/unit/editor/sheet_test_support.h"

using sheet_test::TempDir;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

class TileSheetsTest : public ::testing::Test {
 protected:
  // Clears the recorded host state, the settings and any sheets before each test. Sheets are
  // unloaded again afterwards, because they live in globals shared by all tests.
  void SetUp() override {
    test_host::reset();
    reset_general_settings();
    sheet_test::unload_sheets();
  }
  void TearDown() override { sheet_test::unload_sheets(); }

  TempDir dir;
};

// ---- Which files are sheets, and their order --------------------------------

struct SelectionCase {
  const char* label;
  std::vector<std::string> files;     // written in this order; file i carries marker i + 1
  std::vector<std::string> expected;  // files that become sheets 0, 1, ...
};

class SheetSelectionTest : public TileSheetsTest,
                           public ::testing::WithParamInterface<SelectionCase> {};

// Each file carries a marker equal to its index plus one, so reading the marker of loaded sheet i
// tells which file landed there. The combo gets one "Sheet N" caption per loaded sheet.
TEST_P(SheetSelectionTest, LoadsExactlyTheSheetFilesInKeyOrder) {
  const SelectionCase& c = GetParam();
  for (size_t i = 0; i < c.files.size(); i++)
    sheet_test::write_sheet(dir.file(c.files[i]), 32, 32, static_cast<int>(i + 1));

  loadTileSheets(dir.path.c_str());

  std::vector<int> expected_markers, expected_items;
  std::vector<std::string> expected_captions;
  for (const std::string& name : c.expected) {
    auto at = std::find(c.files.begin(), c.files.end(), name);
    // The expected marker is the file's position in the written list plus one.
    expected_markers.push_back(static_cast<int>(at - c.files.begin()) + 1);
    // Captions are numbered by how many have been collected so far: Sheet 0, Sheet 1 and so on.
    expected_captions.push_back("Sheet " + std::to_string(expected_captions.size()));
  }
  std::vector<int> markers;
  for (size_t i = 0; i < tileSheets.size(); i++) markers.push_back(sheet_test::sheet_marker(i));
  EXPECT_EQ(markers, expected_markers);
  EXPECT_EQ(test_host::state().sheet_items, expected_captions);
}

// In the first case the lone .tga rules out tiles0.png altogether. Matching is case-sensitive,
// hidden names are skipped, and the extension must end the name. A name with no number sorts first
// as key 0, and unrelated names load nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, SheetSelectionTest,
    ::testing::Values(
        SelectionCase{"TgaWinsOverPng", {"tiles0.png", "tiles1.tga"}, {"tiles1.tga"}},
        SelectionCase{"NumericNotAlphabetical",
                      {"tiles10.png", "tiles2.png", "tiles1.png"},
                      {"tiles1.png", "tiles2.png", "tiles10.png"}},
        SelectionCase{"CaseAndHiddenNamesAreNotSheets",
                      {"Tiles0.png", "tiles0.PNG", ".tiles0.png", "tiles5.png"},
                      {"tiles5.png"}},
        SelectionCase{"ExtensionMustBeTheLastOne",
                      {"tiles1.png.bak", "tiles2.pngx", "tiles3.png"},
                      {"tiles3.png"}},
        SelectionCase{"NoNumberCountsAsZero", {"tiles4.png", "tiles.png"},
                      {"tiles.png", "tiles4.png"}},
        SelectionCase{"NothingToLoad", {"other.png", "map.tga"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

struct KeyCase {
  const char* path;
  long key;
};

TEST(SheetOrderKey, IsTheNumberAfterTilesInTheFileNameOnly) {
  // The key comes from the digits right after "tiles" in the file name. The folder part is ignored
  // (/tiles99/tiles3.png gives 3), digits stop at the first non-digit (tiles7b gives 7), leading
  // zeros are dropped and a missing number gives 0.
  const KeyCase cases[] = {
      {"tiles12.png", 12}, {"tiles.png", 0},         {"tilesA.png", 0},
      {"/d/tiles7b.tga", 7}, {"/tiles99/tiles3.png", 3}, {"tiles007.png", 7},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(sheet_order_key(c.path), c.key) << c.path;
  // Keys decide the order, not the path text: /x/tiles2 comes before /a/tiles10 even though /a
  // sorts before /x as text.
  EXPECT_TRUE(tilesSort("/x/tiles2.png", "/a/tiles10.png"));
  EXPECT_FALSE(tilesSort("/a/tiles10.png", "/x/tiles2.png"));
  // Keys 0 and 0 are equal, so neither comes first, as a strict weak order requires.
  EXPECT_FALSE(tilesSort("tiles.png", "tiles0.png"));  // equal keys: neither is less
}

// ---- How a load ends ---------------------------------------------------------

TEST_F(TileSheetsTest, StopsAtTheFirstSheetThatFailsToLoad) {
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 32, 1);
  sheet_test::write_bytes(dir.file("tiles1.png"), "this is not an image");
  // tiles2 is valid but comes after the broken tiles1, so it must not load. Only marker 1
  // survives.
  sheet_test::write_sheet(dir.file("tiles2.png"), 32, 32, 3);

  loadTileSheets(dir.path.c_str());

  ASSERT_EQ(tileSheets.size(), 1u);
  EXPECT_EQ(sheet_test::sheet_marker(0), 1);
  EXPECT_THAT(test_host::state().sheet_items, ElementsAre("Sheet 0"));
}

TEST_F(TileSheetsTest, ReloadReplacesEverySheetAndComboItem) {
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 32, 1);
  sheet_test::write_sheet(dir.file("tiles1.png"), 32, 32, 2);
  loadTileSheets(dir.path.c_str());
  ASSERT_EQ(tileSheets.size(), 2u);

  TempDir other;
  sheet_test::write_sheet(other.file("tiles0.png"), 32, 32, 9);
  // The second load must drop both earlier sheets and their captions rather than add to them.
  loadTileSheets(other.path.c_str());

  ASSERT_EQ(tileSheets.size(), 1u);
  EXPECT_EQ(sheet_test::sheet_marker(0), 9);
  EXPECT_THAT(test_host::state().sheet_items, ElementsAre("Sheet 0"));
}

TEST_F(TileSheetsTest, MagentaBecomesFullyTransparentAndOtherColoursStay) {
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 16, 200, al_map_rgb(255, 0, 255));
  loadTileSheets(dir.path.c_str());
  ASSERT_EQ(tileSheets.size(), 1u);

  unsigned char r, g, b, a;
  // After loading, pixel (5, 5) must be fully transparent, while pixel (0, 0) keeps red 200 at
  // full alpha.
  al_unmap_rgba(al_get_pixel(tileSheets[0], 5, 5), &r, &g, &b, &a);
  EXPECT_EQ(a, 0);
  al_unmap_rgba(al_get_pixel(tileSheets[0], 0, 0), &r, &g, &b, &a);
  EXPECT_EQ(r, 200);
  EXPECT_EQ(a, 255);
}

TEST_F(TileSheetsTest, UnlistableDirectoryIsReportedOnStderrAndLoadsNothing) {
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 32);
  // A good sheet is loaded first, so each failing load below must clear it.
  loadTileSheets(dir.path.c_str());
  ASSERT_EQ(tileSheets.size(), 1u);
  const BlankTable previous_blank = blank;

  struct Case {
    std::string dir, reason;
  };
  // One path does not exist and one is a regular file. Each is reported with the path and the
  // system's reason.
  const Case cases[] = {
      {dir.file("missing"), "No such file or directory"},
      {dir.file("tiles0.png"), "Not a directory"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    loadTileSheets(c.dir.c_str());
    std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_THAT(err, HasSubstr("failed to list directory '" + c.dir + "': " + c.reason + "\n"));
    EXPECT_TRUE(tileSheets.empty());
    EXPECT_TRUE(test_host::state().sheet_items.empty());
    // The blank table from the good load stays, even though the sheets and the combo are emptied.
    EXPECT_EQ(blank, previous_blank);  // kept when nothing loads
  }
}

// ---- The blank table ----------------------------------------------------------

// Sheet 0 and 1 opaque; sheet 2 keeps tile (0, 0) fully transparent, puts one
// pixel of alpha 1 into tile (1, 0) and leaves tile (0, 1) opaque.
TEST_F(TileSheetsTest, BlankMeansEveryPixelHasAlphaZero) {
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 32, 1);
  sheet_test::write_sheet(dir.file("tiles1.png"), 32, 32, 2);
  {
    // Sheet 2 is drawn by hand and starts with every pixel at alpha 0.
    ALLEGRO_BITMAP* sheet = al_create_bitmap(32, 32);
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    // Alpha 1 is the smallest non-zero value, so finding this tile not blank shows that blank
    // means exactly zero.
    al_put_pixel(31, 15, al_map_rgba(10, 20, 30, 1));  // last pixel of tile (1, 0)
    for (int y = 16; y < 32; y++)
      for (int x = 0; x < 16; x++) al_put_pixel(x, y, al_map_rgba(0, 0, 255, 255));
    ASSERT_TRUE(al_save_bitmap(dir.file("tiles2.png").c_str(), sheet));
    al_destroy_bitmap(sheet);
  }

  loadTileSheets(dir.path.c_str());
  ASSERT_EQ(tileSheets.size(), 3u);

  // The table is indexed [tile row][tile column][sheet] and sized from sheet 0: 32 / 16 = 2 each
  // way, with one entry per sheet.
  ASSERT_EQ(blank.size(), 2u);     // tile rows of sheet 0
  ASSERT_EQ(blank[0].size(), 2u);  // tile columns of sheet 0
  ASSERT_EQ(blank[0][0].size(), 3u);
  struct Case {
    int tx, ty;
    bool expected;
  };
  // Tile (1, 1) got no pixels, so it stays blank.
  const Case sheet2[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
  for (const Case& c : sheet2)
    EXPECT_EQ(blank[c.ty][c.tx][2], c.expected) << "tile " << c.tx << "," << c.ty;
  // The plain sheets 0 and 1 have no blank tiles.
  EXPECT_FALSE(blank[1][1][0]);
  EXPECT_FALSE(blank[1][1][1]);
}

// Sheet 1 is 24 x 24 pixels beside a 64 x 64 sheet 0 (4 x 4 tiles of 16):
// the part of a tile outside sheet 1 counts as transparent and is never read.
TEST_F(TileSheetsTest, SheetSmallerThanSheetZeroCountsOutsidePixelsAsTransparent) {
  sheet_test::write_sheet(dir.file("tiles0.png"), 64, 64, 1);
  sheet_test::write_sheet(dir.file("tiles1.png"), 24, 24, 2);

  loadTileSheets(dir.path.c_str());
  ASSERT_EQ(tileSheets.size(), 2u);
  // The table follows sheet 0: 64 / 16 = 4 tiles each way, although sheet 1 holds only one whole
  // tile.
  ASSERT_EQ(blank.size(), 4u);
  ASSERT_EQ(blank[0].size(), 4u);

  struct Case {
    int tx, ty;
    bool expected;
  };
  // Tile (1, 0) spans columns 16..31, and sheet 1 has pixels in 16..23, so it is not blank. Tile
  // (2, 0) starts at 32, past the 24-pixel edge, so it is blank without being read.
  const Case cases[] = {
      {0, 0, false},  // inside
      {1, 0, false},  // partly inside (columns 16..23)
      {1, 1, false},  // partly inside on both axes
      {2, 0, true},   {0, 2, true}, {3, 3, true},  // wholly outside
  };
  for (const Case& c : cases)
    EXPECT_EQ(blank[c.ty][c.tx][1], c.expected) << "tile " << c.tx << "," << c.ty;
}

// Sheets are read in their own pixel format where alpha sits in a known byte,
// and through a conversion otherwise: every format must find the same tiles.
// Tile (0, 0) is transparent white, tile (1, 0) has one opaque black pixel at
// (17, 3), so reading a colour byte in place of alpha gets both wrong.
TEST(BlankTableFormats, EveryPixelFormatFindsTheSameBlankTiles) {
  struct Case {
    int format;
    // Formats with no alpha read every pixel as opaque, so tile (0, 0) is blank only when the
    // format has alpha.
    bool has_alpha;
  };
  const Case cases[] = {
      {ALLEGRO_PIXEL_FORMAT_ARGB_8888, true},    {ALLEGRO_PIXEL_FORMAT_ABGR_8888, true},
      {ALLEGRO_PIXEL_FORMAT_RGBA_8888, true},    {ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, true},
      {ALLEGRO_PIXEL_FORMAT_RGBA_4444, true},    {ALLEGRO_PIXEL_FORMAT_ABGR_F32, true},
      {ALLEGRO_PIXEL_FORMAT_RGB_565, false},     {ALLEGRO_PIXEL_FORMAT_XRGB_8888, false},
  };
  // The creation settings are saved here and restored after the loop, so later tests create
  // bitmaps as before.
  const int flags = al_get_new_bitmap_flags();
  const int format = al_get_new_bitmap_format();
  for (const Case& c : cases) {
    // Memory bitmaps keep the requested format for every case.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(c.format);
    ALLEGRO_BITMAP* sheet = al_create_bitmap(32, 16);
    ASSERT_NE(sheet, nullptr) << c.format;
    // The previous target is restored before the sheet is destroyed, so drawing is not left
    // pointed at a freed bitmap.
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(sheet);
    // White sets every colour byte to 255 at alpha 0. A reader that takes a colour byte for alpha
    // sees this tile as opaque.
    al_clear_to_color(al_map_rgba(255, 255, 255, 0));
    al_put_pixel(17, 3, al_map_rgba(0, 0, 0, 255));
    al_set_target_bitmap(previous);

    // One 32 x 16 sheet at tile size 16 gives 1 tile row of 2 columns.
    BlankTable table = build_blank_table({sheet}, 16);

    ASSERT_EQ(table.size(), 1u);
    ASSERT_EQ(table[0].size(), 2u);
    EXPECT_EQ(table[0][0][0], c.has_alpha) << "format " << c.format;  // no alpha: all opaque
    // The single opaque pixel at (17, 3) falls in tile (1, 0).
    EXPECT_FALSE(table[0][1][0]) << "format " << c.format;
    al_destroy_bitmap(sheet);
  }
  al_set_new_bitmap_flags(flags);
  al_set_new_bitmap_format(format);
}

TEST_F(TileSheetsTest, BlankTableFollowsSheetZeroAndIgnoresPartialTiles) {
  // 40 / 16 = 2 whole columns and 20 / 16 = 1 whole row. The extra pixels are not counted.
  sheet_test::write_sheet(dir.file("tiles0.png"), 40, 20);  // 2 x 1 whole tiles of 16
  loadTileSheets(dir.path.c_str());
  ASSERT_EQ(blank.size(), 1u);
  EXPECT_EQ(blank[0].size(), 2u);
}

// The bundled sample set: magenta-only tiles are blank, drawn ones are not.
TEST_F(TileSheetsTest, SampleTileSetLoadsWithItsEmptyTilesBlank) {
  loadTileSheets(IVREL_TEST_DATA "/../../samples");

  ASSERT_EQ(tileSheets.size(), 2u);
  EXPECT_EQ(al_get_bitmap_width(tileSheets[0]), 256);
  EXPECT_EQ(al_get_bitmap_height(tileSheets[0]), 128);
  // 128 / 16 = 8 tile rows. Both sample sheets are checked at the same tile positions.
  ASSERT_EQ(blank.size(), 8u);
  struct Case {
    int tx, ty;
    bool expected;
  };
  const Case cases[] = {
      {0, 0, false},   // grass
      {0, 3, false},   // a flower on magenta
      {15, 7, true},   // nothing but magenta
      {15, 1, true},
  };
  for (const Case& c : cases)
    for (int s = 0; s < 2; s++)
      EXPECT_EQ(blank[c.ty][c.tx][s], c.expected)
          << "tile " << c.tx << "," << c.ty << " sheet " << s;
}

// ---- Copies into the copy folder ------------------------------------------------

TEST_F(TileSheetsTest, CopiesAcceptedFilesByteForByteIntoTheCopyFolder) {
  TempDir copies;
  test_host::state().sheet_copy_dir = copies.path;
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 32, 1);
  sheet_test::write_sheet(dir.file("tiles1.png"), 32, 32, 2);
  // Tiles2.png is not a sheet name, so it is not copied. The stale tiles1.png in the copy folder
  // must be overwritten with the source bytes.
  sheet_test::write_sheet(dir.file("Tiles2.png"), 32, 32, 3);
  sheet_test::write_bytes(copies.file("tiles1.png"), "stale copy");

  loadTileSheets(dir.path.c_str());

  std::vector<std::string> copied;
  for (const auto& entry : std::filesystem::directory_iterator(copies.path))
    copied.push_back(entry.path().filename().string());
  // Directory listing order is unspecified, so the names are sorted before comparing.
  std::sort(copied.begin(), copied.end());
  EXPECT_THAT(copied, ElementsAre("tiles0.png", "tiles1.png"));
  for (const char* name : {"tiles0.png", "tiles1.png"})
    EXPECT_EQ(sheet_test::read_bytes(copies.file(name)), sheet_test::read_bytes(dir.file(name)))
        << name;
}

TEST_F(TileSheetsTest, CopiesOnlyTheExtensionInUse) {
  TempDir copies;
  test_host::state().sheet_copy_dir = copies.path;
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 32);
  // The .tga is the file in use, so only it is copied.
  sheet_test::write_sheet(dir.file("tiles0.tga"), 32, 32);

  loadTileSheets(dir.path.c_str());

  EXPECT_TRUE(std::filesystem::exists(copies.file("tiles0.tga")));
  EXPECT_FALSE(std::filesystem::exists(copies.file("tiles0.png")));
}

TEST_F(TileSheetsTest, MissingCopyFolderIsNeitherCreatedNorReported) {
  // The copy folder named here does not exist.
  test_host::state().sheet_copy_dir = dir.file("tmptiles");
  sheet_test::write_sheet(dir.file("tiles0.png"), 32, 32);

  ::testing::internal::CaptureStderr();
  loadTileSheets(dir.path.c_str());
  // The load stays silent: nothing on stderr, no message box, and no folder created, while the
  // sheet still loads.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  EXPECT_EQ(tileSheets.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.file("tmptiles")));
  EXPECT_TRUE(test_host::state().boxes.empty());
}

}  // namespace
