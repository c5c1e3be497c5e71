// An editor with the render fixture's two sheets (tests/data/render), the
// marker images, a palette and a fixed clock, drawing onto memory bitmaps.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_memfile.h>
#include <allegro5/allegro_primitives.h>

#include "assets/embedded_images.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/level_draw.h"
#include "editor/view/tileselector.h"
#include "editor/view/view_state.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/golden.h"

namespace view_test {

inline double fixed_time = 0;
inline double fixed_clock() { return fixed_time; }

inline ALLEGRO_BITMAP* decode(const unsigned char* data, unsigned int size) {
  ALLEGRO_FILE* f = al_open_memfile((void*)data, size, "rb");
  ALLEGRO_BITMAP* b = al_load_bitmap_f(f, ".png");
  al_fclose(f);
  return b;
}

}  // namespace view_test

class ViewFixture : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    ASSERT_TRUE(al_init_primitives_addon());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    loadTileSheets(IVREL_TEST_DATA "/render");
    ASSERT_EQ(tileSheets.size(), 2u);
    solid_bmp = view_test::decode(solid_png, solid_png_len);
    moved_tile_bmp = view_test::decode(moved_tile_png, moved_tile_png_len);
    tileSelector = &selector;
    view_clock = view_test::fixed_clock;
    view_test::fixed_time = 0;
    mouse_x = mouse_y = levelX = levelY = -1;
    draw_yellow_and_purple = true;
    General::scale = 1;
  }
  void TearDown() override {
    for (ALLEGRO_BITMAP* sheet : tileSheets) al_destroy_bitmap(sheet);
    tileSheets.clear();
    blank.clear();
    al_destroy_bitmap(solid_bmp);
    al_destroy_bitmap(moved_tile_bmp);
    solid_bmp = moved_tile_bmp = nullptr;
    tileSelector = nullptr;
    view_clock = al_get_time;
    mouse_x = mouse_y = levelX = levelY = -1;
    for (ALLEGRO_BITMAP* b : pictures) al_destroy_bitmap(b);
    EditorFixture::TearDown();
  }

  // A bw x bh picture, dark grey where nothing is drawn, with `draw` called
  // under a clip of the view (sx, sy, w, h) as the scroll pane sets it.
  template <class Draw>
  ALLEGRO_BITMAP* picture(int bw, int bh, int sx, int sy, int w, int h, Draw draw) {
    ALLEGRO_BITMAP* b = al_create_bitmap(bw, bh);
    pictures.push_back(b);
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(b);
    al_clear_to_color(al_map_rgb(40, 40, 40));
    al_set_clipping_rectangle(sx, sy, w, h);
    draw();
    al_set_target_bitmap(previous);
    return b;
  }

  // The level view drawn like the level pane: view (sx, sy, w, h), offsets (ox, oy).
  ALLEGRO_BITMAP* level_view(int bw, int bh, int ox, int oy, int sx, int sy, int w, int h) {
    return picture(bw, bh, sx, sy, w, h, [&] { levelDrawCallback(ox, oy, sx, sy, w, h, -1); });
  }

  // Places sheet tile (x, y) of `sheet` at (row, col, layer), numbered like the loader.
  void put(int row, int col, int layer, int x, int y, int sheet = 0, bool solid = false) {
    _Tile& t = editor->tiles.edit(row, col, layer);
    t.x = (uint8_t)x;
    t.y = (uint8_t)y;
    t.sheet = (int16_t)sheet;
    t.number = (int16_t)(y * tiles_per_row() + x);
    t.solid = solid;
  }

  // Colour of a pixel, as (r, g, b, a) packed for easy comparison.
  static uint32_t rgba(ALLEGRO_BITMAP* b, int x, int y) {
    unsigned char r, g, bl, a;
    al_unmap_rgba(al_get_pixel(b, x, y), &r, &g, &bl, &a);
    return (uint32_t)r << 24 | (uint32_t)g << 16 | (uint32_t)bl << 8 | a;
  }

  Iv_Tileselector selector;
  std::vector<ALLEGRO_BITMAP*> pictures;
};
