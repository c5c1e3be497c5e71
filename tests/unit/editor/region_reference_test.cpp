// The fill and the magic wand against a plain reference walk on random
// levels: one cell per stack entry, neighbours left, right, below, above,
// tiles compared as they are at that moment. Every record, the selection
// counters and the rectangle must come out exactly as the reference's.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "editor/level_state.h"
#include "tests/support/editing_fixture.h"
#include "tests/support/invariants.h"
#include "tests/support/test_host.h"

namespace {

class RegionReference : public EditingFixture {
 protected:
  static constexpr int kW = 9, kH = 7, kLayers = 3;

  std::mt19937 rng{7};
  int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  // Few distinct tiles, so regions are large and winding; some cells empty,
  // some selected, some with a stale visited bit.
  void random_level() {
    new_level(kW, kH, kLayers);
    for (int r = 0; r < kH; ++r)
      for (int c = 0; c < kW; ++c) {
        for (int l = 0; l < kLayers; ++l) {
          const int n = pick(5);
          if (n < 3) put(c, r, l, n, l == 2 ? pick(2) : 0);
        }
        if (pick(4) == 0) editor->tiles.edit(r, c, 0).flags |= TILE_FLAG_VISITED;
        if (pick(3) == 0) editor->sel(c, r);
      }
    for (int l = 0; l < kLayers; ++l) editor->layer_visible[l] = pick(3) != 0;
    editor->marquee_active = true;
    editor->marquee_to_selection_bounds();
  }

  // The cell's compared record in visible mode: highest visible layer
  // showing a tile; -1 for none.
  int top_visible(const TileGrid& g, int c, int r) const {
    for (int l = kLayers - 1; l >= 0; --l)
      if (editor->layer_visible[l] && g.at(r, c, l).number >= 0 && g.at(r, c, l).sheet >= 0)
        return l;
    return -1;
  }
  bool matches(const TileGrid& g, int c, int r, int layer, bool visible, int tn, int ts) const {
    int l = layer;
    if (visible) {
      l = top_visible(g, c, r);
      if (l < 0) {
        if (tn >= 0) return false;
        l = 0;
      }
    }
    return g.at(r, c, l).number == tn && g.at(r, c, l).sheet == ts;
  }

  // The reference contiguous fill of `g` from (x, y), tiles written on `layer`.
  void reference_fill(TileGrid& g, int x, int y, int layer, bool visible, bool clear,
                      TileBlock b, int sheet) {
    int compare = layer;
    if (visible) {
      compare = top_visible(g, x, y);
      if (compare < 0) compare = 0;
    }
    const int tn = g.at(y, x, compare).number, ts = g.at(y, x, compare).sheet;
    for (int r = 0; r < kH; ++r)
      for (int c = 0; c < kW; ++c) g.edit(r, c, 0).flags &= ~TILE_FLAG_VISITED;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
      auto [c, r] = stack.back();
      stack.pop_back();
      const std::pair<int, int> around[] = {{c - 1, r}, {c + 1, r}, {c, r + 1}, {c, r - 1}};
      for (auto [nc, nr] : around)
        if (g.contains(nr, nc) && matches(g, nc, nr, layer, visible, tn, ts) &&
            !(g.at(nr, nc, 0).flags & TILE_FLAG_VISITED))
          stack.push_back({nc, nr});
      if (matches(g, c, r, layer, visible, tn, ts)) {
        _Tile& t = g.edit(r, c, layer);
        const int dx = ((c - x) % b.w + b.w) % b.w, dy = ((r - y) % b.h + b.h) % b.h;
        const int n = b.x + dx + kSheetTiles * (b.y + dy);
        if (clear) {
          t.number = t.sheet = -1;
          t.x = t.y = 255;
        } else if (n != kTransparentTile) {
          t.number = static_cast<int16_t>(n);
          t.sheet = static_cast<int16_t>(sheet);
          t.x = static_cast<uint8_t>(n % kSheetTiles);
          t.y = static_cast<uint8_t>(n / kSheetTiles);
        }
      }
      g.edit(r, c, 0).flags |= TILE_FLAG_VISITED;
    }
  }

  // The reference contiguous wand from (x, y): the selected bits of `g` and
  // the rectangle `rect` (x1, y1, x2, y2) afterwards.
  void reference_wand(TileGrid& g, int rect[4], int x, int y, SelectMode mode, bool visible) {
    const int layer = editor->current_layer;
    int reference = layer;
    if (visible) {
      reference = top_visible(g, x, y);
      if (reference < 0) reference = 0;
    }
    const int ts = g.at(y, x, reference).sheet;
    const int tn = ts < 0 ? -1 : g.at(y, x, reference).number;
    const bool subtract = mode == SelectMode::Subtract;
    auto extend = [&](int c, int r) {
      rect[0] = std::min(rect[0], c);
      rect[1] = std::min(rect[1], r);
      rect[2] = std::max(rect[2], c);
      rect[3] = std::max(rect[3], r);
    };
    if (mode == SelectMode::Add) extend(x, y);
    if (subtract) {  // bounding box of the selected cells other than (x, y)
      rect[0] = rect[1] = INT_MAX;
      rect[2] = rect[3] = INT_MIN;
      for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW; ++c)
          if (g.at(r, c, 0).selected() && !(c == x && r == y)) extend(c, r);
    }
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
      auto [c, r] = stack.back();
      stack.pop_back();
      const std::pair<int, int> around[] = {{c - 1, r}, {c + 1, r}, {c, r + 1}, {c, r - 1}};
      for (auto [nc, nr] : around)
        if (g.contains(nr, nc) && matches(g, nc, nr, layer, visible, tn, ts) &&
            g.at(nr, nc, 0).selected() == subtract)
          stack.push_back({nc, nr});
      if (matches(g, c, r, layer, visible, tn, ts)) {
        _Tile& t = g.edit(r, c, 0);
        if (subtract) {
          t.flags &= ~TILE_FLAG_SELECTED;
        } else {
          t.flags |= TILE_FLAG_SELECTED;
          extend(c, r);
        }
      }
    }
  }
};

TEST_F(RegionReference, FillMatchesTheReferenceWalk) {
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    random_level();
    const int x = pick(kW), y = pick(kH), layer = pick(kLayers);
    const bool visible = pick(2) == 0, clear = pick(4) == 0;
    const TileBlock block{pick(6), pick(6), 1 + pick(3), 1 + pick(3)};
    const int sheet = 0;
    editor->current_sheet = sheet;
    TileGrid want = editor->tiles;
    reference_fill(want, x, y, layer, visible, clear, block, sheet);
    if (clear) hold(ALLEGRO_KEY_ALT);
    editor->use_tool(visible ? TOOL_FILL_VISIBLE : TOOL_FILL, x, y, layer, 0, sheet, block.x,
                     block.y, block.w, block.h);
    let_go(ALLEGRO_KEY_ALT);
    ASSERT_EQ(editor->tiles, want);
    EXPECT_INVARIANTS(*editor);
  }
}

TEST_F(RegionReference, WandMatchesTheReferenceWalk) {
  const SelectMode modes[] = {SelectMode::New, SelectMode::Add, SelectMode::Subtract};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    random_level();
    const int x = pick(kW), y = pick(kH);
    const SelectMode mode = modes[pick(3)];
    editor->current_layer = pick(kLayers);
    test_host::state().layer_selected = editor->current_layer;  // as the layer box shows it
    editor->right_button = pick(2) == 0;
    if (mode == SelectMode::New) {  // as the press leaves it: nothing selected, the cell
      editor->selectNone();
      editor->marquee_x1 = editor->marquee_x2 = x;
      editor->marquee_y1 = editor->marquee_y2 = y;
    }
    TileGrid want = editor->tiles;
    int rect[4] = {editor->marquee_x1, editor->marquee_y1, editor->marquee_x2,
                   editor->marquee_y2};
    reference_wand(want, rect, x, y, mode, editor->right_button);
    editor->wand_walk(x, y, mode);
    ASSERT_EQ(editor->tiles, want);
    EXPECT_EQ(editor->marquee_x1, rect[0]);
    EXPECT_EQ(editor->marquee_y1, rect[1]);
    EXPECT_EQ(editor->marquee_x2, rect[2]);
    EXPECT_EQ(editor->marquee_y2, rect[3]);
    EXPECT_INVARIANTS(*editor);  // the three counters agree with the bits
  }
}

}  // namespace
