#include "editor/view/level_picture.h"

#include <allegro5/allegro.h>

#include <cstddef>
#include <cstdint>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/view/allegro_memory.h"
#include "editor/view/level_draw.h"
#include "editor/view/view_state.h"

namespace {

// Allegro blends with premultiplied alpha, so a partly transparent pixel drawn
// over nothing holds colour x alpha. A picture file wants the colour itself:
// divide it back out (rounded to nearest, capped at 255). Opaque and fully
// transparent pixels are left as they are.
void unpremultiply(ALLEGRO_BITMAP* picture) {
  // Formats whose fourth byte in memory is alpha (on this little-endian
  // machine) are used as they are; any other is converted for the lock.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "32-bit pixel words are read byte by byte");
  const int native = al_get_bitmap_format(picture);
  const bool alpha_last = native == ALLEGRO_PIXEL_FORMAT_ARGB_8888 || native == ALLEGRO_PIXEL_FORMAT_ABGR_8888 ||
                          native == ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(
      picture, alpha_last ? native : ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READWRITE);
  if (!region) return;
  const int w = al_get_bitmap_width(picture);
  const int h = al_get_bitmap_height(picture);
  for (int y = 0; y < h; ++y) {
    uint8_t* p = static_cast<uint8_t*>(region->data) + (ptrdiff_t)y * region->pitch;
    for (int x = 0; x < w; ++x, p += 4) {
      const unsigned alpha = p[3];  // the other three bytes are colours
      if (alpha == 0 || alpha == 255) continue;
      for (int c = 0; c < 3; ++c) {
        const unsigned value = (p[c] * 255u + alpha / 2) / alpha;
        p[c] = (uint8_t)(value > 255 ? 255 : value);
      }
    }
  }
  al_unlock_bitmap(picture);
}

}  // namespace

ALLEGRO_BITMAP* make_level_picture(std::string& error) {
  if (!levelEditor) {
    error = "no level";
    return nullptr;
  }
  Iv_Leveleditor& e = *levelEditor;
  const long long w = (long long)e.width() * General::tileSize;
  const long long h = (long long)e.height() * General::tileSize;
  if (w <= 0 || h <= 0) {
    error = "the level has no cells to draw";
    return nullptr;
  }
  const std::string size = std::to_string(w) + " x " + std::to_string(h);
  if (w > LEVEL_PICTURE_MAX_EDGE || h > LEVEL_PICTURE_MAX_EDGE ||
      w * h > LEVEL_PICTURE_MAX_PIXELS) {
    error = "the picture would be " + size + " pixels, more than the largest image that can be made (" +
            std::to_string(LEVEL_PICTURE_MAX_EDGE) + " pixels a side, " +
            std::to_string(LEVEL_PICTURE_MAX_PIXELS) + " pixels in all)";
    return nullptr;
  }

  // Made first: running out of memory throws, before any setting changes.
  ALLEGRO_BITMAP* picture = create_checked_bitmap((int)w, (int)h);
  const int old_scale = General::scale;
  General::scale = 1;
  e.resizeScrollpane();
  if (picture) {
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    draw_yellow_and_purple = false;
    levelDrawCallback(0, 0, 0, 0, (int)w, (int)h, -1);
    draw_yellow_and_purple = true;
    al_set_target_bitmap(previous);
    unpremultiply(picture);
  } else {
    error = "cannot make a picture of " + size + " pixels (out of memory?)";
  }
  General::scale = old_scale;
  e.resizeScrollpane();
  return picture;
}
