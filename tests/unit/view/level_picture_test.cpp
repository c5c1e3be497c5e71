// The whole-level picture composes its cells in memory; it must hold exactly
// the bytes the level view's own drawing (a blit per tile and mark, blended
// by Allegro) leaves on a cleared bitmap. Compared byte for byte on the render
// fixture and on random levels over sheets with every alpha value.
#include <algorithm>
#include <cstring>
#include <random>

#include "editor/view/level_picture.h"
#include "tests/unit/view/view_fixture.h"

namespace {

class LevelPictureTest : public ViewFixture {
 protected:
  // The picture as the view draws it at scale 1 without background: a cleared
  // 32-bit memory bitmap and levelDrawCallback over it.
  ALLEGRO_BITMAP* drawn_tile_by_tile() {
    const int w = editor->width() * General::tileSize, h = editor->height() * General::tileSize;
    const int flags = al_get_new_bitmap_flags(), format = al_get_new_bitmap_format();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
    al_set_new_bitmap_flags(flags);
    al_set_new_bitmap_format(format);
    pictures.push_back(b);
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(b);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    const int scale = General::scale;
    General::scale = 1;
    draw_yellow_and_purple = false;
    levelDrawCallback(0, 0, 0, 0, w, h, -1);
    draw_yellow_and_purple = true;
    General::scale = scale;
    al_set_target_bitmap(previous);
    return b;
  }

  ALLEGRO_BITMAP* composed() {
    std::string error;
    ALLEGRO_BITMAP* b = make_level_picture(error);
    EXPECT_NE(b, nullptr) << error;
    if (b) pictures.push_back(b);
    return b;
  }

  // Both pictures' bytes, row by row; the first difference is reported.
  static void expect_same_bytes(ALLEGRO_BITMAP* expected, ALLEGRO_BITMAP* actual, const std::string& what) {
    ASSERT_TRUE(expected && actual);
    const int w = al_get_bitmap_width(expected), h = al_get_bitmap_height(expected);
    ASSERT_EQ(al_get_bitmap_width(actual), w) << what;
    ASSERT_EQ(al_get_bitmap_height(actual), h) << what;
    ALLEGRO_LOCKED_REGION* e = al_lock_bitmap(expected, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* a = al_lock_bitmap(actual, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    int bad_x = -1, bad_y = -1;
    for (int y = 0; y < h && bad_y < 0; y++) {
      const uint8_t* er = static_cast<const uint8_t*>(e->data) + (std::ptrdiff_t)y * e->pitch;
      const uint8_t* ar = static_cast<const uint8_t*>(a->data) + (std::ptrdiff_t)y * a->pitch;
      if (std::memcmp(er, ar, (size_t)w * 4) == 0) continue;
      for (int x = 0; x < w; x++)
        if (std::memcmp(er + 4 * x, ar + 4 * x, 4) != 0) {
          bad_x = x;
          bad_y = y;
          break;
        }
    }
    al_unlock_bitmap(expected);
    al_unlock_bitmap(actual);
    EXPECT_LT(bad_y, 0) << what << ": first difference at pixel " << bad_x << "," << bad_y;
  }

  // Replaces the loaded sheets with two random ones (`tiles` tiles across, 2
  // down, and a third smaller one): every alpha value, premultiplied as
  // Allegro loads sheets, some pixels fully transparent, some tiles opaque
  // throughout.
  void random_sheets(std::mt19937& rng, int tiles) {
    for (ALLEGRO_BITMAP* sheet : tileSheets) al_destroy_bitmap(sheet);
    tileSheets.clear();
    const int ts = General::tileSize;
    for (int s = 0; s < 3; s++) {
      const int w = (s == 2 ? 2 : tiles) * ts, h = 2 * ts;
      ALLEGRO_BITMAP* sheet = al_create_bitmap(w, h);
      ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
      for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
          uint8_t* p = static_cast<uint8_t*>(r->data) + (std::ptrdiff_t)y * r->pitch + 4 * x;
          const int tile = x / ts;
          const int kind = tile % 4 == 0 ? 0 : (int)(rng() % 4);  // every fourth tile opaque
          const unsigned alpha = kind == 0 ? 255 : kind == 1 ? 0 : (unsigned)(rng() % 256);
          for (int c = 0; c < 3; c++) p[c] = (uint8_t)(alpha ? rng() % (alpha + 1) : 0);
          p[3] = (uint8_t)alpha;
        }
      al_unlock_bitmap(sheet);
      tileSheets.push_back(sheet);
    }
  }

  // Random records: a quarter empty, some on a sheet that is not loaded or
  // beyond their sheet, a fifth solid; two groups.
  void random_level(std::mt19937& rng, int columns, int rows, int layers, int tiles) {
    new_level(columns, rows, layers);
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < columns; c++)
        for (int l = 0; l < layers; l++) {
          _Tile& t = editor->tiles.edit(r, c, l);
          t.solid = rng() % 5 == 0;
          if (rng() % 4 == 0) continue;
          t.sheet = (int16_t)(rng() % 4);            // sheet 3 is not loaded
          t.number = (int16_t)(rng() % (2 * tiles + 2));  // the last two lie beyond sheet 0
        }
    editor->groups.push_back({1, 0, 0, std::min(columns, 3), std::min(rows, 2)});
    editor->groups.push_back({2, columns / 2, rows / 2, 1, 1});
  }
};

TEST_F(LevelPictureTest, TheRenderFixtureAtSeveralTileSizes) {
  // 10: the solid mark shrinks to nothing; 24 and 40: it grows, at half pixels.
  for (int size : {16, 10, 24, 40}) {
    General::tileSize = size;
    new_level(6, 4, 3);
    put(0, 0, 0, 0, 0, 0, true);
    put(0, 1, 0, 1, 0);
    put(0, 1, 1, 3, 0);  // the magenta disc over a tile
    put(1, 2, 2, 3, 0, 0, true);
    put(2, 3, 0, 0, 1, 1);
    put(3, 5, 1, 2, 0, 1, true);
    editor->groups.push_back({1, 1, 1, 3, 2});
    expect_same_bytes(drawn_tile_by_tile(), composed(), "tile size " + std::to_string(size));
  }
}

TEST_F(LevelPictureTest, RandomLevelsOverSheetsWithEveryAlpha) {
  std::mt19937 rng(20);
  for (int round = 0; round < 6; round++) {
    General::tileSize = round % 3 == 0 ? 16 : round % 3 == 1 ? 12 : 7;
    random_sheets(rng, 6);
    random_level(rng, 9 + round, 7, 1 + round % 4, 6);
    if (round == 2) editor->layer_visible[0] = false;  // hidden: its marks stay
    if (round == 3) editor->level_type = LEVEL_TYPE_NAMED_AREA;
    if (round == 4) {  // floating content over part of the level
      editor->clipboard = TileGrid(3, 2, editor->layers);
      TileGrid& k = editor->clipboard.write();
      k.edit(0, 0, 0) = tile(2, 1, true);
      k.edit(1, 2, 0).flags = TILE_FLAG_NO_RECORD;
      k.edit(1, 1, 0).solid = true;
      editor->clipboard_all_layers = true;
      editor->floating = true;
      editor->float_x = 2;
      editor->float_y = 3;
    }
    if (round == 5) {  // the layer mover's markers and a selection
      editor->tool = TOOL_LAYER_MOVER;
      editor->mover_to_layer = 0;
      editor->moved_cells = {{0, 0}, {3, 2}};
      select_cell(1, 1);
      editor->marquee_active = true;
    }
    expect_same_bytes(drawn_tile_by_tile(), composed(), "round " + std::to_string(round));
  }
}

// Cells far from the origin: the marks land at the same half pixels there.
TEST_F(LevelPictureTest, AWideLevelAgreesToItsLastColumn) {
  std::mt19937 rng(7);
  random_sheets(rng, 4);
  random_level(rng, 2040, 2, 2, 4);
  expect_same_bytes(drawn_tile_by_tile(), composed(), "2040 columns");
}

TEST_F(LevelPictureTest, ThePictureLeavesTheScaleAndTheViewAsTheyWere) {
  new_level(4, 3, 1);
  General::scale = 3;
  ALLEGRO_BITMAP* b = composed();
  EXPECT_EQ(al_get_bitmap_width(b), 4 * 16);
  EXPECT_EQ(General::scale, 3);
  EXPECT_TRUE(draw_yellow_and_purple);
}

}  // namespace
