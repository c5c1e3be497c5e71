#include "tool/tmx/tmx_images.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <cstring>

#include "editor/mapfile/safe_file_write.h"
#include "tool/png_memory.h"
#include "tool/tmx/tmx_files.h"

namespace {

uint32_t big_endian32(const uint8_t* b) {
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

// Refuses images whose header promises more pixels than the limits, before
// the decoder allocates them. PNG and TGA headers are read; other formats
// are left to the decoder.
bool header_within_limits(const std::string& path, std::string& error) {
  uint8_t head[24] = {0};
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot be opened";
    return false;
  }
  const size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  int64_t w = 0, h = 0;
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const size_t dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (got >= 24 && std::memcmp(head, kPng, 8) == 0) {
    w = big_endian32(head + 16);
    h = big_endian32(head + 20);
  } else if (ext == ".tga" && got >= 18) {
    w = head[12] | head[13] << 8;
    h = head[14] | head[15] << 8;
  } else {
    return true;
  }
  if (w > TMX_MAX_IMAGE_SIDE || h > TMX_MAX_IMAGE_SIDE || w * h > TMX_MAX_IMAGE_PIXELS) {
    error = "is too large (" + std::to_string(w) + " x " + std::to_string(h) + " pixels)";
    return false;
  }
  return true;
}

// Copies every pixel of `bitmap` into `out` as straight RGBA.
bool read_pixels(ALLEGRO_BITMAP* bitmap, RgbaImage& out) {
  out.width = al_get_bitmap_width(bitmap);
  out.height = al_get_bitmap_height(bitmap);
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  if (!region) return false;
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.pixel(0, y), static_cast<const uint8_t*>(region->data) + y * region->pitch,
                static_cast<size_t>(out.width) * 4);
  al_unlock_bitmap(bitmap);
  return true;
}

// Tile `tile` of a tileset image: its top-left pixel.
void tile_origin(const TmxTileset& ts, const TilesetGrid& grid, int tile, int tile_size, int& x,
                 int& y) {
  x = ts.margin + (tile % grid.columns) * (tile_size + ts.spacing);
  y = ts.margin + (tile / grid.columns) * (tile_size + ts.spacing);
}

}  // namespace

bool load_tileset_image(const TmxImage& image, RgbaImage& out, std::string& error) {
  std::string why;
  if (!is_regular_file(image.path, why) || !header_within_limits(image.path, why)) {
    error = "the tileset image " + image.path + " " + why;
    return false;
  }
  const int old_flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP* bitmap = al_load_bitmap_flags(image.path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
  al_set_new_bitmap_flags(old_flags);
  if (!bitmap) {
    error = "the tileset image " + image.path + " cannot be read as an image";
    return false;
  }
  const int64_t pixels = int64_t(al_get_bitmap_width(bitmap)) * al_get_bitmap_height(bitmap);
  const bool ok = pixels <= TMX_MAX_IMAGE_PIXELS && read_pixels(bitmap, out);
  al_destroy_bitmap(bitmap);
  if (!ok) {
    error = "the tileset image " + image.path + " cannot be read";
    return false;
  }
  if (image.has_trans) {
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
      uint8_t* p = &out.rgba[i];
      if (p[0] == image.trans_r && p[1] == image.trans_g && p[2] == image.trans_b)
        p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
  return true;
}

RgbaImage compose_sheet(const RgbaImage& source, const TmxTileset& tileset, const TilesetGrid& grid,
                        const SheetPlan& plan, size_t set, int tile_size) {
  RgbaImage sheet;
  sheet.width = plan.columns * tile_size;
  sheet.height = plan.rows * tile_size;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
  const size_t row_bytes = static_cast<size_t>(tile_size) * 4;
  for (int tile = 0; tile < grid.count(); ++tile) {
    int sx, sy;
    tile_origin(tileset, grid, tile, tile_size, sx, sy);
    const int dx = (tile % grid.columns) * tile_size, dy = (tile / grid.columns) * tile_size;
    for (int y = 0; y < tile_size; ++y)
      std::memcpy(sheet.pixel(dx, dy + y), source.pixel(sx, sy + y), row_bytes);
  }
  const std::vector<TileVariant>& variants = plan.variants[set];
  for (size_t v = 0; v < variants.size(); ++v) {
    int sx, sy;
    tile_origin(tileset, grid, variants[v].source, tile_size, sx, sy);
    const int slot = static_cast<int>(v);
    const int dx = (slot % plan.columns) * tile_size;
    const int dy = (plan.first_variant_row[set] + slot / plan.columns) * tile_size;
    const uint32_t flips = variants[v].flips;
    // Diagonal (x/y swap) first, then horizontal, then vertical.
    for (int y = 0; y < tile_size; ++y)
      for (int x = 0; x < tile_size; ++x) {
        int a = x, b = y;
        if (flips & TMX_FLIP_DIAGONAL) std::swap(a, b);
        if (flips & TMX_FLIP_HORIZONTAL) a = tile_size - 1 - a;
        if (flips & TMX_FLIP_VERTICAL) b = tile_size - 1 - b;
        std::memcpy(sheet.pixel(dx + a, dy + b), source.pixel(sx + x, sy + y), 4);
      }
  }
  return sheet;
}

bool save_png(const RgbaImage& image, const std::string& path, std::string& error) {
  const int old_flags = al_get_new_bitmap_flags();
  const int old_format = al_get_new_bitmap_format();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(image.width, image.height);
  al_set_new_bitmap_flags(old_flags);
  al_set_new_bitmap_format(old_format);
  if (!bitmap) {
    error = "cannot make a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " image";
    return false;
  }
  bool encoded = false;
  std::vector<uint8_t> png;
  if (ALLEGRO_LOCKED_REGION* region =
          al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY)) {
    for (int y = 0; y < image.height; ++y)
      std::memcpy(static_cast<uint8_t*>(region->data) + y * region->pitch, image.pixel(0, y),
                  static_cast<size_t>(image.width) * 4);
    al_unlock_bitmap(bitmap);
    encoded = encode_png(bitmap, png);
  }
  al_destroy_bitmap(bitmap);
  if (!encoded) {
    error = "cannot write " + path;
    return false;
  }
  std::string why;
  if (!write_saved_file(path, png.data(), png.size(), why)) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  return true;
}
