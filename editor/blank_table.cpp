#include "editor/blank_table.h"

#include <algorithm>
#include <cstdint>

namespace {

// A sheet's pixels as locked for the scan: 4 bytes per pixel, R G B A in
// memory order, `pitch` bytes from one row to the next (may be negative).
struct LockedSheet {
  const uint8_t* data = nullptr;  // nullptr = the lock failed
  int pitch = 0;
  int width = 0, height = 0;      // the sheet's own size in pixels
};

// True when no pixel of the ts x ts tile at (left, top) inside the sheet has
// a non-zero alpha. Only the part of the tile that lies inside the sheet is read.
bool tile_is_transparent(const LockedSheet& sheet, int left, int top, int ts) {
  const int right = std::min(left + ts, sheet.width);
  const int bottom = std::min(top + ts, sheet.height);
  for (int y = top; y < bottom; y++) {
    const uint8_t* row = sheet.data + static_cast<intptr_t>(y) * sheet.pitch;
    for (int x = left; x < right; x++) {
      if (row[x * 4 + 3] != 0) return false;
    }
  }
  return true;
}

}  // namespace

BlankTable build_blank_table(const std::vector<ALLEGRO_BITMAP*>& sheets, int tile_size) {
  if (sheets.empty() || tile_size <= 0) return BlankTable();
  const int per_row = al_get_bitmap_width(sheets[0]) / tile_size;
  const int per_column = al_get_bitmap_height(sheets[0]) / tile_size;

  // ABGR_8888_LE keeps the alpha byte at offset 3 of every pixel whatever the
  // sheet's own format; Allegro converts on lock when it has to.
  std::vector<LockedSheet> locked(sheets.size());
  for (size_t s = 0; s < sheets.size(); s++) {
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(sheets[s], ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!region) continue;
    locked[s].data = static_cast<const uint8_t*>(region->data);
    locked[s].pitch = region->pitch;
    locked[s].width = al_get_bitmap_width(sheets[s]);
    locked[s].height = al_get_bitmap_height(sheets[s]);
  }

  BlankTable table(per_column, std::vector<std::vector<bool>>(
                                   per_row, std::vector<bool>(sheets.size(), false)));
  for (int ty = 0; ty < per_column; ty++) {
    for (int tx = 0; tx < per_row; tx++) {
      for (size_t s = 0; s < sheets.size(); s++) {
        if (!locked[s].data) continue;
        table[ty][tx][s] =
            tile_is_transparent(locked[s], tx * tile_size, ty * tile_size, tile_size);
      }
    }
  }

  for (size_t s = 0; s < sheets.size(); s++) {
    if (locked[s].data) al_unlock_bitmap(sheets[s]);
  }
  return table;
}
