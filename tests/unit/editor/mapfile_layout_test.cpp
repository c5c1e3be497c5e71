// The four layouts field by field: small files built byte by byte and read,
// and small levels written and compared with the bytes they must give.
#include <gtest/gtest.h>

#include "editor/mapfile/mapfile.h"
#include "editor/menu_ids.h"
#include "tests/unit/editor/mapfile_test_support.h"

namespace {

using mapfile_test::MapfileTest;

// The bytes are copied into a std::string so they compare directly with read_bytes output, and a
// mismatch prints both sides.
std::string as_string(const MapBytes& b) { return std::string(b.bytes().begin(), b.bytes().end()); }

// The loaded sheet has 4 tiles per row, so the expected numbers below are y * 4 + x.
class LayoutTest : public MapfileTest {
 protected:
  void SetUp() override {
    MapfileTest::SetUp();
    load_sheet();  // tiles per row 4
  }
  // The argument order is row, column, layer, which differs from the column-first helpers such as
  // put.
  const _Tile& at(int row, int col, int layer) const { return editor->tiles.at(row, col, layer); }
};

// ---- Reading -----------------------------------------------------------------

TEST_F(LayoutTest, DefaultTypeFieldsAndGroups) {
  // 2 x 1, 2 layers; solids grid 1 and 2; record lead bytes 1, 0, 3 (odd = tile), 2 (even = empty).
  MapBytes file = MapBytes().text("ZQ3!").i16(2).i16(1).u8(2).u8(1).u8(2);
  // Each cell is a lead byte; an odd one is followed by x, y and sheet bytes. Here the first cell
  // is 1, 3, 1, 5, giving tile number 1 * 4 + 3 = 7 on sheet 5, and the second cell is the single
  // even byte 0.
  file.u8(1).u8(3).u8(1).u8(5).u8(0);         // layer 0: (3,1) of sheet 5, empty
  file.u8(3).u8(0).u8(2).u8(200).u8(2);       // layer 1: (0,2) of sheet 200, empty
  // The group count 2 is followed by two groups, each an int32 of flags and four int16 fields,
  // matching the two Group values checked below.
  file.i16(2).i32(0x80000001u).i16(1).i16(-2).i16(3).i16(4).i32(7).i16(0).i16(0).i16(1).i16(1);
  file.u8(0xEE);                              // trailing bytes are ignored
  ASSERT_TRUE(load_bytes(file));

  EXPECT_EQ(at(0, 0, 0).number, 1 * 4 + 3);
  EXPECT_EQ(at(0, 0, 0).sheet, 5);
  EXPECT_EQ(at(0, 0, 0).x, 3);
  EXPECT_EQ(at(0, 0, 0).y, 1);
  EXPECT_TRUE(at(0, 0, 0).solid) << "grid byte 1";
  EXPECT_FALSE(at(0, 1, 0).solid) << "grid byte 2 is not solid";
  EXPECT_EQ(at(0, 1, 0), _Tile()) << "empty record stays blank";
  // The layer-1 record 3, 0, 2, 200 is x 0 and y 2, so the number is 2 * 4 + 0 = 8.
  EXPECT_EQ(at(0, 0, 1).number, 8);
  EXPECT_EQ(at(0, 0, 1).sheet, 200);
  EXPECT_EQ(at(0, 1, 1), _Tile());
  EXPECT_EQ(editor->groups, (std::vector<Group>{{0x80000001u, 1, -2, 3, 4}, {7, 0, 0, 1, 1}}));
  EXPECT_INVARIANTS(*editor);
}

TEST_F(LayoutTest, DefaultVersion2HasNoGroupsAndIsSavedAsVersion3) {
  // The last int16 would be a group count in version 3, but version 2 has no group section, so it
  // is not read as groups.
  ASSERT_TRUE(load_bytes(MapBytes().text("ZQ2!").i16(1).i16(1).u8(1).u8(0).u8(0).i16(1)));
  EXPECT_TRUE(editor->groups.empty());
  ASSERT_TRUE(editor->save(path("again.zqm"), LEVEL_TYPE_UNKNOWN));
  // The rewrite carries the "ZQ3!" magic and an explicit group count of 0.
  EXPECT_EQ(sheet_test::read_bytes(path("again.zqm")),
            as_string(MapBytes().text("ZQ3!").i16(1).i16(1).u8(1).u8(0).u8(0).i16(0)));
}

TEST_F(LayoutTest, DefaultGroupsCutShortKeepTheCompleteOnes) {
  MapBytes file = MapBytes().text("ZQ3!").i16(1).i16(1).u8(1).u8(0).u8(0);
  // The count promises 3 groups, but the bytes hold one whole group and the start of a second.
  // Only the whole one is kept, and the load still succeeds.
  file.i16(3).i32(1).i16(0).i16(0).i16(1).i16(1).i32(2).i16(0);  // count 3, one whole group
  ASSERT_TRUE(load_bytes(file));
  EXPECT_EQ(editor->groups, (std::vector<Group>{{1, 0, 0, 1, 1}}));
}

TEST_F(LayoutTest, DefaultGroupCountMissingOrNegativeReadsNone) {
  ASSERT_TRUE(load_bytes(MapBytes().text("ZQ3!").i16(1).i16(1).u8(1).u8(0).u8(0)));
  EXPECT_TRUE(editor->groups.empty());
  // A negative count, -4, is treated the same as a missing one: no groups, and no failure.
  ASSERT_TRUE(load_bytes(MapBytes().text("ZQ3!").i16(1).i16(1).u8(1).u8(0).u8(0).i16(-4)));
  EXPECT_TRUE(editor->groups.empty());
}

TEST_F(LayoutTest, MapTypeSolidityIsBit7OfLayer0Only) {
  command_line_level_type = LEVEL_TYPE_MAP;
  // 1 x 1, 2 layers: y byte 0x85 on both layers.
  ASSERT_TRUE(load_bytes(MapBytes().i16(1).i16(1).u8(2).u8(2).u8(0x85).u8(1).u8(0x85)));
  EXPECT_TRUE(at(0, 0, 0).solid);
  EXPECT_EQ(at(0, 0, 0).y, 5);
  EXPECT_EQ(at(0, 0, 0).number, 5 * 4 + 2);
  EXPECT_EQ(at(0, 0, 0).sheet, 0);
  EXPECT_FALSE(at(0, 0, 1).solid);
  EXPECT_EQ(at(0, 0, 1).y, 133);
}

TEST_F(LayoutTest, MapTypeXOf255IsNoTile) {
  command_line_level_type = LEVEL_TYPE_MAP;
  // An x of 255 marks the cell empty, while bit 7 of the y byte still sets it solid.
  ASSERT_TRUE(load_bytes(MapBytes().i16(1).i16(1).u8(1).u8(255).u8(0x80)));
  EXPECT_EQ(at(0, 0, 0).number, -1);
  EXPECT_EQ(at(0, 0, 0).sheet, -1);
  EXPECT_TRUE(at(0, 0, 0).solid) << "an empty cell can still be solid";
}

TEST_F(LayoutTest, AreaTypeUsesTheTableAndTheConfiguredLayerCount) {
  command_line_level_type = LEVEL_TYPE_AREA;
  General::startLayers = 2;
  // 2 x 1, table {9, 4095}; cell 0: indices 1, -1, solid 7; cell 1: -5, 0, solid 0.
  MapBytes file = MapBytes().i32(2).i32(1).i32(2).i32(9).i32(4095);
  file.i32(1).i32(-1).u8(7).i32(-5).i32(0).u8(0);
  ASSERT_TRUE(load_bytes(file));
  ASSERT_EQ(editor->layers, 2);
  // Index 1 selects table[1] = 4095, so x = 4095 % 4 = 3 and y = 1023 narrowed to uint8_t, which
  // is 255. Any nonzero solid byte, such as 7, counts as solid.
  EXPECT_EQ(at(0, 0, 0).number, 4095);
  EXPECT_EQ(at(0, 0, 0).sheet, 0);
  EXPECT_EQ(at(0, 0, 0).x, 4095 % 4);
  EXPECT_EQ(at(0, 0, 0).y, static_cast<uint8_t>(4095 / 4));
  EXPECT_TRUE(at(0, 0, 0).solid);
  EXPECT_EQ(at(0, 0, 1).number, -1);
  EXPECT_EQ(at(0, 1, 0).number, -1) << "any negative index is no tile";
  EXPECT_EQ(at(0, 1, 0).sheet, -1);
  EXPECT_EQ(at(0, 1, 1).number, 9);
  EXPECT_FALSE(at(0, 1, 0).solid);
}

TEST_F(LayoutTest, AreaTypeTableSizeMinusOneGivesEmptyCells) {
  command_line_level_type = LEVEL_TYPE_AREA;
  // A table size of -1 reads as an empty table. With the default four layers, the cell is four -1
  // indices and a solid byte, all empty.
  ASSERT_TRUE(load_bytes(MapBytes().i32(1).i32(1).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1).u8(0)));
  EXPECT_EQ(editor->layers, 4);
  for (int l = 0; l < 4; ++l) EXPECT_FALSE(at(0, 0, l).has_tile());
}

TEST_F(LayoutTest, AreaTypeIndexPastTheTableIsNoTile) {
  command_line_level_type = LEVEL_TYPE_AREA;
  // The one-entry table {3} makes index 0 tile 3. Indices 1, 255 and 1 << 30 fall past the table
  // and read as no tile with sheet -1.
  ASSERT_TRUE(load_bytes(MapBytes().i32(1).i32(1).i32(1).i32(3).i32(0).i32(1).i32(255).i32(1 << 30).u8(0)));
  EXPECT_EQ(at(0, 0, 0).number, 3);
  for (int l = 1; l < 4; ++l) {
    EXPECT_EQ(at(0, 0, l).number, -1) << "layer " << l;
    EXPECT_EQ(at(0, 0, l).sheet, -1) << "layer " << l;
  }
}

TEST_F(LayoutTest, NamedAreaTypeKeepsEveryLayersFields) {
  command_line_level_type = LEVEL_TYPE_NAMED_AREA;
  // 1 x 1, 2 layers: number 0x10006 (low 16 bits 6), sheet 3, solid 9; empty, solid.
  ASSERT_TRUE(load_bytes(MapBytes().i32(1).i32(1).i32(2).i32(0x10006).u8(3).u8(9).i32(-1).u8(255).u8(1)));
  EXPECT_EQ(at(0, 0, 0).number, 6);
  EXPECT_EQ(at(0, 0, 0).sheet, 3);
  EXPECT_EQ(at(0, 0, 0).x, 2);
  EXPECT_EQ(at(0, 0, 0).y, 1);
  EXPECT_TRUE(at(0, 0, 0).solid);
  EXPECT_EQ(at(0, 0, 1).number, -1);
  EXPECT_EQ(at(0, 0, 1).sheet, 255) << "empty cells keep the stored sheet byte";
  EXPECT_FALSE(at(0, 0, 1).has_tile());
  EXPECT_TRUE(at(0, 0, 1).solid) << "solidity is per layer";
}

TEST_F(LayoutTest, WithoutASheetTypes1And2NumbersAreUnknown) {
  sheet_test::unload_sheets();
  // Without a sheet there is no tiles-per-row value, so the stored position (3, 2) is kept and the
  // number is marked unknown.
  ASSERT_TRUE(load_bytes(MapBytes().text("ZQ3!").i16(1).i16(1).u8(1).u8(0).u8(1).u8(3).u8(2).u8(0)));
  EXPECT_EQ(at(0, 0, 0).number, TILE_NUMBER_UNKNOWN);
  EXPECT_EQ(at(0, 0, 0).x, 3);
  EXPECT_EQ(at(0, 0, 0).y, 2);
  command_line_level_type = LEVEL_TYPE_MAP;
  ASSERT_TRUE(load_bytes(MapBytes().i16(1).i16(1).u8(1).u8(3).u8(2)));
  EXPECT_EQ(at(0, 0, 0).number, TILE_NUMBER_UNKNOWN);
  EXPECT_EQ(at(0, 0, 0).sheet, 0);
}

TEST_F(LayoutTest, WithoutASheetTypes3And4KeepNumbersInRowZero) {
  sheet_test::unload_sheets();
  command_line_level_type = LEVEL_TYPE_NAMED_AREA;
  // Types 3 and 4 store the number itself, so it survives without a sheet. The position is derived
  // as x = 300 & 0xFF and y = 0.
  ASSERT_TRUE(load_bytes(MapBytes().i32(1).i32(1).i32(1).i32(300).u8(0).u8(0)));
  EXPECT_EQ(at(0, 0, 0).number, 300);
  EXPECT_EQ(at(0, 0, 0).x, 300 & 0xFF);
  EXPECT_EQ(at(0, 0, 0).y, 0);
}

TEST_F(LayoutTest, SuccessfulLoadResetsTheEditingState) {
  editor->changed = true;
  editor->marquee_active = editor->clipboard_full = editor->floating = true;
  editor->current_layer = 2;
  editor->push_undo(true);
  // A 3 x 2 level with 3 layers needs 6 solids bytes and 18 one-byte records. Even zero lead bytes
  // make every record empty.
  ASSERT_TRUE(load_bytes(MapBytes().text("ZQ3!").i16(3).i16(2).u8(3).fill(6, 0).fill(18, 0)));
  EXPECT_FALSE(editor->changed);
  EXPECT_FALSE(editor->marquee_active || editor->clipboard_full || editor->floating);
  EXPECT_EQ(editor->current_layer, 0);
  EXPECT_TRUE(editor->undo_stack.empty());
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_DEFAULT);
  EXPECT_EQ(test_host::state().recent, std::vector<std::string>{path("level.bin")});
  // After the load there is no marquee or clipboard, so copy and select-none must be disabled
  // while select-all stays enabled.
  EXPECT_FALSE(test_host::menu_enabled(EDIT_COPY_ID, true));
  EXPECT_FALSE(test_host::menu_enabled(EDIT_SELECT_NONE_ID, true));
  EXPECT_TRUE(test_host::menu_enabled(EDIT_SELECT_ALL_ID));
  EXPECT_TRUE(test_host::state().boxes.empty());
  EXPECT_INVARIANTS(*editor);
}

// ---- Writing -----------------------------------------------------------------

class WriteLayoutTest : public LayoutTest {
 protected:
  // 2 x 1, 2 layers: (row 0, col 0) tile 6 of sheet 1 on layer 0; (0, 1) tile 9
  // of sheet 2 on layer 1, solid on layer 1 only.
  void small_level() {
    new_level(2, 1, 2);
    // Tile 6 at 4 tiles per row sits at x 2, y 1, which is the position the expected bytes below
    // hold.
    editor->tiles.edit(0, 0, 0) = sheet_tile(6, 1);
    editor->tiles.edit(0, 1, 1) = sheet_tile(9, 2, true);
  }
  std::string saved_as(LEVEL_TYPE type) {
    // The save passes LEVEL_TYPE_UNKNOWN, and the type set here through command_line_level_type
    // decides the layout written.
    command_line_level_type = type;
    EXPECT_TRUE(editor->save(path("out"), LEVEL_TYPE_UNKNOWN)) << last_save_error();
    return sheet_test::read_bytes(path("out"));
  }
};

TEST_F(WriteLayoutTest, DefaultType) {
  small_level();
  editor->groups = {Group{0xFFFFFFFFu, 1, 0, 70000, -1}};  // sizes stored as their low 16 bits
  MapBytes want = MapBytes().text("ZQ3!").i16(2).i16(1).u8(2).u8(0).u8(1);
  // The solids grid 0, 1 marks cell 1 solid from its layer-1 tile. Then come layer 0 (1, 2, 1, 1
  // for tile 6, then empty 0) and layer 1 (empty 0, then 1, 1, 2, 2 for tile 9 at x 1, y 2 on
  // sheet 2).
  want.u8(1).u8(2).u8(1).u8(1).u8(0).u8(0).u8(1).u8(1).u8(2).u8(2);
  want.i16(1).i32(0xFFFFFFFFu).i16(1).i16(0).i16(70000).i16(-1);
  EXPECT_EQ(saved_as(LEVEL_TYPE_DEFAULT), as_string(want));
}

TEST_F(WriteLayoutTest, MapType) {
  small_level();
  MapBytes want = MapBytes().i16(2).i16(1).u8(2);
  // Empty cells are written as x 255, and y 0x80 on layer 0 carries the solid flag that the level
  // holds on layer 1.
  want.u8(2).u8(1).u8(255).u8(0x80);  // layer 0: the solid of layer 1 goes to bit 7
  want.u8(255).u8(0).u8(1).u8(2);     // layer 1
  EXPECT_EQ(saved_as(LEVEL_TYPE_MAP), as_string(want));
}

TEST_F(WriteLayoutTest, AreaTypeTableInOrderOfFirstAppearance) {
  small_level();
  // Layer by layer: 9 (layer 0, column 1) comes before 6 (layer 1, column 0),
  // although cell by cell 6 would come first.
  editor->tiles.edit(0, 0, 0) = _Tile();
  // Cell 0 keeps no tile on layer 0 but is solid there.
  editor->tiles.edit(0, 0, 0).solid = true;
  editor->tiles.edit(0, 1, 0) = sheet_tile(9);
  // The tile 9 placed on layer 1 by small_level stays, so column 1 refers to table entry 0 on both
  // of its layers.
  editor->tiles.edit(0, 0, 1) = sheet_tile(6);
  General::startLayers = 3;  // one more than the level has: stored empty
  MapBytes want = MapBytes().i32(2).i32(1).i32(2).i32(9).i32(6);
  want.i32(-1).i32(1).i32(-1).u8(1);  // column 0: layer-0 solid
  // Only layer-0 solidity is written, so column 1's layer-1 solid becomes a 0 byte.
  want.i32(0).i32(0).i32(-1).u8(0);   // column 1: layer 1's solid is not stored
  EXPECT_EQ(saved_as(LEVEL_TYPE_AREA), as_string(want));
}

TEST_F(WriteLayoutTest, NamedAreaType) {
  small_level();
  MapBytes want = MapBytes().i32(2).i32(1).i32(2);
  // Cells are written one after another, each with every layer's number, sheet and solid. Empty
  // layers are written as -1 with sheet byte 255.
  want.i32(6).u8(1).u8(0).i32(-1).u8(255).u8(0);
  want.i32(-1).u8(255).u8(0).i32(9).u8(2).u8(1);
  EXPECT_EQ(saved_as(LEVEL_TYPE_NAMED_AREA), as_string(want));
}

// Levels that a layout cannot hold are refused rather than written so that
// they read back as another level or not at all.
struct RefusalCase {
  const char* label;
  LEVEL_TYPE type;
  int width, height, layers;
  // Tile i goes to column i, so width must be at least distinct_numbers.
  int distinct_numbers;  // tiles 0..n-1 placed on layer 0
  int extra_number;      // one more tile with this number; -1 = none
};

// PrintTo makes failures name the case by its label.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

// These cases sit one step past the limits that WriterAcceptsTheLayoutLimitsThemselves shows are
// accepted: 255 layers, 255 table entries and tile number 4095.
const RefusalCase kRefusals[] = {
    {"default_256_layers", 1, 1, 1, 256, 0, -1},
    {"map_32768_columns", 2, 32768, 1, 1, 0, -1},
    {"area_256_distinct_tiles", 3, 256, 1, 1, 256, -1},
    {"area_tile_number_4096", 3, 2, 1, 1, 0, 4096},
    {"named_area_4096_layers", 4, 1, 1, 4096, 0, -1},
};

class WriterRefusalTest : public LayoutTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(WriterRefusalTest, ReturnsFalseWithAReason) {
  const RefusalCase& c = GetParam();
  TileGrid grid(c.width, c.height, c.layers);
  for (int i = 0; i < c.distinct_numbers; ++i) grid.edit(0, i, 0) = sheet_tile(i);
  // The extra tile goes in the last column, which overwrites any tile placed there by the loop.
  if (c.extra_number >= 0) grid.edit(0, c.width - 1, 0) = sheet_tile(c.extra_number);
  std::vector<uint8_t> bytes;
  std::string error;
  // The writer is given no groups and 4 tiles per row, and it must report a reason in error.
  EXPECT_FALSE(write_map_bytes(grid, {}, c.type, 4, current_tile_numbering(), bytes, error));
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LayoutTest, WriterAcceptsTheLayoutLimitsThemselves) {
  TileGrid grid(255, 1, 1);
  // This gives 255 distinct numbers, the last of them 4095, which are the largest table and tile
  // number the area layout takes.
  for (int i = 0; i < 255; ++i) grid.edit(0, i, 0) = sheet_tile(i == 254 ? 4095 : i);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(write_map_bytes(grid, {}, LEVEL_TYPE_AREA, 4, current_tile_numbering(), bytes, error))
      << error;
  EXPECT_TRUE(write_map_bytes(TileGrid(1, 1, 255), {}, LEVEL_TYPE_DEFAULT, 4,
                              current_tile_numbering(), bytes, error))
      << error;
}

// Types 3 and 4 store numbers: a tile whose number was unknown (read without
// a sheet) gets it from its sheet position once a sheet is loaded, and
// cannot be written while there is none.
TEST_F(LayoutTest, UnknownNumbersNeedASheetForTypes3And4) {
  TileGrid grid(1, 1, 1);
  _Tile unknown = sheet_tile(7);
  unknown.number = TILE_NUMBER_UNKNOWN;
  grid.edit(0, 0, 0) = unknown;
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(write_map_bytes(grid, {}, LEVEL_TYPE_NAMED_AREA, 4, current_tile_numbering(), bytes,
                              error));
  // The number starts after the three int32 header fields, at byte 12. Position (3, 1) at 4 tiles
  // per row gives 1 * 4 + 3 = 7.
  EXPECT_EQ(bytes[12], 7) << "number from (3, 1) at 4 tiles per row";
  // An empty TileNumbering cannot turn a position into a number, so both number-storing types
  // refuse the tile.
  EXPECT_FALSE(write_map_bytes(grid, {}, LEVEL_TYPE_AREA, 4, TileNumbering{}, bytes, error));
  EXPECT_FALSE(write_map_bytes(grid, {}, LEVEL_TYPE_NAMED_AREA, 4, TileNumbering{}, bytes, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
