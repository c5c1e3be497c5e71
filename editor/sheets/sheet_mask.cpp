#include "editor/sheets/sheet_mask.h"

#include <cstdint>
#include <cstring>

namespace {

// Byte offsets of the channels within a 4-byte pixel in memory.
struct ChannelBytes {
  int r, g, b, a;
};

bool host_is_little_endian() {
  const uint32_t one = 1;
  uint8_t first;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// The channel bytes of a 32-bit `format` with alpha; false for any other.
bool channel_bytes(int format, ChannelBytes& out) {
  const bool little = host_is_little_endian();
  switch (format) {
    case ALLEGRO_PIXEL_FORMAT_ARGB_8888:  // native word A R G B, high to low
      out = little ? ChannelBytes{2, 1, 0, 3} : ChannelBytes{1, 2, 3, 0};
      return true;
    case ALLEGRO_PIXEL_FORMAT_ABGR_8888:  // native word A B G R
      out = little ? ChannelBytes{0, 1, 2, 3} : ChannelBytes{3, 2, 1, 0};
      return true;
    case ALLEGRO_PIXEL_FORMAT_RGBA_8888:  // native word R G B A
      out = little ? ChannelBytes{3, 2, 1, 0} : ChannelBytes{0, 1, 2, 3};
      return true;
    case ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE:  // bytes R G B A in memory
      out = ChannelBytes{0, 1, 2, 3};
      return true;
    default:
      return false;
  }
}

}  // namespace

void convert_sheet_mask_to_alpha(ALLEGRO_BITMAP* sheet) {
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
  ChannelBytes at;
  if (!region || !channel_bytes(region->format, at)) {
    if (region) al_unlock_bitmap(sheet);
    al_convert_mask_to_alpha(sheet, al_map_rgb(255, 0, 255));
    return;
  }
  const int width = al_get_bitmap_width(sheet);
  const int height = al_get_bitmap_height(sheet);
  for (int y = 0; y < height; ++y) {
    uint8_t* p = static_cast<uint8_t*>(region->data) + static_cast<intptr_t>(y) * region->pitch;
    for (int x = 0; x < width; ++x, p += 4) {
      if (p[at.r] == 255 && p[at.g] == 0 && p[at.b] == 255 && p[at.a] == 255)
        std::memset(p, 0, 4);
    }
  }
  al_unlock_bitmap(sheet);
}
