/*
 * Turns a tileset image into straight RGBA pixels, and a repacked sheet back into PNG bytes or a
 * file. read_tileset_image_header checks the file and its header against the size limits before
 * load_tileset_image decodes anything. The decoded size must then match the header, and pixels of
 * the tileset's transparent colour are cleared. compose_sheet copies each tile of the source grid
 * to its own cell, then draws each flipped variant of the chosen set from the plan's first variant
 * row on. encode_png and save_png hand the packed rows to the PNG encoder and the file writer.
 */
#include "tool/tmx/tmx_images.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <cstring>

#include "editor/mapfile/safe_file_write.h"
#include "editor/view/allegro_memory.h"
#include "editor/view/bitmap_lock.h"
#include "editor/view/png_encoder.h"
#include "tool/tmx/tmx_files.h"

namespace {

// Copies every pixel of `bitmap` into `out` as straight RGBA.
bool read_pixels(ALLEGRO_BITMAP* bitmap, RgbaImage& out) {
  out.width = al_get_bitmap_width(bitmap);
  out.height = al_get_bitmap_height(bitmap);
  // Starts all zero and sized from the bitmap itself: a 3 x 2 bitmap gives 24 bytes.
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  ALLEGRO_LOCKED_REGION* region =
      al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  if (!region) return false;
  // Copied one row at a time because the locked region's pitch need not equal width * 4.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.pixel(0, y), static_cast<const uint8_t*>(region->data) + y * region->pitch,
                static_cast<size_t>(out.width) * 4);
  al_unlock_bitmap(bitmap);
  return true;
}

// Tile `tile` of a tileset image: its top-left pixel.
void tile_origin(const TmxTileset& ts, const TilesetGrid& grid, int tile, int tile_size, int& x,
                 int& y) {
  // Example: margin 1, spacing 2, 16-pixel tiles, 5 columns, tile 7 is column 2, row 1, so x = 1 +
  // 2 * 18 = 37 and y = 1 + 18 = 19.
  x = ts.margin + (tile % grid.columns) * (tile_size + ts.spacing);
  y = ts.margin + (tile / grid.columns) * (tile_size + ts.spacing);
}

}  // namespace

bool read_tileset_image_header(const TmxImage& image, ImageHeader& header, std::string& error) {
  std::string why;
  if (!is_regular_file(image.path, why) || !read_image_header(image.path, header, why)) {
    error = "the tileset image " + image.path + " " + why;
    return false;
  }
  // The product is taken in 64 bits. A 16384 x 16384 image passes the side limit but, at 2^28
  // pixels, is refused by the pixel limit of 2^27.
  if (header.width > TMX_MAX_IMAGE_SIDE || header.height > TMX_MAX_IMAGE_SIDE ||
      header.width * header.height > TMX_MAX_IMAGE_PIXELS) {
    error = "the tileset image " + image.path + " is too large (" + std::to_string(header.width) +
            " x " + std::to_string(header.height) + " pixels)";
    return false;
  }
  return true;
}

bool load_tileset_image(const TmxImage& image, const ImageHeader& header, RgbaImage& out,
                        std::string& error) {
  // The decoders make their bitmap and write into it without checking that
  // its memory was had: make sure it is there first. PNG and TGA decode
  // straight into a bitmap of this format; the others may make a converted
  // copy as large besides.
  const size_t bytes = static_cast<size_t>(header.width * header.height * 4);
  // Example: a 1024 x 512 image is 2 MiB of pixels, and 4 MiB is asked for when it is a BMP or
  // JPEG.
  ensure_memory_available(header.format == ".png" || header.format == ".tga" ? bytes : 2 * bytes);
  ALLEGRO_BITMAP* bitmap = nullptr;
  if (ALLEGRO_FILE* file = al_fopen(image.path.c_str(), "rb")) {
    // Memory bitmaps in the byte order of RgbaImage: locking them needs no converted copy.
    const NewMemoryBitmaps rgba(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    // The decoder is picked by the format found in the content, not by the file name's extension,
    // and alpha stays straight to match RgbaImage.
    bitmap = al_load_bitmap_flags_f(file, header.format.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    al_fclose(file);
  }
  if (!bitmap) {
    error = "the tileset image " + image.path + " cannot be read as an image";
    return false;
  }
  const OwnedBitmap owned(bitmap);
  // The limits were applied to the header's size, and a decoder that disagrees with the header is
  // refused rather than trusted.
  if (al_get_bitmap_width(bitmap) != header.width || al_get_bitmap_height(bitmap) != header.height) {
    error = "the tileset image " + image.path + " decodes to " +
            std::to_string(al_get_bitmap_width(bitmap)) + " x " +
            std::to_string(al_get_bitmap_height(bitmap)) + " pixels, not the " +
            std::to_string(header.width) + " x " + std::to_string(header.height) +
            " its header says";
    return false;
  }
  if (!read_pixels(bitmap, out)) {
    error = "the tileset image " + image.path + " cannot be read";
    return false;
  }
  // Only R, G and B are compared. Every matching pixel becomes all zero, whatever alpha it had.
  if (image.has_trans) {
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
      uint8_t* p = &out.rgba[i];
      if (p[0] == image.trans_r && p[1] == image.trans_g && p[2] == image.trans_b)
        p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
  return true;
}

// Any error comes from whichever step fails first, so nothing is decoded when the header is
// refused.
bool load_tileset_image(const TmxImage& image, RgbaImage& out, std::string& error) {
  ImageHeader header;
  return read_tileset_image_header(image, header, error) &&
         load_tileset_image(image, header, out, error);
}

RgbaImage compose_sheet(const RgbaImage& source, const TmxTileset& tileset, const TilesetGrid& grid,
                        const SheetPlan& plan, size_t set, int tile_size) {
  RgbaImage sheet;
  // The sheet's size comes from the plan, not from the source. Cells that get no tile keep the
  // zero fill, which is transparent.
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
    // Variant v goes to column v % plan.columns, counting rows from the set's first variant row.
    // With 10 columns and first row 4, v = 13 lands at column 3, row 5.
    const int slot = static_cast<int>(v);
    const int dx = (slot % plan.columns) * tile_size;
    const int dy = (plan.first_variant_row[set] + slot / plan.columns) * tile_size;
    const uint32_t flips = variants[v].flips;
    // Diagonal (x/y swap) first, then horizontal, then vertical.
    for (int y = 0; y < tile_size; ++y)
      for (int x = 0; x < tile_size; ++x) {
        // Source pixel (x, y) goes to (a, b). With 16-pixel tiles, diagonal plus horizontal sends
        // (2, 5) to (5, 2) and then to (10, 2).
        int a = x, b = y;
        if (flips & TMX_FLIP_DIAGONAL) std::swap(a, b);
        if (flips & TMX_FLIP_HORIZONTAL) a = tile_size - 1 - a;
        if (flips & TMX_FLIP_VERTICAL) b = tile_size - 1 - b;
        std::memcpy(sheet.pixel(dx + a, dy + b), source.pixel(sx + x, sy + y), 4);
      }
  }
  return sheet;
}

bool encode_png(const RgbaImage& image, std::vector<uint8_t>& png) {
  RgbaRows rows;
  rows.pixels = image.rgba.data();
  // The pitch is exactly width * 4 because RgbaImage rows are packed with no gap.
  rows.pitch = static_cast<std::ptrdiff_t>(image.width) * 4;
  rows.width = image.width;
  rows.height = image.height;
  return encode_png(rows, png);
}

bool save_png(const RgbaImage& image, const std::string& path, std::string& error) {
  std::vector<uint8_t> png;
  if (!encode_png(image, png)) {
    error = "cannot encode " + path;
    return false;
  }
  std::string why;
  if (!write_saved_file(path, png.data(), png.size(), why)) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  return true;
}
