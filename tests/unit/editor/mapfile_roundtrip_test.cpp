// A level written by the editor's writer and read back by its reader, for
// every level type: each type keeps what its layout stores and loses exactly
// what it does not (sheets in types 2 and 3, per-layer solidity in 1 to 3,
// groups outside type 1).
#include <gtest/gtest.h>

#include "editor/mapfile/mapfile.h"
#include "tests/unit/editor/mapfile_test_support.h"

namespace {

using mapfile_test::MapfileTest;

constexpr int kWidth = 5, kHeight = 3, kLayers = 3;  // not square: rows and columns cannot swap

// What a record looks like after a round trip, minus the sheet position of
// empty records (which the layouts do not store).
struct Seen {
  int number, sheet;
  bool solid;
  int x, y;  // -1 for a record without a tile
  bool operator==(const Seen& o) const {
    return number == o.number && sheet == o.sheet && solid == o.solid && x == o.x && y == o.y;
  }
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{number " << s.number << ", sheet " << s.sheet << ", solid " << s.solid << ", x "
            << s.x << ", y " << s.y << "}";
}

Seen seen(const _Tile& t) {
  const bool tile = t.number >= 0;
  return {t.number, t.sheet, t.solid, tile ? t.x : -1, tile ? t.y : -1};
}

class RoundTripTest : public MapfileTest, public ::testing::WithParamInterface<LEVEL_TYPE> {
 protected:
  // Tiles from two sheets on every layer, some cells empty, solid marks on
  // various layers (some only above layer 0), two groups.
  void paint_level() {
    new_level(kWidth, kHeight, kLayers);
    for (int r = 0; r < kHeight; ++r)
      for (int c = 0; c < kWidth; ++c)
        for (int l = 0; l < kLayers; ++l) {
          _Tile t;
          if ((r + c + l) % 3 != 0) t = sheet_tile((r * kWidth + c + 7 * l) % 12, l % 2);
          t.solid = (r * c + l) % 4 == 1;
          editor->tiles.edit(r, c, l) = t;
        }
    editor->groups = {Group{0x80000005u, 1, 0, 3, 2}, Group{2, 0, 2, 1, 1}};
    original = editor->tiles;
  }

  bool cell_solid(int r, int c) const {
    for (int l = 0; l < kLayers; ++l)
      if (original.at(r, c, l).solid) return true;
    return false;
  }

  // The record `type` gives back for layer `l` of cell (r, c).
  Seen expected(LEVEL_TYPE type, int r, int c, int l) const {
    if (l >= kLayers) return {-1, -1, false, -1, -1};  // type 3's layers beyond the level's
    const _Tile& t = original.at(r, c, l);
    Seen s = seen(t);
    switch (type) {
      case LEVEL_TYPE_DEFAULT:  // solidity of any layer lands on layer 0
        s.solid = l == 0 && cell_solid(r, c);
        break;
      case LEVEL_TYPE_MAP:
        s.solid = l == 0 && cell_solid(r, c);
        if (t.number >= 0) s.sheet = 0;
        break;
      case LEVEL_TYPE_AREA:  // only layer 0's own mark is stored
        s.solid = l == 0 && t.solid;
        if (t.number >= 0) s.sheet = 0;
        break;
      default:  // everything per layer; an empty record's sheet byte is 255
        if (t.number < 0) s.sheet = 255;
        break;
    }
    return s;
  }

  TileGrid original;
};

TEST_P(RoundTripTest, KeepsWhatTheLayoutStores) {
  const LEVEL_TYPE type = GetParam();
  load_sheet();
  command_line_level_type = type;
  paint_level();

  ASSERT_TRUE(editor->save(path("level"), LEVEL_TYPE_UNKNOWN)) << last_save_error();
  EXPECT_FALSE(editor->changed);
  editor->reset_level(2, 2);
  editor->groups.clear();
  ASSERT_TRUE(load_file(path("level")));

  EXPECT_EQ(editor->level_type, type);
  EXPECT_EQ(editor->width(), kWidth);
  EXPECT_EQ(editor->height(), kHeight);
  const int layers = type == LEVEL_TYPE_AREA ? General::startLayers : kLayers;
  ASSERT_EQ(editor->layers, layers);
  for (int r = 0; r < kHeight; ++r)
    for (int c = 0; c < kWidth; ++c)
      for (int l = 0; l < layers; ++l)
        EXPECT_EQ(seen(editor->tiles.at(r, c, l)), expected(type, r, c, l))
            << "row " << r << " column " << c << " layer " << l;
  if (type == LEVEL_TYPE_DEFAULT)
    EXPECT_EQ(editor->groups, (std::vector<Group>{{0x80000005u, 1, 0, 3, 2}, {2, 0, 2, 1, 1}}));
  else
    EXPECT_TRUE(editor->groups.empty());
  EXPECT_INVARIANTS(*editor);
}

// Written, read and written again: the second file is the first byte for byte.
TEST_P(RoundTripTest, SecondWriteIsIdentical) {
  load_sheet();
  command_line_level_type = GetParam();
  paint_level();
  ASSERT_TRUE(editor->save(path("first"), LEVEL_TYPE_UNKNOWN));
  ASSERT_TRUE(load_file(path("first")));
  ASSERT_TRUE(editor->save(path("second"), LEVEL_TYPE_UNKNOWN));
  EXPECT_EQ(sheet_test::read_bytes(path("second")), sheet_test::read_bytes(path("first")));
}

// A larger level with tiles, empty cells and marks at random, so that every
// mix of short and long records meets the ends of the layers.
TEST_P(RoundTripTest, RandomLevelReadsBackAsWritten) {
  const LEVEL_TYPE type = GetParam();
  load_sheet();
  command_line_level_type = type;
  new_level(37, 23, 4);
  uint32_t seed = 2024;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int r = 0; r < 23; ++r)
    for (int c = 0; c < 37; ++c)
      for (int l = 0; l < 4; ++l) {
        _Tile t;
        if (next() % 3 != 0) t = sheet_tile(static_cast<int>(next() % 8), static_cast<int>(next() % 3));
        t.solid = l == 0 && next() % 4 == 0;  // layer 0 only: every type keeps that
        if (type == LEVEL_TYPE_MAP || type == LEVEL_TYPE_AREA) t.sheet = t.number >= 0 ? 0 : -1;
        editor->tiles.edit(r, c, l) = t;
      }
  // Each layer starts with a tile and ends with empty cells: short records
  // at the very end of a layer, right before the next layer's first tile.
  for (int l = 0; l < 4; ++l) {
    editor->tiles.edit(0, 0, l) = sheet_tile(5, 0);
    for (int c = 34; c < 37; ++c) editor->tiles.edit(22, c, l) = _Tile();
  }
  const TileGrid written = editor->tiles;
  ASSERT_TRUE(editor->save(path("random"), LEVEL_TYPE_UNKNOWN)) << last_save_error();
  ASSERT_TRUE(load_file(path("random")));
  ASSERT_EQ(editor->tiles.layers(), 4);
  for (int r = 0; r < 23; ++r)
    for (int c = 0; c < 37; ++c)
      for (int l = 0; l < 4; ++l) {
        Seen want = seen(written.at(r, c, l));
        if (type == LEVEL_TYPE_NAMED_AREA && want.number < 0) want.sheet = 255;
        ASSERT_EQ(seen(editor->tiles.at(r, c, l)), want)
            << "row " << r << " column " << c << " layer " << l;
      }
}

INSTANTIATE_TEST_SUITE_P(Types, RoundTripTest,
                         ::testing::Values(LEVEL_TYPE_DEFAULT, LEVEL_TYPE_MAP, LEVEL_TYPE_AREA,
                                           LEVEL_TYPE_NAMED_AREA),
                         [](const auto& info) { return "type" + std::to_string(info.param); });

// Without a tile sheet the numbers of type-1 and type-2 tiles are unknown
// (-777); saving must still write each tile at its sheet position, not drop it.
TEST_F(MapfileTest, WithoutASheetTypes1And2SaveTheirTilesUnchanged) {
  for (LEVEL_TYPE type : {LEVEL_TYPE_DEFAULT, LEVEL_TYPE_MAP}) {
    SCOPED_TRACE(type);
    command_line_level_type = type;
    load_sheet();
    new_level(3, 2, 2);
    editor->tiles.edit(0, 1, 0) = sheet_tile(6);
    editor->tiles.edit(1, 2, 1) = sheet_tile(9, 0, true);
    ASSERT_TRUE(editor->save(path("with-sheet"), LEVEL_TYPE_UNKNOWN));
    sheet_test::unload_sheets();

    ASSERT_TRUE(load_file(path("with-sheet")));
    EXPECT_EQ(editor->tiles.at(0, 1, 0).number, TILE_NUMBER_UNKNOWN);
    EXPECT_EQ(editor->tiles.at(0, 1, 0).x, 2);
    EXPECT_EQ(editor->tiles.at(0, 1, 0).y, 1);
    ASSERT_TRUE(editor->save(path("without-sheet"), LEVEL_TYPE_UNKNOWN));
    EXPECT_EQ(sheet_test::read_bytes(path("without-sheet")),
              sheet_test::read_bytes(path("with-sheet")));
  }
}

}  // namespace
