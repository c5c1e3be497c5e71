// The level view, in drawing order:
//   background - magenta around the level, green behind it
//   cells      - tiles layer by layer, then the cell's solid mark
//   markers    - the layer mover's double arrows
//   cursor box - the cell under the pointer
//   groups     - cyan outlines
//   outline    - the selection's marching ants (editor/view/marching_ants.cpp)
#include "editor/view/level_draw.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <vector>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/cell_cache.h"
#include "editor/view/cell_draw.h"
#include "editor/view/displayed_cell.h"
#include "editor/view/marching_ants.h"
#include "editor/view/view_state.h"

void draw_sheet_tile(int number, int sheet, float x, float y, int ts) {
  const int size = General::tileSize;
  if (number < 0 || sheet < 0 || sheet >= (int)tileSheets.size() || size <= 0) return;
  ALLEGRO_BITMAP* bmp = tileSheets[sheet];
  if (!bmp) return;
  const int per_row = al_get_bitmap_width(bmp) / size;
  const int per_column = al_get_bitmap_height(bmp) / size;
  if (per_row <= 0 || number / per_row >= per_column) return;
  const float sx = (float)(number % per_row * size), sy = (float)(number / per_row * size);
  // At scale 1 the plain region blit: the same pixels, and much faster on memory bitmaps.
  if (ts == size) al_draw_bitmap_region(bmp, sx, sy, (float)size, (float)size, x, y, 0);
  else al_draw_scaled_bitmap(bmp, sx, sy, (float)size, (float)size, x, y, (float)ts, (float)ts, 0);
}

void draw_cell_marker(ALLEGRO_BITMAP* marker, float x, float y) {
  if (!marker) return;
  const int scale = General::scale, size = General::tileSize;
  const int k = size / 12;
  const int bw = al_get_bitmap_width(marker), bh = al_get_bitmap_height(marker);
  const float dx = x + scale * (size / 2.0f - bw * k / 2.0f);
  const float dy = y + scale * (size / 2.0f - bh * k / 2.0f);
  al_draw_scaled_bitmap(marker, 0, 0, (float)bw, (float)bh, dx, dy, (float)(scale * bw * k),
                        (float)(scale * bh * k), 0);
}

namespace {

// The visited cells and where the first of them is drawn.
struct VisibleCells {
  int c0, r0;      // first column and row visited
  int c1, r1;      // one past the last column and row visited, inside the level
  int x0, y0;      // display position of cell (c0, r0)
  int ts;          // display pixels per cell
};

VisibleCells visible_cells(const Iv_Leveleditor& e, int ox, int oy, int sx, int sy, int w, int h,
                           int ts) {
  VisibleCells v;
  v.ts = ts;
  v.c0 = ox / ts;
  v.r0 = oy / ts;
  v.x0 = sx - ox % ts;
  v.y0 = sy - oy % ts;
  v.c1 = std::min(v.c0 + std::max(w, 0) / ts + 2, e.width());
  v.r1 = std::min(v.r0 + std::max(h, 0) / ts + 2, e.height());
  return v;
}

// Every visited cell's tiles (when `tiles`; else the cell cache drew them)
// and solid mark.
void draw_cells(const Iv_Leveleditor& e, const VisibleCells& v, int first, int last, bool tiles) {
  std::vector<bool> solid(e.layers, false);  // per layer, of the cell being drawn
  for (int r = std::max(v.r0, 0); r < v.r1; r++) {
    const float y = (float)(v.y0 + (r - v.r0) * v.ts);
    for (int c = std::max(v.c0, 0); c < v.c1; c++)
      draw_cell(e, r, c, first, last, (float)(v.x0 + (c - v.c0) * v.ts), y, v.ts, solid, tiles, true);
  }
}

bool is_moved(const Iv_Leveleditor& e, int c, int r) {
  for (const auto& cell : e.moved_cells)
    if (cell.first == c && cell.second == r) return true;
  return false;
}

void draw_moved_markers(const Iv_Leveleditor& e, const VisibleCells& v, int first, int last) {
  const int target = e.mover_to_layer;
  if (e.tool != TOOL_LAYER_MOVER || e.moved_cells.empty() || target < first || target > last)
    return;
  for (int r = std::max(v.r0, 0); r < v.r1; r++) {
    for (int c = std::max(v.c0, 0); c < v.c1; c++) {
      if (!is_moved(e, c, r)) continue;
      const DisplayedCell d = displayed_cell(e, r, c, target);
      if (d.number < 0 || d.sheet < 0 || d.sheet >= (int)tileSheets.size()) continue;
      draw_cell_marker(moved_tile_bmp, (float)(v.x0 + (c - v.c0) * v.ts),
                       (float)(v.y0 + (r - v.r0) * v.ts));
    }
  }
}

// Black, yellow, black one-pixel outlines of the ts x ts square at (x, y).
void draw_cursor_box(int x, int y, int ts) {
  const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0), yellow = al_map_rgb(255, 216, 0);
  al_draw_rectangle(x + 0.5f, y + 0.5f, x + ts - 0.5f, y + ts - 0.5f, black, 1);
  al_draw_rectangle(x + 1.5f, y + 1.5f, x + ts - 1.5f, y + ts - 1.5f, yellow, 1);
  al_draw_rectangle(x + 2.5f, y + 2.5f, x + ts - 2.5f, y + ts - 2.5f, black, 1);
}

void draw_groups(const Iv_Leveleditor& e, int ox, int oy, int sx, int sy, int ts) {
  const ALLEGRO_COLOR cyan = al_map_rgb(0, 255, 255);
  for (const Group& g : e.groups) {
    al_draw_rectangle((float)(sx + g.x * ts - ox), (float)(sy + g.y * ts - oy),
                      (float)(sx + (g.x + g.w) * ts - ox), (float)(sy + (g.y + g.h) * ts - oy), cyan,
                      (float)General::scale);
  }
}

// What one call of the level drawing covers: the cell size, the visible
// level area and the layers drawn.
struct LevelPass {
  int ts;            // display pixels per cell
  int vis_w, vis_h;  // visible level area from (sx, sy)
  int first, last;   // layers drawn; none when first > last
};

// false when there is nothing to draw at all (no level, no cell size).
bool level_pass(int ox, int oy, int w, int h, int layer, LevelPass& p) {
  if (!levelEditor) return false;
  const Iv_Leveleditor& e = *levelEditor;
  p.ts = General::tileSize * General::scale;
  if (p.ts <= 0) return false;
  p.vis_w = std::min(w, e.width() * p.ts - ox);
  p.vis_h = std::min(h, e.height() * p.ts - oy);
  p.first = layer < 0 ? 0 : layer;
  p.last = layer < 0 ? e.layers - 1 : std::min(layer, e.layers - 1);
  return true;
}

}  // namespace

void levelDrawCallback(int ox, int oy, int sx, int sy, int w, int h, int layer) {
  LevelPass p;
  if (!level_pass(ox, oy, w, h, layer, p)) return;
  const Iv_Leveleditor& e = *levelEditor;
  const int ts = p.ts;

  if (layer == -1 && draw_yellow_and_purple) {
    al_draw_filled_rectangle((float)sx, (float)sy, (float)(sx + w), (float)(sy + h),
                             al_map_rgb(255, 0, 255));
    if (p.vis_w > 0 && p.vis_h > 0)
      al_draw_filled_rectangle((float)sx, (float)sy, (float)(sx + p.vis_w), (float)(sy + p.vis_h),
                               al_map_rgb(0, 255, 0));
  }

  if (p.first <= p.last) {
    const VisibleCells v = visible_cells(e, ox, oy, sx, sy, w, h, ts);
    // Whole frames of the view come from the cell cache; anything else, or a
    // cache that cannot be made, is drawn cell by cell.
    const bool cached = layer == -1 && draw_yellow_and_purple && level_cell_cache_enabled &&
                        draw_cells_cached(e, v.c0, v.r0, v.c1, v.r1, v.x0, v.y0, ts,
                                          std::max(w, 0) / ts + 2, std::max(h, 0) / ts + 2);
    al_hold_bitmap_drawing(true);
    draw_cells(e, v, p.first, p.last, !cached);
    al_hold_bitmap_drawing(false);
  }
  levelDrawOverlays(ox, oy, sx, sy, w, h, layer);
}

void levelDrawOverlays(int ox, int oy, int sx, int sy, int w, int h, int layer) {
  LevelPass p;
  if (!level_pass(ox, oy, w, h, layer, p)) return;
  const Iv_Leveleditor& e = *levelEditor;
  const int ts = p.ts;
  if (p.first <= p.last) {
    al_hold_bitmap_drawing(true);
    draw_moved_markers(e, visible_cells(e, ox, oy, sx, sy, w, h, ts), p.first, p.last);
    al_hold_bitmap_drawing(false);
  }

  if (mouse_x >= 0 && mouse_y >= 0 && draw_yellow_and_purple) {
    // The canvas sits at the pane's top-left, which is where (sx, sy) puts content (ox, oy).
    draw_cursor_box(mouse_x / ts * ts - ox + sx, mouse_y / ts * ts - oy + sy, ts);
  }
  draw_groups(e, ox, oy, sx, sy, ts);
  if (e.marquee_active || e.floating) draw_selection_outline(e, ox, oy, sx, sy, p.vis_w, p.vis_h);
}
