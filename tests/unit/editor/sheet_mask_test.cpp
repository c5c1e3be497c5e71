// The sheet mask conversion gives what Allegro's own mask conversion gives,
// byte for byte, in every format a sheet can load as and in one it cannot
// (which goes through Allegro's conversion): only opaque magenta becomes
// transparent, not magenta with less alpha nor colours next to magenta.
#include "editor/sheets/sheet_mask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rgba {
  int r, g, b, a;
};

const Rgba kPixels[] = {
    {255, 0, 255, 255},  // the mask
    {255, 0, 255, 128},  {255, 0, 255, 0},   {254, 0, 255, 255}, {255, 1, 255, 255},
    {255, 0, 254, 255},  {0, 0, 0, 0},       {255, 255, 255, 255}, {0, 0, 0, 255},
    {255, 0, 255, 255},  // the mask again, at the end of a row
};
constexpr int kWidth = sizeof kPixels / sizeof kPixels[0];
constexpr int kHeight = 3;

ALLEGRO_BITMAP* sheet_in(int format) {
  const int old_format = al_get_new_bitmap_format();
  const int old_flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_format(format);
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP* sheet = al_create_bitmap(kWidth, kHeight);
  al_set_new_bitmap_format(old_format);
  al_set_new_bitmap_flags(old_flags);
  ALLEGRO_BITMAP* old_target = al_get_target_bitmap();
  al_set_target_bitmap(sheet);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgba& c = kPixels[(x + y) % kWidth];
      al_put_pixel(x, y, al_map_rgba(c.r, c.g, c.b, c.a));
    }
  al_set_target_bitmap(old_target);
  return sheet;
}

// The sheet's pixel bytes, row after row, in its own format.
std::vector<uint8_t> bytes_of(ALLEGRO_BITMAP* sheet) {
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
  std::vector<uint8_t> out;
  if (!region) return out;
  const size_t row = static_cast<size_t>(kWidth) * region->pixel_size;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* p = static_cast<const uint8_t*>(region->data) + y * region->pitch;
    out.insert(out.end(), p, p + row);
  }
  al_unlock_bitmap(sheet);
  return out;
}

class SheetMaskTest : public ::testing::TestWithParam<int> {};

TEST_P(SheetMaskTest, GivesWhatAllegrosMaskConversionGives) {
  ALLEGRO_BITMAP* ours = sheet_in(GetParam());
  ASSERT_NE(ours, nullptr);
  ALLEGRO_BITMAP* theirs = sheet_in(GetParam());
  ASSERT_NE(theirs, nullptr);
  ASSERT_EQ(al_get_bitmap_format(ours), GetParam());
  const std::vector<uint8_t> before = bytes_of(ours);

  convert_sheet_mask_to_alpha(ours);
  al_convert_mask_to_alpha(theirs, al_map_rgb(255, 0, 255));

  EXPECT_EQ(bytes_of(ours), bytes_of(theirs));
  EXPECT_NE(bytes_of(ours), before);  // the mask pixels did change
  unsigned char r, g, b, a;
  al_unmap_rgba(al_get_pixel(ours, 0, 0), &r, &g, &b, &a);
  EXPECT_EQ(a, 0);
  al_unmap_rgba(al_get_pixel(ours, 1, 0), &r, &g, &b, &a);
  EXPECT_NE(a, 0);  // magenta with alpha 128 stays
  al_destroy_bitmap(ours);
  al_destroy_bitmap(theirs);
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetMaskTest,
                         ::testing::Values(ALLEGRO_PIXEL_FORMAT_ARGB_8888,
                                           ALLEGRO_PIXEL_FORMAT_ABGR_8888,
                                           ALLEGRO_PIXEL_FORMAT_RGBA_8888,
                                           ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE,
                                           ALLEGRO_PIXEL_FORMAT_RGBA_4444),
                         [](const auto& info) { return "format" + std::to_string(info.param); });

}  // namespace
