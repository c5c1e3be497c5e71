// Index:
//   blending      - Allegro's ONE, INVERSE_ALPHA blend of one pixel, in its arithmetic
//   tile sources  - locked sheets and the solid mark, with the kind of every tile row
//   composing     - cell by cell, the visible layers from the top opaque one up
#include "editor/view/level_compose.h"

#include <allegro5/allegro.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/allegro_memory.h"
#include "editor/view/bitmap_lock.h"
#include "editor/view/cell_draw.h"
#include "editor/view/displayed_cell.h"
#include "editor/view/level_draw.h"
#include "editor/view/view_state.h"

namespace {

// ---- Blending ------------------------------------------------------------------

// byte / 255 in float, as Allegro reads a channel.
struct UnitFloats {
  float of[256];
  UnitFloats() {
    for (int i = 0; i < 256; i++) of[i] = i / 255.0f;
  }
};
const UnitFloats unit;

// s over d, both premultiplied RGBA. Built without fused multiply-add (see
// CMakeLists.txt) so that every rounding is Allegro's.
inline void blend_pixel(const uint8_t* s, uint8_t* d) {
  const float keep = 1.0f - unit.of[s[3]];
  for (int c = 0; c < 4; c++) {
    float v = unit.of[s[c]] + unit.of[d[c]] * keep;
    if (v > 1.0f) v = 1.0f;
    d[c] = (uint8_t)(int)(v * 255.0f);
  }
}

// ---- Tile sources --------------------------------------------------------------

// What a tile row holds: nothing at all (every byte 0: blending it changes
// nothing), only opaque pixels (blending copies it), or anything else.
enum RowKind : uint8_t { CLEAR_ROW, OPAQUE_ROW, MIXED_ROW };

RowKind row_kind(const uint8_t* p, int pixels) {
  bool clear = true, opaque = true;
  for (int x = 0; x < pixels; x++, p += 4) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    clear = clear && word == 0;
    opaque = opaque && p[3] == 255;
  }
  return clear ? CLEAR_ROW : opaque ? OPAQUE_ROW : MIXED_ROW;
}

// An image cut into ts-pixel square tiles numbered row by row, read in place.
struct TileSource {
  const uint8_t* pixels = nullptr;  // RGBA, premultiplied; nullptr = draws nothing
  std::ptrdiff_t pitch = 0;
  int per_row = 0, per_column = 0;
  std::vector<uint8_t> kinds;  // RowKind of tile n's row y at n * ts + y
  std::vector<bool> opaque;    // tile n has only opaque rows

  bool holds(int number) const { return pixels && number >= 0 && number < per_row * per_column; }

  void classify(int ts) {
    const int tiles = per_row * per_column;
    kinds.assign((size_t)tiles * ts, CLEAR_ROW);
    opaque.assign(tiles, false);
    for (int n = 0; n < tiles; n++) {
      bool all = true;
      for (int y = 0; y < ts; y++) {
        const RowKind k = row_kind(tile_row(n, y, ts), ts);
        kinds[(size_t)n * ts + y] = k;
        all = all && k == OPAQUE_ROW;
      }
      opaque[n] = all;
    }
  }
  const uint8_t* tile_row(int number, int y, int ts) const {
    return pixels + (std::ptrdiff_t)(number / per_row * ts + y) * pitch + (std::ptrdiff_t)(number % per_row) * ts * 4;
  }
};

// Tile `number` of `src` copied onto the ts x ts square at `dst`: what
// blending it onto an empty square gives (s + 0 * (1 - sa) is s).
void copy_tile(const TileSource& src, int number, uint8_t* dst, std::ptrdiff_t pitch, int ts) {
  for (int y = 0; y < ts; y++, dst += pitch) std::memcpy(dst, src.tile_row(number, y, ts), (size_t)ts * 4);
}

void clear_cell(uint8_t* dst, std::ptrdiff_t pitch, int ts) {
  for (int y = 0; y < ts; y++, dst += pitch) std::memset(dst, 0, (size_t)ts * 4);
}

// Tile `number` of `src` blended onto the ts x ts square at `dst`.
void blend_tile(const TileSource& src, int number, uint8_t* dst, std::ptrdiff_t pitch, int ts) {
  const uint8_t* kinds = &src.kinds[(size_t)number * ts];
  for (int y = 0; y < ts; y++, dst += pitch) {
    if (kinds[y] == CLEAR_ROW) continue;
    const uint8_t* s = src.tile_row(number, y, ts);
    if (kinds[y] == OPAQUE_ROW) {
      std::memcpy(dst, s, (size_t)ts * 4);
      continue;
    }
    uint8_t* d = dst;
    for (int x = 0; x < ts; x++, s += 4, d += 4) {
      if (s[3] == 255) {
        std::memcpy(d, s, 4);
      } else {
        uint32_t word;
        std::memcpy(&word, s, 4);
        if (word != 0) blend_pixel(s, d);
      }
    }
  }
}

// The loaded sheets, locked for reading as RGBA bytes for as long as this lives.
class LockedSheets {
 public:
  explicit LockedSheets(int ts) : sources_(tileSheets.size()) {
    for (size_t i = 0; i < tileSheets.size(); i++) {
      ALLEGRO_BITMAP* sheet = tileSheets[i];
      if (!sheet) continue;
      locks_.push_back(std::make_unique<RgbaLock>(sheet, ALLEGRO_LOCK_READONLY));
      if (!locks_.back()->locked()) continue;  // Allegro could not draw from it either
      TileSource& s = sources_[i];
      s.per_row = al_get_bitmap_width(sheet) / ts;
      s.per_column = al_get_bitmap_height(sheet) / ts;
      if (s.per_row <= 0 || s.per_column <= 0) continue;
      s.pixels = locks_.back()->pixels();
      s.pitch = locks_.back()->pitch();
      s.classify(ts);
    }
  }

  // The sheet tile a displayed cell draws; nullptr when it draws nothing (the
  // cases in which draw_sheet_tile draws nothing).
  const TileSource* source_of(const DisplayedCell& d) const {
    if (d.sheet < 0 || d.sheet >= (int)sources_.size()) return nullptr;
    const TileSource& s = sources_[d.sheet];
    return s.holds(d.number) ? &s : nullptr;
  }

 private:
  std::vector<TileSource> sources_;
  std::vector<std::unique_ptr<RgbaLock>> locks_;
};

// The solid mark as draw_cell_marker leaves it on an empty cell: a ts x ts
// picture (rows of ts * 4 bytes), empty when there is no mark image.
std::vector<uint8_t> solid_mark_cell(int ts) {
  std::vector<uint8_t> cell;
  if (!solid_bmp) return cell;
  OwnedBitmap bitmap;
  {
    const NewMemoryBitmaps rgba(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    bitmap.reset(create_checked_bitmap(ts, ts));
  }
  if (!bitmap) throw std::bad_alloc();
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(bitmap.get());
  al_clear_to_color(al_map_rgba(0, 0, 0, 0));
  draw_cell_marker(solid_bmp, 0, 0);
  al_set_target_bitmap(previous);
  const RgbaLock lock(bitmap.get(), ALLEGRO_LOCK_READONLY);
  if (!lock.locked()) return cell;
  const size_t row_bytes = (size_t)ts * 4;
  cell.resize(row_bytes * ts);
  for (int y = 0; y < ts; y++)
    std::memcpy(&cell[y * row_bytes], lock.pixels() + (std::ptrdiff_t)y * lock.pitch(), row_bytes);
  return cell;
}

}  // namespace

// ---- Composing ---------------------------------------------------------------------

void compose_level_cells(const Iv_Leveleditor& e, uint8_t* picture, std::ptrdiff_t pitch) {
  const int ts = General::tileSize;
  if (ts <= 0) return;
  const std::vector<uint8_t> mark_pixels = solid_mark_cell(ts);
  TileSource mark;
  if (!mark_pixels.empty()) {
    mark.pixels = mark_pixels.data();
    mark.pitch = (std::ptrdiff_t)ts * 4;
    mark.per_row = mark.per_column = 1;
    mark.classify(ts);
  }
  const LockedSheets sheets(ts);

  struct Draw {
    const TileSource* source;
    int number;
  };
  std::vector<Draw> draws(e.layers);
  std::vector<bool> solid(e.layers, false);
  for (int r = 0; r < e.height(); r++) {
    uint8_t* row = picture + (std::ptrdiff_t)r * ts * pitch;
    for (int c = 0; c < e.width(); c++) {
      uint8_t* cell = row + (std::ptrdiff_t)c * ts * 4;
      // Layers bottom to top onto an empty cell; everything under the
      // topmost opaque tile is covered by it, so drawing starts there.
      int count = 0, first = 0;
      for (int l = 0; l < e.layers; l++) {
        const DisplayedCell d = displayed_cell(e, r, c, l);
        solid[l] = d.solid;
        if (l >= (int)e.layer_visible.size() || !e.layer_visible[l]) continue;
        const TileSource* source = sheets.source_of(d);
        if (!source) continue;
        if (source->opaque[d.number]) first = count;
        draws[count++] = {source, d.number};
      }
      if (first == count) clear_cell(cell, pitch, ts);
      else copy_tile(*draws[first].source, draws[first].number, cell, pitch, ts);
      for (int i = first + 1; i < count; i++) blend_tile(*draws[i].source, draws[i].number, cell, pitch, ts);
      if (mark.pixels && solid_mark_shown(e, solid)) blend_tile(mark, 0, cell, pitch, ts);
    }
  }
}
