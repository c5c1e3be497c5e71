/*
 * Rebuilds the selection outline on every frame. The outlined cells are the floating clipboard
 * content or the selected level cells. Each of their sides that borders an unoutlined cell, or the
 * grid's edge, becomes a segment. Each segment is cut into dashes whose lengths and first colour
 * follow the clock. The dashes inside the visible area are written to the shared vertex list and
 * drawn with one line-list call.
 */
#include "editor/view/marching_ants.h"

#include <allegro5/allegro.h>

#include <cmath>

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/view/view_state.h"

std::vector<ALLEGRO_VERTEX> marquee_v;

namespace {

// One side of an outlined cell, in level pixels at the current scale,
// running left to right or top to bottom.
struct Segment {
  int x1, y1, x2, y2;
};

// Which cells are outlined: the floating content's cells that hold records,
// or the level's selected cells.
struct OutlinedCells {
  const Iv_Leveleditor& e;
  bool floating;
  int rows() const { return floating ? e.clipboard.height() : e.height(); }
  int cols() const { return floating ? e.clipboard.width() : e.width(); }
  // Cells out of range count as not outlined, so cells on the grid's border get their outer side.
  // Only layer 0 decides whether a cell is outlined.
  bool in(int r, int c) const {
    if (r < 0 || c < 0 || r >= rows() || c >= cols()) return false;
    if (floating)
      return e.clipboard.layers() > 0 && !(e.clipboard.at(r, c, 0).flags & TILE_FLAG_NO_RECORD);
    return e.tiles.layers() > 0 && e.tiles.at(r, c, 0).selected();
  }
};

void collect_segments(const OutlinedCells& cells, int ts, std::vector<Segment>& out) {
  // Floating content is shifted by float_x columns and float_y rows; selected cells stay where
  // they are.
  const int dc = cells.floating ? cells.e.float_x : 0, dr = cells.floating ? cells.e.float_y : 0;
  for (int i = 0; i < cells.rows(); i++) {
    for (int j = 0; j < cells.cols(); j++) {
      if (!cells.in(i, j)) continue;
      const int x = (j + dc) * ts, y = (i + dr) * ts;
      // Top and left sides lie one pixel inside the cell; right and bottom sides lie on the next
      // cell's first pixel.
      if (!cells.in(i - 1, j)) out.push_back({x, y + 1, x + ts, y + 1});
      if (!cells.in(i, j - 1)) out.push_back({x + 1, y, x + 1, y + ts});
      if (!cells.in(i, j + 1)) out.push_back({x + ts, y, x + ts, y + ts});
      if (!cells.in(i + 1, j)) out.push_back({x, y + ts, x + ts, y + ts});
    }
  }
}

}  // namespace

void draw_selection_outline(const Iv_Leveleditor& e, int ox, int oy, int sx, int sy, int vis_w,
                            int vis_h) {
  const int ts = General::tileSize * General::scale;
  if (ts <= 0) return;
  const float t = (float)std::fmod(view_clock(), 2.0);
  const float u = t >= 1 ? t - 1 : t;
  // phase is the quarter second within the current second, so t = 1.6 gives u = 0.6 and phase 2.
  // The check below catches u * 4 rounding up to 4.
  int phase = (int)(u * 4);
  if (phase == 4) phase = 0;
  // White leads in [0, 0.25) and [1.25, 2), and black leads in [0.25, 1.25), so t = 1.6 starts
  // white.
  const bool white_first = (phase != 0 && t >= 1) || (phase == 0 && t < 1);

  static std::vector<Segment> segments;  // reused: the outline is rebuilt every frame
  segments.clear();
  collect_segments(OutlinedCells{e, e.floating}, ts, segments);
  const size_t n = segments.size();
  // Each dash takes two vertices, and a segment has at most ts / 4 + 1 dashes.
  const size_t needed = 2 * (n + n * (size_t)(ts / 4));
  if (marquee_v.size() < needed) marquee_v.resize(needed);

  const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255), black = al_map_rgb(0, 0, 0);
  // A nonzero phase splits one dash between both ends. With ts = 16 and phase 1 the lengths are 1,
  // 4, 4, 4, 3, which is still 16 pixels.
  const int dashes = phase == 0 ? ts / 4 : ts / 4 + 1;
  const int left = sx, top = sy, right = sx + vis_w, bottom = sy + vis_h;
  size_t used = 0;
  for (const Segment& s : segments) {
    const int x1 = s.x1 + sx - ox, y1 = s.y1 + sy - oy;
    const bool horizontal = s.y1 == s.y2;
    int along = 0;  // pixels of the segment already cut
    bool is_white = white_first;
    for (int d = 0; d < dashes; d++) {
      int len = 4;
      if (phase != 0 && d == 0) len = phase;
      else if (phase != 0 && d == dashes - 1) len = 4 - phase;
      const int ax = horizontal ? x1 + along : x1, ay = horizontal ? y1 : y1 + along;
      const int bx = horizontal ? ax + len : x1, by = horizontal ? y1 : ay + len;
      along += len;
      const ALLEGRO_COLOR colour = is_white ? white : black;
      is_white = !is_white;
      // The colour is switched before clipping, so a dropped dash leaves the alternation of the
      // rest unchanged.
      if (ax < left || ax > right || bx < left || bx > right) continue;
      if (ay < top || ay > bottom || by < top || by > bottom) continue;
      marquee_v[used++] = ALLEGRO_VERTEX{(float)ax, (float)ay, 0, 0, 0, colour};
      marquee_v[used++] = ALLEGRO_VERTEX{(float)bx, (float)by, 0, 0, 0, colour};
    }
  }
  if (used) al_draw_prim(marquee_v.data(), nullptr, nullptr, 0, (int)used, ALLEGRO_PRIM_LINE_LIST);
}
