// The XPM text GDK gets for the window icon, from the embedded icon itself.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_memfile.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/embedded_images.h"
#include "shell/icon_xpm.h"

namespace {

constexpr int kEdge = 48;
// Each pixel is written as an 8-character code, matching the 8 in the header; 00000000 stands for
// transparency.
const std::string kWhite = "00000001", kBlack = "00000002";

// The drawing: white, with black 4 x 4 squares at x, y in {4, 16, 28, 40},
// the four corner positions left out.
bool black_at(int x, int y) {
  // True for v % 12 in 4 to 7, so squares span 4-7, 16-19, 28-31 and 40-43: 17 % 12 = 5 is inside,
  // 20 % 12 = 8 is not.
  auto square = [](int v) { return v % 12 >= 4 && v % 12 < 8; };
  if (!square(x) || !square(y)) return false;
  // An x / 12 or y / 12 of 0 or 3 marks an outer column or row; dropping the four squares where
  // both hold leaves 12.
  const bool x_edge = x / 12 == 0 || x / 12 == 3, y_edge = y / 12 == 0 || y / 12 == 3;
  return !(x_edge && y_edge);
}

TEST(IconXpm, EmbeddedIconIsTwoColoursInScanOrder) {
  ASSERT_TRUE(al_init());
  ASSERT_TRUE(al_init_image_addon());
  // A memory bitmap and a memfile let the PNG load without a display.
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_FILE* file = al_open_memfile((void*)icon_png, icon_png_len, "rb");
  ASSERT_NE(file, nullptr);
  ALLEGRO_BITMAP* icon = al_load_bitmap_f(file, ".png");
  al_fclose(file);
  ASSERT_NE(icon, nullptr);

  const std::vector<std::string> lines = icon_xpm_lines(icon);
  al_destroy_bitmap(icon);

  // One header line, three colour lines and one line per pixel row.
  ASSERT_EQ(lines.size(), 4u + kEdge);
  // Width, height, colour count with None included, and characters per pixel.
  EXPECT_EQ(lines[0], "48 48 3 8");
  EXPECT_EQ(lines[1], "00000000\tc None");
  EXPECT_EQ(lines[2], kWhite + "\tc #ffffff") << "white comes first in the scan";
  EXPECT_EQ(lines[3], kBlack + "\tc #000000");
  for (int y = 0; y < kEdge; y++) {
    std::string expected;
    for (int x = 0; x < kEdge; x++) expected += black_at(x, y) ? kBlack : kWhite;
    ASSERT_EQ(lines[4 + y], expected) << "row " << y;
  }
}

TEST(IconXpm, PixelsNotFullyOpaqueAreTransparent) {
  ASSERT_TRUE(al_init());
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(3, 1);
  al_set_target_bitmap(bitmap);
  // Only alpha 255 counts as a colour; alpha 254 and 0 both get the None code, so the header
  // counts 2 colours.
  al_put_pixel(0, 0, al_map_rgba(10, 20, 30, 255));
  al_put_pixel(1, 0, al_map_rgba(10, 20, 30, 254));
  al_put_pixel(2, 0, al_map_rgba(0, 0, 0, 0));
  al_set_target_bitmap(nullptr);
  const std::vector<std::string> lines = icon_xpm_lines(bitmap);
  al_destroy_bitmap(bitmap);
  // 10, 20, 30 appear as hex 0a, 14, 1e.
  EXPECT_EQ(lines, (std::vector<std::string>{"3 1 2 8", "00000000\tc None", "00000001\tc #0a141e",
                                             "000000010000000000000000"}));
}

}  // namespace
