#include "editor/sheets/blank_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A sheet's pixels as locked for the scan: 4 bytes per pixel, the alpha
// value in byte `alpha_at` of each, `pitch` bytes from one row to the next
// (may be negative).
struct LockedSheet {
  const uint8_t* data = nullptr;  // nullptr = the lock failed
  int pitch = 0;
  int alpha_at = 3;
  int width = 0, height = 0;      // the sheet's own size in pixels
};

bool host_is_little_endian() {
  const uint32_t one = 1;
  uint8_t first;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// Byte offset of alpha within a pixel of the 32-bit `format`; -1 for formats
// read through a conversion instead (other sizes, or no alpha channel).
int alpha_byte_offset(int format) {
  const bool little = host_is_little_endian();
  switch (format) {
    case ALLEGRO_PIXEL_FORMAT_ARGB_8888:  // alpha in bits 24..31 of a native word
    case ALLEGRO_PIXEL_FORMAT_ABGR_8888:
      return little ? 3 : 0;
    case ALLEGRO_PIXEL_FORMAT_RGBA_8888:  // alpha in bits 0..7
      return little ? 0 : 3;
    case ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE:  // bytes R G B A in memory
      return 3;
    default:
      return -1;
  }
}

// Locks `sheet` read-only. Its own format is kept when alpha can be read from
// it directly (the common case, no copy); any other format is converted to
// ABGR_8888_LE by the lock. Leaves `out.data` null when the sheet cannot be locked.
void lock_for_scan(ALLEGRO_BITMAP* sheet, LockedSheet& out) {
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
  int alpha_at = region ? alpha_byte_offset(region->format) : -1;
  if (region && alpha_at < 0) {
    al_unlock_bitmap(sheet);
    region = al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    alpha_at = 3;
  }
  if (!region) return;
  out.data = static_cast<const uint8_t*>(region->data);
  out.pitch = region->pitch;
  out.alpha_at = alpha_at;
  out.width = al_get_bitmap_width(sheet);
  out.height = al_get_bitmap_height(sheet);
}

// True when no pixel of the ts x ts tile at (left, top) inside the sheet has
// a non-zero alpha. Only the part of the tile that lies inside the sheet is read.
bool tile_is_transparent(const LockedSheet& sheet, int left, int top, int ts) {
  const int right = std::min(left + ts, sheet.width);
  const int bottom = std::min(top + ts, sheet.height);
  for (int y = top; y < bottom; y++) {
    const uint8_t* row = sheet.data + static_cast<intptr_t>(y) * sheet.pitch;
    for (int x = left; x < right; x++) {
      if (row[x * 4 + sheet.alpha_at] != 0) return false;
    }
  }
  return true;
}

}  // namespace

BlankTable build_blank_table(const std::vector<ALLEGRO_BITMAP*>& sheets, int tile_size) {
  if (sheets.empty() || tile_size <= 0) return BlankTable();
  const int per_row = al_get_bitmap_width(sheets[0]) / tile_size;
  const int per_column = al_get_bitmap_height(sheets[0]) / tile_size;

  std::vector<LockedSheet> locked(sheets.size());
  for (size_t s = 0; s < sheets.size(); s++) lock_for_scan(sheets[s], locked[s]);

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
