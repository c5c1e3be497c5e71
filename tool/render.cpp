#include "tool/render.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_memfile.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <vector>

#include "assets/embedded_images.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/safe_file_write.h"
#include "editor/view/level_picture.h"
#include "editor/view/view_state.h"

namespace {

ALLEGRO_BITMAP* decode_png(const unsigned char* data, unsigned int size) {
  ALLEGRO_FILE* file = al_open_memfile((void*)data, size, "rb");
  if (!file) return nullptr;
  ALLEGRO_BITMAP* bitmap = al_load_bitmap_f(file, ".png");
  al_fclose(file);
  return bitmap;
}

int fail(const std::string& out_path, const std::string& why) {
  std::fprintf(stderr, "ivrel-tool: cannot render %s: %s\n", out_path.c_str(), why.c_str());
  return 1;
}

}  // namespace

int render_level_to_png(const std::string& out_path) {
  if (!al_init_primitives_addon()) return fail(out_path, "cannot initialise the primitives add-on");
  // The solid and moved-cell marks are the editor's own images.
  solid_bmp = decode_png(solid_png, solid_png_len);
  moved_tile_bmp = decode_png(moved_tile_png, moved_tile_png_len);
  // As the editor shows a level just opened: every layer's solid marks on,
  // the layer list in step with the level.
  if (levelEditor) {
    draw_solids.assign(levelEditor->layers, true);
    levelEditor->update_layer_combo();
  }
  std::string error;
  std::vector<uint8_t> png;
  if (!level_picture_png(png, error)) return fail(out_path, error);
  if (!write_saved_file(out_path, png.data(), png.size(), error)) return fail(out_path, error);
  return 0;
}
