/*
 * Turns an Allegro bitmap into XPM text lines that GDK can parse. It locks the bitmap as bytes,
 * gives each distinct opaque colour a numeric key, and writes the header, the palette and the
 * pixel rows as 8-character hex keys.
 */
#include "shell/icon_xpm.h"

#include <allegro5/allegro.h>

#include <cstdint>
#include <cstdio>

std::vector<std::string> icon_xpm_lines(ALLEGRO_BITMAP* bitmap) {
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  if (!region) return {};
  const int w = al_get_bitmap_width(bitmap), h = al_get_bitmap_height(bitmap);
  // Bytes red, green, blue, alpha: one little-endian value, red lowest.
  auto pixel = [&](int x, int y) {
    const unsigned char* p = (const unsigned char*)region->data + y * region->pitch + x * 4;
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
  };
  std::vector<uint32_t> colours;          // colour j has the key j + 1; key 0 = transparent
  std::vector<uint32_t> keys(w * h, 0);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const uint32_t v = pixel(x, y);
      // Any alpha below 255 leaves the pixel's key at 0, transparent.
      if ((v >> 24) != 255) continue;
      size_t j = 0;
      while (j < colours.size() && colours[j] != v) j++;
      if (j == colours.size()) colours.push_back(v);
      keys[y * w + x] = (uint32_t)j + 1;
    }
  }
  al_unlock_bitmap(bitmap);

  std::vector<std::string> lines;
  char buf[64];
  // Example: a 32x32 icon with 5 opaque colours gives "32 32 6 8"; the count includes the None
  // entry.
  std::snprintf(buf, sizeof buf, "%d %d %d 8", w, h, (int)colours.size() + 1);
  lines.push_back(buf);
  lines.push_back("00000000\tc None");
  for (size_t j = 0; j < colours.size(); j++) {
    const uint32_t v = colours[j];
    // Example: j = 0 and v = 0xff2040a0 give "00000001\tc #a04020": red from the lowest byte, then
    // green, then blue.
    std::snprintf(buf, sizeof buf, "%08x\tc #%02x%02x%02x", (unsigned)j + 1, v & 255, (v >> 8) & 255,
                  (v >> 16) & 255);
    lines.push_back(buf);
  }
  for (int y = 0; y < h; y++) {
    std::string row;
    row.reserve(8 * w);
    for (int x = 0; x < w; x++) {
      std::snprintf(buf, sizeof buf, "%08x", keys[y * w + x]);
      row += buf;
    }
    lines.push_back(row);
  }
  return lines;
}
