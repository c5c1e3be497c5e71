// Pixel-for-pixel comparison of a bitmap with a golden PNG.
//
// Goldens live in tests/data (IVREL_TEST_DATA). On a mismatch the actual
// picture and a diff (differing pixels red on a faded copy of the golden) are
// written to IVREL_TEST_OUTPUT as <name>.actual.png and <name>.diff.png.
// With IVREL_UPDATE_GOLDENS=1 in the environment a missing or different
// golden is (re)written instead: look at every picture before committing it.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace golden {

inline bool same_pixel(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
  unsigned char r1, g1, b1, a1, r2, g2, b2, a2;
  al_unmap_rgba(a, &r1, &g1, &b1, &a1);
  al_unmap_rgba(b, &r2, &g2, &b2, &a2);
  return r1 == r2 && g1 == g2 && b1 == b2 && a1 == a2;
}

inline void save(ALLEGRO_BITMAP* bitmap, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(al_save_bitmap(path.c_str(), bitmap)) << path;
}

// A faded golden with the differing pixels in red.
inline ALLEGRO_BITMAP* diff_picture(ALLEGRO_BITMAP* expected, ALLEGRO_BITMAP* actual) {
  const int w = al_get_bitmap_width(expected), h = al_get_bitmap_height(expected);
  ALLEGRO_BITMAP* diff = al_create_bitmap(w, h);
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(diff);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const ALLEGRO_COLOR e = al_get_pixel(expected, x, y);
      if (!same_pixel(e, al_get_pixel(actual, x, y))) {
        al_put_pixel(x, y, al_map_rgb(255, 0, 0));
      } else {
        unsigned char r, g, b, a;
        al_unmap_rgba(e, &r, &g, &b, &a);
        al_put_pixel(x, y, al_map_rgb(128 + r / 4, 128 + g / 4, 128 + b / 4));
      }
    }
  }
  al_set_target_bitmap(previous);
  return diff;
}

// Compares `actual` with tests/data/<name>.png.
inline void expect_matches(ALLEGRO_BITMAP* actual, const std::string& name) {
  ASSERT_NE(actual, nullptr);
  const std::string path = std::string(IVREL_TEST_DATA) + "/" + name + ".png";
  const char* update = std::getenv("IVREL_UPDATE_GOLDENS");
  const int flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
  ALLEGRO_BITMAP* expected = al_load_bitmap(path.c_str());
  al_set_new_bitmap_flags(flags);
  const int w = al_get_bitmap_width(actual), h = al_get_bitmap_height(actual);
  bool same = expected && al_get_bitmap_width(expected) == w && al_get_bitmap_height(expected) == h;
  int differing = 0;
  for (int y = 0; same && y < h; y++)
    for (int x = 0; x < w; x++)
      if (!same_pixel(al_get_pixel(expected, x, y), al_get_pixel(actual, x, y))) differing++;
  same = same && differing == 0;
  if (!same && update && std::string(update) == "1") {
    save(actual, path);
  } else if (!same) {
    const std::string out = std::string(IVREL_TEST_OUTPUT) + "/" + name;
    save(actual, out + ".actual.png");
    if (expected && differing > 0) {
      ALLEGRO_BITMAP* diff = diff_picture(expected, actual);
      save(diff, out + ".diff.png");
      al_destroy_bitmap(diff);
    }
    ADD_FAILURE() << name << ": " << (expected ? std::to_string(differing) + " pixels differ"
                                               : std::string("no golden at ") + path)
                  << "; actual picture in " << out << ".actual.png";
  }
  if (expected) al_destroy_bitmap(expected);
}

}  // namespace golden
