// PNG files made by encode_png, read back by Allegro's own PNG loader: the
// same pixels for every size, row order, filter pattern and alpha; the same
// file when the rows are filtered in place.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_memfile.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/view/png_encoder.h"

namespace {

// The file's pixels as straight RGBA rows, or empty when it does not load.
std::vector<uint8_t> decode(std::vector<uint8_t>& png, int* w, int* h) {
  ALLEGRO_FILE* f = al_open_memfile(png.data(), (int64_t)png.size(), "rb");
  const int flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
  ALLEGRO_BITMAP* b = al_load_bitmap_f(f, ".png");
  al_set_new_bitmap_flags(flags);
  al_fclose(f);
  std::vector<uint8_t> pixels;
  if (!b) return pixels;
  *w = al_get_bitmap_width(b);
  *h = al_get_bitmap_height(b);
  ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  for (int y = 0; y < *h; y++) {
    const uint8_t* row = static_cast<const uint8_t*>(r->data) + (std::ptrdiff_t)y * r->pitch;
    pixels.insert(pixels.end(), row, row + 4 * *w);
  }
  al_unlock_bitmap(b);
  al_destroy_bitmap(b);
  return pixels;
}

class PngEncoderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
  }
};

TEST_F(PngEncoderTest, AllegroReadsBackThePixels) {
  std::mt19937 rng(3);
  struct Case {
    int w, h, tile_height;
    bool premultiplied, bottom_up;
  };
  const Case cases[] = {
      {1, 1, 0, false, false},  {37, 20, 0, false, false}, {37, 20, 16, false, true},
      {64, 48, 16, true, false}, {5, 33, 1, true, true},    {300, 7, 5, false, false},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " tiles " +
                             std::to_string(c.tile_height);
    // Rows of runs, as tile pictures have, and noise; every alpha value.
    std::vector<uint8_t> stored((size_t)c.w * c.h * 4), straight(stored.size());
    for (size_t i = 0; i < stored.size(); i += 4) {
      const unsigned alpha = i % 12 == 0 ? 255 : i % 12 == 4 ? 0 : rng() % 256;
      for (int k = 0; k < 3; k++) {
        const unsigned colour = rng() % 256;
        straight[i + k] = alpha == 0 && c.premultiplied ? 0 : (uint8_t)colour;
        stored[i + k] = c.premultiplied ? (uint8_t)((colour * alpha + 127) / 255) : (uint8_t)colour;
      }
      straight[i + 3] = stored[i + 3] = (uint8_t)alpha;
      if (c.premultiplied && alpha != 0 && alpha != 255)
        for (int k = 0; k < 3; k++) straight[i + k] = unpremultiplied(stored[i + k], alpha);
    }
    RgbaRows rows;
    rows.width = c.w;
    rows.height = c.h;
    rows.pitch = (std::ptrdiff_t)c.w * 4;
    rows.pixels = stored.data();
    rows.premultiplied = c.premultiplied;
    rows.tile_height = c.tile_height;
    std::vector<uint8_t> flipped;
    if (c.bottom_up) {  // memory holds the last row first; the picture is the same
      for (int y = c.h - 1; y >= 0; y--)
        flipped.insert(flipped.end(), stored.begin() + (size_t)y * c.w * 4, stored.begin() + (size_t)(y + 1) * c.w * 4);
      rows.pixels = flipped.data() + (size_t)(c.h - 1) * c.w * 4;
      rows.pitch = -rows.pitch;
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(encode_png(rows, png)) << what;
    int w = 0, h = 0;
    const std::vector<uint8_t> read = decode(png, &w, &h);
    ASSERT_FALSE(read.empty()) << what;
    EXPECT_EQ(w, c.w) << what;
    EXPECT_EQ(h, c.h) << what;
    EXPECT_TRUE(read == straight) << what;

    // Filtered in the picture's own memory (rows top down, a byte a row
    // spare after them): the same file.
    if (c.bottom_up) continue;
    std::vector<uint8_t> block(stored);
    block.resize(stored.size() + (size_t)c.h);
    rows.pixels = block.data();
    std::vector<uint8_t> in_place;
    ASSERT_TRUE(encode_png_in_place(block.data(), rows, in_place)) << what;
    EXPECT_TRUE(in_place == png) << what;
  }
}

TEST_F(PngEncoderTest, APictureWithoutPixelsIsRefused) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  std::vector<uint8_t> png = {1};
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-3, 2}}) {
    RgbaRows rows;
    rows.pixels = pixel;
    rows.pitch = 4;
    rows.width = w;
    rows.height = h;
    EXPECT_FALSE(encode_png(rows, png));
    EXPECT_TRUE(png.empty());
  }
}

}  // namespace
