#include "editor/view/level_picture.h"

#include <allegro5/allegro.h>

#include <new>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/view/allegro_memory.h"
#include "editor/view/bitmap_lock.h"
#include "editor/view/large_buffer.h"
#include "editor/leveleditor.h"
#include "editor/view/level_compose.h"
#include "editor/view/level_draw.h"
#include "editor/view/png_encoder.h"
#include "editor/view/view_state.h"

namespace {

// Scale 1 and no view-only drawing for as long as it lives; the level pane's
// content size follows the scale both ways.
class PictureDrawingState {
 public:
  explicit PictureDrawingState(Iv_Leveleditor& e) : e_(e), old_scale_(General::scale) {
    General::scale = 1;
    e_.resizeScrollpane();
    draw_yellow_and_purple = false;
  }
  ~PictureDrawingState() {
    draw_yellow_and_purple = true;
    General::scale = old_scale_;
    e_.resizeScrollpane();
  }
  PictureDrawingState(const PictureDrawingState&) = delete;
  PictureDrawingState& operator=(const PictureDrawingState&) = delete;

 private:
  Iv_Leveleditor& e_;
  const int old_scale_;
};

// A new memory bitmap of 32-bit RGBA pixels. Throws std::bad_alloc.
OwnedBitmap create_picture(int w, int h) {
  const NewMemoryBitmaps rgba(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
  OwnedBitmap picture(create_checked_bitmap(w, h));
  if (!picture) throw std::bad_alloc();
  return picture;
}

// The picture's size in pixels, or false with the reason in `error`.
bool picture_size(long long& w, long long& h, std::string& error) {
  if (!levelEditor) {
    error = "no level";
    return false;
  }
  w = (long long)levelEditor->width() * General::tileSize;
  h = (long long)levelEditor->height() * General::tileSize;
  if (w <= 0 || h <= 0) {
    error = "the level has no cells to draw";
    return false;
  }
  if (w > LEVEL_PICTURE_MAX_EDGE || h > LEVEL_PICTURE_MAX_EDGE || w * h > LEVEL_PICTURE_MAX_PIXELS) {
    error = "the picture would be " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels, more than the largest image that can be made (" + std::to_string(LEVEL_PICTURE_MAX_EDGE) +
            " pixels a side, " + std::to_string(LEVEL_PICTURE_MAX_PIXELS) + " pixels in all)";
    return false;
  }
  return true;
}

// Draws the level into `picture`, a memory bitmap of the picture's size.
void draw_level(ALLEGRO_BITMAP* picture) {
  Iv_Leveleditor& e = *levelEditor;
  const PictureDrawingState state(e);
  const int w = al_get_bitmap_width(picture), h = al_get_bitmap_height(picture);
  {
    const RgbaLock lock(picture, ALLEGRO_LOCK_READWRITE);
    if (!lock.locked()) throw std::bad_alloc();  // a memory bitmap in its own format locks in place
    // A memory bitmap is one block, top row first.
    prefer_huge_pages(lock.pixels(), (size_t)lock.pitch() * h);
    compose_level_cells(e, lock.pixels(), lock.pitch());
  }
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(picture);
  levelDrawOverlays(0, 0, 0, 0, w, h, -1);
  al_set_target_bitmap(previous);
}

RgbaRows picture_rows(const RgbaLock& lock, int w, int h) {
  RgbaRows rows;
  rows.pixels = lock.locked() ? lock.pixels() : nullptr;
  rows.pitch = lock.locked() ? lock.pitch() : 0;
  rows.width = w;
  rows.height = h;
  rows.premultiplied = true;
  rows.tile_height = General::tileSize;
  return rows;
}

}  // namespace

ALLEGRO_BITMAP* make_level_picture(std::string& error) {
  long long w = 0, h = 0;
  if (!picture_size(w, h, error)) return nullptr;
  OwnedBitmap picture = create_picture((int)w, (int)h);
  draw_level(picture.get());
  return picture.release();
}

bool level_picture_png(std::vector<uint8_t>& png, std::string& error) {
  long long w = 0, h = 0;
  if (!picture_size(w, h, error)) return false;
  // The PNG rows are filtered in the picture's own memory, which needs one
  // byte a row more than the picture: spare rows below it.
  const long long spare_rows = (h + 4 * w - 1) / (4 * w);
  bool encoded = false;
  if (w * (h + spare_rows) <= LEVEL_PICTURE_MAX_PIXELS) {
    const OwnedBitmap block = create_picture((int)w, (int)(h + spare_rows));
    {
      const OwnedBitmap picture(al_create_sub_bitmap(block.get(), 0, 0, (int)w, (int)h));
      if (!picture) throw std::bad_alloc();
      draw_level(picture.get());
    }
    const RgbaLock lock(block.get(), ALLEGRO_LOCK_READWRITE);
    const RgbaRows rows = picture_rows(lock, (int)w, (int)h);
    encoded = rows.pitch == 4 * w ? encode_png_in_place(lock.pixels(), rows, png) : encode_png(rows, png);
  } else {
    const OwnedBitmap picture(make_level_picture(error));
    const RgbaLock lock(picture.get(), ALLEGRO_LOCK_READONLY);
    encoded = encode_png(picture_rows(lock, (int)w, (int)h), png);
  }
  if (encoded) return true;
  error = "the picture could not be encoded as PNG";
  return false;
}
