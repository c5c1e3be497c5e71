// Tile sheet files made at test time in a private temporary directory.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/sheets/blank_table.h"
#include "editor/sheets/tilesheets.h"

namespace sheet_test {

// A fresh directory under /tmp, removed with everything in it at destruction.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/ivrel-sheets-XXXXXX";
    path = mkdtemp(name) ? name : "";
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return path + "/" + name; }

  std::string path;
};

// Writes a w x h sheet to `path` (PNG or TGA by extension), filled with
// `fill`, its top-left pixel opaque red `marker` so a test can tell which
// file became which sheet.
inline void write_sheet(const std::string& path, int w, int h, int marker = 0,
                        ALLEGRO_COLOR fill = al_map_rgba(0, 128, 0, 255)) {
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(w, h);
  ASSERT_NE(bitmap, nullptr);
  ALLEGRO_BITMAP* previous = al_get_target_bitmap();
  al_set_target_bitmap(bitmap);
  al_clear_to_color(fill);
  al_put_pixel(0, 0, al_map_rgba(marker, 0, 0, 255));
  al_set_target_bitmap(previous);
  // Encoded by the name's own extension when it has one Allegro writes, else
  // as PNG (for names such as "tiles1.png.bak").
  const bool tga = path.size() >= 4 && path.compare(path.size() - 4, 4, ".tga") == 0;
  ALLEGRO_FILE* file = al_fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  EXPECT_TRUE(al_save_bitmap_f(file, tga ? ".tga" : ".png", bitmap)) << path;
  al_fclose(file);
  al_destroy_bitmap(bitmap);
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Red component of sheet i's top-left pixel (the marker of write_sheet).
inline int sheet_marker(size_t i) {
  unsigned char r, g, b, a;
  al_unmap_rgba(al_get_pixel(tileSheets[i], 0, 0), &r, &g, &b, &a);
  return r;
}

// Leaves no sheet and no blank table behind for the next test.
inline void unload_sheets() {
  for (ALLEGRO_BITMAP* sheet : tileSheets) al_destroy_bitmap(sheet);
  tileSheets.clear();
  blank.clear();
}

}  // namespace sheet_test
