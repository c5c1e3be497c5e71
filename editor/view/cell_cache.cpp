/*
 * Draws the level view's cells through one file-wide cache bitmap used as a ring of cell slots.
 * draw_cells_cached describes the cache it needs as a CacheShape and rebuilds the bitmap through
 * make_cache whenever that shape differs. It then compares each visited cell's per-layer keys with
 * those stored for its slot, paints the stale slots green in one primitives call and redraws their
 * tiles with draw_cell, and finally copies the ring to the current target in at most two runs per
 * axis.
 */
#include "editor/view/cell_cache.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/cell_draw.h"
#include "editor/view/displayed_cell.h"
#include "editor/view/view_state.h"

bool level_cell_cache_enabled = true;

namespace {

// What decides the whole cache's pixels besides the cells.
struct CacheShape {
  // Sheets are compared both by pointer and by tile_sheets_generation; a difference in either
  // rebuilds the whole cache.
  int tile_size = 0, scale = 0, layers = 0, slot_columns = 0, slot_rows = 0;
  // Whether the target is a memory bitmap; the cache is made of the same kind.
  bool memory = false;
  unsigned sheets_generation = 0;
  std::vector<ALLEGRO_BITMAP*> sheets;

  bool operator==(const CacheShape& o) const {
    return tile_size == o.tile_size && scale == o.scale && layers == o.layers &&
           slot_columns == o.slot_columns && slot_rows == o.slot_rows && memory == o.memory &&
           sheets_generation == o.sheets_generation && sheets == o.sheets;
  }
};

struct Cache {
  CacheShape shape;
  ALLEGRO_BITMAP* bitmap = nullptr;
  // Per slot: the cell it holds (-1 = none) and, per layer, the drawn key.
  std::vector<int> cell_column, cell_row;
  // Zero-filled by make_cache; with cell_column and cell_row at -1, a fresh slot never matches a
  // cell.
  std::vector<uint32_t> keys;  // slot * layers + layer
};

// The only cache; every call reuses it or replaces it.
Cache cache;

// One layer of a cell as drawn: number, sheet and visibility packed.
uint32_t layer_key(const DisplayedCell& d, bool visible) {
  // Number in the low 16 bits, sheet masked to 15 bits, visibility in the top bit: number 5, sheet
  // 2, visible gives 0x80020005.
  return (uint32_t)(uint16_t)d.number | (uint32_t)((uint16_t)d.sheet & 0x7fff) << 16 |
         (uint32_t)visible << 31;
}

// Destroys the old bitmap first. On failure cache.bitmap stays null, so the next call tries again
// whatever the stored shape is.
bool make_cache(const CacheShape& shape, int ts) {
  if (cache.bitmap) al_destroy_bitmap(cache.bitmap);
  cache.bitmap = nullptr;
  const int flags = al_get_new_bitmap_flags();
  // New-bitmap flags are switched to the target's kind only for this creation and restored right
  // after.
  al_set_new_bitmap_flags(shape.memory ? (flags | ALLEGRO_MEMORY_BITMAP) & ~ALLEGRO_VIDEO_BITMAP
                                       : (flags | ALLEGRO_VIDEO_BITMAP) & ~ALLEGRO_MEMORY_BITMAP);
  cache.bitmap = al_create_bitmap(shape.slot_columns * ts, shape.slot_rows * ts);
  al_set_new_bitmap_flags(flags);
  if (!cache.bitmap) return false;
  cache.shape = shape;
  const size_t slots = (size_t)shape.slot_columns * shape.slot_rows;
  cache.cell_column.assign(slots, -1);
  cache.cell_row.assign(slots, -1);
  cache.keys.assign(slots * shape.layers, 0);
  return true;
}

// Modulo that stays non-negative: wrap(-1, 4) is (-1 + 4) % 4 = 3.
int wrap(int v, int n) { return ((v % n) + n) % n; }

}  // namespace

bool draw_cells_cached(const Iv_Leveleditor& e, int c0, int r0, int c1, int r1, int x0, int y0,
                       int ts, int slot_columns, int slot_rows) {
  ALLEGRO_BITMAP* target = al_get_target_bitmap();
  if (!target || slot_columns <= 0 || slot_rows <= 0 || e.layers <= 0) return false;
  // Each side of the cache is capped at 16384 pixels; the product is taken in long long so it
  // cannot overflow.
  if ((long long)slot_columns * ts > 16384 || (long long)slot_rows * ts > 16384) return false;
  CacheShape shape;
  shape.tile_size = General::tileSize;
  shape.scale = General::scale;
  shape.layers = e.layers;
  shape.slot_columns = slot_columns;
  shape.slot_rows = slot_rows;
  shape.memory = (al_get_bitmap_flags(target) & ALLEGRO_MEMORY_BITMAP) != 0;
  shape.sheets_generation = tile_sheets_generation;
  shape.sheets = tileSheets;
  if (!(cache.bitmap && shape == cache.shape) && !make_cache(shape, ts)) return false;

  // Bring every visited slot up to date: find the stale slots, give them
  // the background, then draw their cells (bitmaps only, held).
  const int first_c = c0 < 0 ? 0 : c0, first_r = r0 < 0 ? 0 : r0;
  const int stride = e.layers;
  std::vector<bool> solid(e.layers);
  std::vector<uint32_t> now(stride);
  struct Stale {
    int r, c, sx, sy;
  };
  static std::vector<Stale> stale;  // reused from frame to frame
  stale.clear();
  // When c0 or r0 is negative, the loops start at 0, so those cells are skipped while positions
  // stay relative to c0 and r0.
  for (int r = first_r; r < r1; r++) {
    for (int c = first_c; c < c1; c++) {
      // With 10 slot columns and 8 slot rows, cell (c 23, r 9) maps to slot 1 * 10 + 3 = 13.
      const size_t slot = (size_t)wrap(r, slot_rows) * slot_columns + wrap(c, slot_columns);
      for (int l = 0; l < e.layers; l++)
        now[l] = layer_key(displayed_cell(e, r, c, l), l < (int)e.layer_visible.size() && e.layer_visible[l]);
      uint32_t* kept = &cache.keys[slot * stride];
      // Skipped only if the slot still holds this cell with identical keys.
      if (cache.cell_column[slot] == c && cache.cell_row[slot] == r &&
          std::equal(now.begin(), now.end(), kept))
        continue;
      std::copy(now.begin(), now.end(), kept);
      cache.cell_column[slot] = c;
      cache.cell_row[slot] = r;
      // The slot's top-left in cache pixels.
      stale.push_back({r, c, (int)(slot % slot_columns) * ts, (int)(slot / slot_columns) * ts});
    }
  }
  // The target is changed only when something is stale, and it is restored below.
  if (!stale.empty()) {
    al_set_target_bitmap(cache.bitmap);
    // The stale slots' background in one primitives call: two triangles a slot.
    const ALLEGRO_COLOR green = al_map_rgb(0, 255, 0);
    static std::vector<ALLEGRO_VERTEX> quads;
    quads.clear();
    for (const Stale& s : stale) {
      const float l = (float)s.sx, t = (float)s.sy, r = (float)(s.sx + ts), b = (float)(s.sy + ts);
      for (const auto& [vx, vy] : {std::pair{l, t}, {r, t}, {r, b}, {l, t}, {r, b}, {l, b}})
        quads.push_back(ALLEGRO_VERTEX{vx, vy, 0, 0, 0, green});
    }
    al_draw_prim(quads.data(), nullptr, nullptr, 0, (int)quads.size(), ALLEGRO_PRIM_TRIANGLE_LIST);
    // Held drawing batches the tile blits; it is released before the target goes back.
    al_hold_bitmap_drawing(true);
    for (const Stale& s : stale)
      draw_cell(e, s.r, s.c, 0, e.layers - 1, (float)s.sx, (float)s.sy, ts, solid, true, false);
    al_hold_bitmap_drawing(false);
    al_set_target_bitmap(target);
  }

  // Copy the visited cells out of the ring: at most two runs per axis.
  for (int r = first_r; r < r1;) {
    // Rows up to the ring's end or the range's end. With 8 slot rows, r 6 and r1 12: 2 rows from
    // slot 6, then 4 from slot 0.
    const int sr = wrap(r, slot_rows), rows = std::min(r1 - r, slot_rows - sr);
    for (int c = first_c; c < c1;) {
      const int sc = wrap(c, slot_columns), cols = std::min(c1 - c, slot_columns - sc);
      al_draw_bitmap_region(cache.bitmap, (float)(sc * ts), (float)(sr * ts), (float)(cols * ts),
                            (float)(rows * ts), (float)(x0 + (c - c0) * ts),
                            (float)(y0 + (r - r0) * ts), 0);
      c += cols;
    }
    r += rows;
  }
  return true;
}
