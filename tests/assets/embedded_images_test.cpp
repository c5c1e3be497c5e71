// Every embedded image decodes from memory the way the program loads it and
// has the size, channels and colours it is documented with.
#include "assets/embedded_images.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_memfile.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Embedded {
  const char* name;
  const unsigned char* bytes;
  unsigned int length;
  int width, height;
  bool has_alpha;  // PNG colour type 6 (RGBA) rather than 2 (RGB)
  bool tool_icon;
};

const Embedded kImages[] = {
    {"pencil", pencil_png, pencil_png_len, 64, 64, true, true},
    {"clear", clear_png, clear_png_len, 64, 64, true, true},
    {"clone", clone_png, clone_png_len, 64, 64, true, true},
    {"fill", fill_png, fill_png_len, 64, 64, true, true},
    {"macro", macro_png, macro_png_len, 64, 64, true, true},
    {"magic_wand", magic_wand_png, magic_wand_png_len, 64, 64, true, true},
    {"marquee", marquee_png, marquee_png_len, 64, 64, true, true},
    {"mover", mover_png, mover_png_len, 64, 64, true, true},
    {"record", record_png, record_png_len, 64, 64, true, true},
    {"screenshot", screenshot_png, screenshot_png_len, 64, 64, true, true},
    {"solids", solids_png, solids_png_len, 64, 64, true, true},
    {"toggle_layer", toggle_layer_png, toggle_layer_png_len, 64, 64, true, true},
    {"toggle_solids", toggle_solids_png, toggle_solids_png_len, 64, 64, true, true},
    {"icon", icon_png, icon_png_len, 48, 48, false, false},
    {"mouse_cursor", mouse_cursor_png, mouse_cursor_png_len, 32, 32, true, false},
    {"moved_tile", moved_tile_png, moved_tile_png_len, 7, 9, true, false},
    {"solid", solid_png, solid_png_len, 11, 11, true, false},
};

const Embedded& find_image(const std::string& name) {
  for (const Embedded& image : kImages)
    if (name == image.name) return image;
  ADD_FAILURE() << "no embedded image " << name;
  return kImages[0];
}

class EmbeddedImagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
  }

  // Decoded as the program does it: a read-only memory file, type from content.
  // Straight (not premultiplied) alpha so colours can be compared exactly.
  static ALLEGRO_BITMAP* decode(const Embedded& image) {
    ALLEGRO_FILE* file =
        al_open_memfile(const_cast<unsigned char*>(image.bytes), image.length, "rb");
    if (!file) return nullptr;
    int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(flags | ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    ALLEGRO_BITMAP* bitmap = al_load_bitmap_flags_f(file, nullptr, ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    al_set_new_bitmap_flags(flags);
    al_fclose(file);
    return bitmap;
  }

  static void rgba(ALLEGRO_BITMAP* bitmap, int x, int y, unsigned char out[4]) {
    al_unmap_rgba(al_get_pixel(bitmap, x, y), &out[0], &out[1], &out[2], &out[3]);
  }
};

TEST_F(EmbeddedImagesTest, EveryImageDecodesWithItsSizeAndChannels) {
  for (const Embedded& image : kImages) {
    SCOPED_TRACE(image.name);
    ASSERT_GT(image.length, 33u);
    EXPECT_EQ(image.bytes[25], image.has_alpha ? 6 : 2);  // IHDR colour type
    ALLEGRO_BITMAP* bitmap = decode(image);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(al_get_bitmap_width(bitmap), image.width);
    EXPECT_EQ(al_get_bitmap_height(bitmap), image.height);
    al_destroy_bitmap(bitmap);
  }
}

// Black glyphs on transparent: no other colour, a clear border, and a glyph
// large enough to be seen.
TEST_F(EmbeddedImagesTest, ToolIconsAreBlackGlyphsOnTransparent) {
  for (const Embedded& image : kImages) {
    if (!image.tool_icon) continue;
    SCOPED_TRACE(image.name);
    ALLEGRO_BITMAP* bitmap = decode(image);
    ASSERT_NE(bitmap, nullptr);
    int opaque = 0, coloured = 0;
    unsigned char px[4];
    for (int y = 0; y < 64; y++) {
      for (int x = 0; x < 64; x++) {
        rgba(bitmap, x, y, px);
        if (px[3] == 255) opaque++;
        if (px[3] != 0 && (px[0] | px[1] | px[2]) != 0) coloured++;
      }
    }
    rgba(bitmap, 0, 63, px);
    EXPECT_EQ(px[3], 0) << "bottom-left corner";
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(opaque, 64 * 64 / 12);
    al_destroy_bitmap(bitmap);
  }
}

TEST_F(EmbeddedImagesTest, WindowIconIsWhiteWithTwelveBlackSquares) {
  ALLEGRO_BITMAP* bitmap = decode(find_image("icon"));
  ASSERT_NE(bitmap, nullptr);
  auto in_square = [](int x, int y) {
    for (int sy : {4, 16, 28, 40})
      for (int sx : {4, 16, 28, 40}) {
        bool corner = (sx == 4 || sx == 40) && (sy == 4 || sy == 40);
        if (!corner && x >= sx && x < sx + 4 && y >= sy && y < sy + 4) return true;
      }
    return false;
  };
  int wrong = 0;
  unsigned char px[4];
  for (int y = 0; y < 48; y++)
    for (int x = 0; x < 48; x++) {
      rgba(bitmap, x, y, px);
      unsigned char v = in_square(x, y) ? 0 : 255;
      if (px[0] != v || px[1] != v || px[2] != v || px[3] != 255) wrong++;
    }
  EXPECT_EQ(wrong, 0);
  al_destroy_bitmap(bitmap);
}

TEST_F(EmbeddedImagesTest, CursorAndMarkersUseTheirColours) {
  struct Probe {
    const char* image;
    int x, y;
    unsigned char r, g, b, a;
  };
  const Probe probes[] = {
      {"mouse_cursor", 0, 0, 0, 0, 0, 255},        // cursor tip: the hot spot is on the arrow
      {"mouse_cursor", 1, 5, 255, 255, 255, 255},  // white body
      {"mouse_cursor", 31, 31, 0, 0, 0, 0},        // transparent beyond the arrow
      {"solid", 5, 5, 255, 216, 0, 255},    // solid marker: yellow middle of the X
      {"solid", 4, 5, 0, 0, 0, 255},        // black border beside it
      {"solid", 5, 0, 0, 0, 0, 0},          // transparent between the arms
      {"moved_tile", 0, 0, 0, 0, 0, 0},          // moved-tile marker corner
      {"moved_tile", 3, 1, 0, 0, 0, 255},        // tip of the upper arrowhead
      {"moved_tile", 3, 0, 255, 255, 255, 255},  // its white border
  };
  for (const Probe& p : probes) {
    ALLEGRO_BITMAP* bitmap = decode(find_image(p.image));
    ASSERT_NE(bitmap, nullptr);
    unsigned char px[4];
    rgba(bitmap, p.x, p.y, px);
    if (p.a == 0) {
      EXPECT_EQ(px[3], 0) << p.image << " " << p.x << "," << p.y;
    } else {
      EXPECT_EQ(std::string({char(px[0]), char(px[1]), char(px[2]), char(px[3])}),
                std::string({char(p.r), char(p.g), char(p.b), char(p.a)}))
          << p.image << " " << p.x << "," << p.y;
    }
    al_destroy_bitmap(bitmap);
  }
  // The cursor uses every one of its fill colours.
  ALLEGRO_BITMAP* cursor = decode(find_image("mouse_cursor"));
  ASSERT_NE(cursor, nullptr);
  bool seen_235 = false, seen_121 = false;
  unsigned char px[4];
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      rgba(cursor, x, y, px);
      seen_235 = seen_235 || (px[0] == 235 && px[3] == 255);
      seen_121 = seen_121 || (px[0] == 121 && px[3] == 255);
    }
  EXPECT_TRUE(seen_235);
  EXPECT_TRUE(seen_121);
  al_destroy_bitmap(cursor);
}

}  // namespace
