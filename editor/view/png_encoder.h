// PNG files of 8-bit RGBA pictures, made whole in memory so that a file is
// written whole or not at all. Used by ivrel-tool render, the editor's
// screenshot and the TMX exporter's sheets.
//
// The rows are filtered here; the compression is libdeflate's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in memory, not owned: `height` rows of `width` pixels, each pixel
// 4 bytes red, green, blue, alpha; row y starts at pixels + y * pitch.
struct RgbaRows {
  const uint8_t* pixels = nullptr;
  std::ptrdiff_t pitch = 0;  // bytes; negative when the rows lie bottom up in memory
  int width = 0, height = 0;
  // Colours stored multiplied by their alpha (as Allegro blends): the file
  // gets them divided back out, rounded to nearest and capped at 255.
  bool premultiplied = false;
  // Height of the tiles the picture is made of, in pixels (0: not made of
  // tiles); only decides how rows are filtered, so how small the file is.
  int tile_height = 0;
};

// The PNG bytes of `picture` in `out` (replaced). False (out empty) for a
// picture without pixels or larger than a PNG holds. Throws std::bad_alloc
// when memory runs out.
bool encode_png(const RgbaRows& picture, std::vector<uint8_t>& out);

// As encode_png, but the filtered rows are made in the picture's own memory
// instead of a copy as large as the picture: `pixels` is picture.pixels made
// writable, the rows lie top down with no gap (pitch width * 4), and
// picture.height more bytes after the last row belong to the caller too.
// Leaves that memory holding the filtered rows. False (out empty) also when
// the rows are not laid out so.
bool encode_png_in_place(uint8_t* pixels, const RgbaRows& picture, std::vector<uint8_t>& out);

// The straight colour byte of a premultiplied one at `alpha` (1..254).
inline uint8_t unpremultiplied(unsigned value, unsigned alpha) {
  const unsigned straight = (value * 255u + alpha / 2) / alpha;
  return (uint8_t)(straight > 255 ? 255 : straight);
}
