// Tileset images in and repacked sheet images out, as plain RGBA pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tool/tmx/tmx_image_header.h"
#include "tool/tmx/tmx_model.h"
#include "tool/tmx/tmx_sheet_plan.h"

// Straight (not premultiplied) RGBA, 4 bytes per pixel, row by row.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

// Largest image side and pixel count read (a sheet bigger than this cannot be
// a level's sheet anyway).
constexpr int TMX_MAX_IMAGE_SIDE = 32768;
constexpr int64_t TMX_MAX_IMAGE_PIXELS = int64_t(1) << 27;

// Reads the header of a tileset's image (Allegro must be initialised with its
// image add-on): the path must name a regular file whose content is an image
// within the limits above. False with a reason naming the path. No pixel is
// decoded.
bool read_tileset_image_header(const TmxImage& image, ImageHeader& header, std::string& error);

// Decodes the image whose header was read into `header`. Pixels of the
// transparent colour get alpha 0. False with a reason naming the path when it
// does not decode, or decodes to another size than its header says; throws
// std::bad_alloc when memory runs out.
bool load_tileset_image(const TmxImage& image, const ImageHeader& header, RgbaImage& out,
                        std::string& error);

// Both of the above.
bool load_tileset_image(const TmxImage& image, RgbaImage& out, std::string& error);

// Sheet `set` of `plan`: plan.columns x plan.rows tiles of `tile_size`
// pixels, transparent where no tile goes, the tileset's tiles at their own
// column and row and its variants from plan.first_variant_row[set] on.
RgbaImage compose_sheet(const RgbaImage& source, const TmxTileset& tileset, const TilesetGrid& grid,
                        const SheetPlan& plan, size_t set, int tile_size);

// The PNG bytes of `image` (alpha kept) in `png`. False when encoding failed;
// std::bad_alloc when memory ran out.
bool encode_png(const RgbaImage& image, std::vector<uint8_t>& png);

// Writes `image` as a PNG file, whole or not at all (write_saved_file). False
// with a reason.
bool save_png(const RgbaImage& image, const std::string& path, std::string& error);
