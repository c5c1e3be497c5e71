// TileGrid against a nested-vector reference: every structural operation must
// put every record exactly where the [row][column][layer] model puts it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editor/model/records.h"
#include "editor/model/tile_grid.h"

namespace {

using Nested = std::vector<std::vector<std::vector<_Tile>>>;

// A record that identifies its original position.
_Tile marker(int row, int col, int layer) {
  // Encodes where the record started so that a misplaced record shows its origin: number is row *
  // 100 + column, sheet is the layer, x is the column and y is the row. For example, row 2, column
  // 3, layer 1 gives number 203, sheet 1, x 3, y 2.
  _Tile t;
  t.number = static_cast<int16_t>(row * 100 + col);
  t.sheet = static_cast<int16_t>(layer);
  t.x = static_cast<uint8_t>(col);
  t.y = static_cast<uint8_t>(row);
  return t;
}

// Holds the grid under test beside the reference model. make fills both the same way, and each
// step of a test changes both in lockstep.
struct Pair {
  TileGrid grid;
  Nested ref;
};

Pair make(int w, int h, int layers) {
  // The reference is indexed [row][column][layer], so it has h rows of w cells with `layers`
  // records each. TileGrid takes width, height and layers in that order.
  Pair p{TileGrid(w, h, layers), Nested(h, std::vector<std::vector<_Tile>>(w, std::vector<_Tile>(layers)))};
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      for (int l = 0; l < layers; ++l) p.grid.edit(r, c, l) = p.ref[r][c][l] = marker(r, c, l);
  return p;
}

// Checks the shape first and then every record. It also checks that cell(r, c)[l] and at(r, c, l)
// name the same object, so the cell view and the per-record accessor agree on the storage layout.
void expect_same(const Pair& p) {
  const int h = static_cast<int>(p.ref.size());
  ASSERT_EQ(p.grid.height(), h);
  // With no rows, the width cannot be read from ref[0], so the grid's own width is used and the
  // width check passes by itself. This happens after the last row is erased.
  const int w = h ? static_cast<int>(p.ref[0].size()) : p.grid.width();
  ASSERT_EQ(p.grid.width(), w);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      // The layer count is compared cell by cell because the reference stores a separate vector
      // per cell.
      ASSERT_EQ(p.grid.layers(), static_cast<int>(p.ref[r][c].size()));
      for (int l = 0; l < p.grid.layers(); ++l) {
        ASSERT_EQ(p.grid.at(r, c, l), p.ref[r][c][l]) << "row " << r << " col " << c << " layer " << l;
        ASSERT_EQ(&p.grid.cell(r, c)[l], &p.grid.at(r, c, l));
      }
    }
}

// Maps an insert position to a reference index: any position outside 0..count means append. For
// example, point(-1, 3) is 3, point(3, 3) is 3 and point(1, 3) is 1.
int point(int at, int count) { return (at < 0 || at > count) ? count : at; }

}  // namespace

TEST(TileGrid, BlankRecordIsMinusOneAnd255) {
  const _Tile t;
  EXPECT_EQ(t.number, -1);
  EXPECT_EQ(t.sheet, -1);
  EXPECT_FALSE(t.solid);
  EXPECT_EQ(t.x, 255);
  EXPECT_EQ(t.y, 255);
  EXPECT_EQ(t.flags, 0);
  // Pins the record at eight bytes, so any field added to it makes this test fail.
  EXPECT_EQ(sizeof(_Tile), 8u) << "snapshots copy these by the million";
}

TEST(TileGrid, ShowsATileOnlyWithNumberAndSheet) {
  _Tile t;
  t.x = 3;
  t.y = 4;  // a position alone is not a tile
  EXPECT_FALSE(t.has_tile());
  t.number = 0;
  EXPECT_FALSE(t.has_tile());
  t.sheet = 0;
  EXPECT_TRUE(t.has_tile());
  // A number of -777 with sheet 0 is still no tile, so a check against -1 alone would fail here.
  t.number = -777;
  EXPECT_FALSE(t.has_tile());
}

TEST(TileGrid, NewGridIsBlankAndNegativeSizesCountAsZero) {
  TileGrid g(3, 2, 4);
  // 3 wide x 2 high x 4 layers = 24 records, all equal to a default record.
  EXPECT_EQ(g.records().size(), 24u);
  for (const _Tile& t : g.records()) EXPECT_EQ(t, _Tile());
  TileGrid none(-2, 5, 3);
  EXPECT_EQ(none.width(), 0);
  EXPECT_EQ(none.height(), 5);
  // The height stays 5 but empty() is true, so empty means no records, not no rows.
  EXPECT_TRUE(none.empty());
}

TEST(TileGrid, EqualityLooksAtShapeAndRecords) {
  EXPECT_EQ(TileGrid(2, 3, 1), TileGrid(2, 3, 1));
  // Both grids hold six blank records, so equality has to compare the dimensions too. Likewise,
  // the two 0 x 0 grids below hold no records but differ in layer count.
  EXPECT_NE(TileGrid(2, 3, 1), TileGrid(3, 2, 1)) << "same record count, other shape";
  EXPECT_NE(TileGrid(0, 0, 1), TileGrid(0, 0, 2));
  TileGrid a(2, 2, 2), b(2, 2, 2);
  b.edit(1, 1, 1).solid = true;
  EXPECT_NE(a, b);
}

TEST(TileGrid, OutOfRangeEraseChangesNothing) {
  Pair p = make(3, 2, 2);
  const TileGrid before = p.grid;
  // Each erase below names the position one past the end (row 2, column 3, layer 2) or -1. All
  // must return false and leave the grid equal to the copy.
  EXPECT_FALSE(p.grid.erase_row(2));
  EXPECT_FALSE(p.grid.erase_row(-1));
  EXPECT_FALSE(p.grid.erase_column(3));
  EXPECT_FALSE(p.grid.erase_layer(2));
  EXPECT_EQ(p.grid, before);
}

// Random sequences of every structural operation, positions including -1 and
// the append position, compared with the reference after every step.
TEST(TileGrid, StructuralOperationsMatchNestedModel) {
  // The fixed seed repeats the same sequence, so a failure reported by SCOPED_TRACE reproduces at
  // the same round and step.
  std::mt19937 rng(1234);
  for (int round = 0; round < 20; ++round) {
    // Starting shapes are 1..5 wide, 1..5 high and 1..3 layers deep.
    Pair p = make(1 + rng() % 5, 1 + rng() % 5, 1 + rng() % 3);
    for (int step = 0; step < 40; ++step) {
      // Dimensions are read before the operation. Erases never go below one, so ref[0] and
      // ref[0][0] always exist here.
      const int h = static_cast<int>(p.ref.size());
      const int w = static_cast<int>(p.ref[0].size());
      const int layers = static_cast<int>(p.ref[0][0].size());
      const int op = rng() % 6;
      SCOPED_TRACE(::testing::Message() << "round " << round << " step " << step << " op " << op);
      switch (op) {
        case 0: {  // insert row
          // rng() % (h + 2) - 1 yields -1..h, which covers the -1 append form, the front and the
          // explicit append position h.
          const int at = static_cast<int>(rng() % (h + 2)) - 1;
          p.grid.insert_row(at);
          p.ref.insert(p.ref.begin() + point(at, h),
                       std::vector<std::vector<_Tile>>(w, std::vector<_Tile>(layers)));
          break;
        }
        case 1: {  // insert column
          const int at = static_cast<int>(rng() % (w + 2)) - 1;
          p.grid.insert_column(at);
          for (auto& row : p.ref) row.insert(row.begin() + point(at, w), std::vector<_Tile>(layers));
          break;
        }
        case 2: {  // insert layer
          const int at = static_cast<int>(rng() % (layers + 2)) - 1;
          p.grid.insert_layer(at);
          for (auto& row : p.ref)
            for (auto& cell : row) cell.insert(cell.begin() + point(at, layers), _Tile());
          break;
        }
        case 3:
          // Erases run only while more than one row remains, which keeps the reference non-empty.
          // Erasing the last row is tested separately below.
          if (h > 1) {
            const int at = rng() % h;
            ASSERT_TRUE(p.grid.erase_row(at));
            p.ref.erase(p.ref.begin() + at);
          }
          break;
        case 4:
          if (w > 1) {
            const int at = rng() % w;
            ASSERT_TRUE(p.grid.erase_column(at));
            for (auto& row : p.ref) row.erase(row.begin() + at);
          }
          break;
        case 5:
          if (layers > 1) {
            const int at = rng() % layers;
            ASSERT_TRUE(p.grid.erase_layer(at));
            for (auto& row : p.ref)
              for (auto& cell : row) cell.erase(cell.begin() + at);
          }
          break;
      }
      // Comparing after every step makes the first step that diverges the one reported.
      expect_same(p);
    }
  }
}

TEST(TileGrid, ErasingTheLastRowLeavesAnEmptyGridWithItsWidth) {
  Pair p = make(4, 1, 2);
  ASSERT_TRUE(p.grid.erase_row(0));
  EXPECT_EQ(p.grid.height(), 0);
  EXPECT_TRUE(p.grid.empty());
  p.grid.insert_row(-1);
  // The inserted row is blank, so the result equals a fresh blank 4 x 1 x 2 grid. This shows that
  // the width and layer count survived the empty state.
  EXPECT_EQ(p.grid, TileGrid(4, 1, 2));
}
