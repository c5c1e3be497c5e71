// PNG layout: the signature, IHDR, the zlib stream of the filtered rows in
// IDAT chunks, IEND. Every chunk is length, type, data, CRC-32 of type and data.
#include "editor/view/png_encoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "editor/view/large_buffer.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxChunk = 0x7fffffffu;  // a chunk's length field limit
constexpr long long kMaxEdge = 0x7fffffffLL;
// libdeflate's level, measured on 4096 x 4096 tile pictures: level 4 makes
// files a tenth smaller than libpng's defaults in a fifth of the time, and
// within 0.3 % of level 5's in a tenth less time; level 6 is 3 % smaller
// again for a third more time, level 7 takes twice as long.
constexpr int kCompressionLevel = 4;

enum Filter : uint8_t { NONE = 0, SUB = 1, UP = 2, PAETH = 4 };  // 3 (average) is not used

void put32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t bytes[4] = {(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
  out.insert(out.end(), bytes, bytes + 4);
}

void put_chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  put32(out, (uint32_t)size);
  const size_t at = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  put32(out, libdeflate_crc32(0, out.data() + at, size + 4));
}

uint8_t paeth_predictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return (uint8_t)a;
  return (uint8_t)(pb <= pc ? b : c);
}

// Writes `bytes` bytes of `row` filtered against `prev` (nullptr above the
// first row) to `out`.
void filter_row(Filter filter, const uint8_t* row, const uint8_t* prev, uint8_t* out, size_t bytes) {
  switch (filter) {
    case NONE:
      std::memcpy(out, row, bytes);
      return;
    case SUB:
      std::memcpy(out, row, 4);
      for (size_t i = 4; i < bytes; i++) out[i] = (uint8_t)(row[i] - row[i - 4]);
      return;
    case UP:
      for (size_t i = 0; i < bytes; i++) out[i] = (uint8_t)(row[i] - prev[i]);
      return;
    case PAETH:
      for (size_t i = 0; i < 4; i++) out[i] = (uint8_t)(row[i] - prev[i]);
      for (size_t i = 4; i < bytes; i++)
        out[i] = (uint8_t)(row[i] - paeth_predictor(row[i - 4], prev[i], prev[i - 4]));
      return;
  }
}

// Straight colour of a premultiplied row of `width` pixels into `out`.
void unpremultiply_row(const uint8_t* row, uint8_t* out, int width) {
  for (int x = 0; x < width; x++, row += 4, out += 4) {
    const unsigned alpha = row[3];
    if (alpha == 0 || alpha == 255) {
      std::memcpy(out, row, 4);
      continue;
    }
    for (int c = 0; c < 3; c++) out[c] = unpremultiplied(row[c], alpha);
    out[3] = (uint8_t)alpha;
  }
}

// Rows of tiles: inside a tile row a pixel row is much like the one above it
// (Up); the first row of a tile row starts new tiles, so its left neighbour
// predicts it better (Sub). Measured on tile pictures, this beats both the
// usual per-row guess and Paeth everywhere by 5 to 10 percent. Without tile
// rows, Paeth.
Filter choose_filter(const RgbaRows& picture, int y) {
  if (y == 0) return SUB;
  if (picture.tile_height <= 0) return PAETH;
  return y % picture.tile_height == 0 ? SUB : UP;
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The filtered rows of a picture one at a time, the filter byte first, in
// either order (top down, or bottom up for filtering in place).
class RowFilter {
 public:
  explicit RowFilter(const RgbaRows& picture)
      : picture_(picture), row_bytes_((size_t)picture.width * 4) {
    if (picture.premultiplied) {
      straight_[0].resize(row_bytes_);
      straight_[1].resize(row_bytes_);
    }
  }

  // Row y filtered against row y - 1 into [out, out + bytes()).
  void filter(int y, uint8_t* out) {
    const uint8_t* row = straight_row(y, y - 1);
    const uint8_t* prev = y > 0 ? straight_row(y - 1, y) : nullptr;
    const Filter filter = choose_filter(picture_, y);
    out[0] = filter;
    filter_row(filter, row, prev, out + 1, row_bytes_);
  }
  size_t bytes() const { return row_bytes_ + 1; }

 private:
  // Row y's straight colours. Premultiplied rows are divided out into the
  // buffer that does not hold row `keep`; a row done in the last call (the
  // neighbour of this one either way) is not done again.
  const uint8_t* straight_row(int y, int keep) {
    const uint8_t* row = picture_.pixels + (std::ptrdiff_t)y * picture_.pitch;
    if (!picture_.premultiplied) return row;
    for (int s = 0; s < 2; s++)
      if (held_[s] == y) return straight_[s].data();
    const int s = held_[0] == keep ? 1 : 0;
    unpremultiply_row(row, straight_[s].data(), picture_.width);
    held_[s] = y;
    return straight_[s].data();
  }

  const RgbaRows& picture_;
  const size_t row_bytes_;
  std::vector<uint8_t> straight_[2];
  int held_[2] = {-1, -1};  // the row in straight_[s], -1 for none
};

bool has_pixels(const RgbaRows& picture) {
  return picture.pixels && picture.width > 0 && picture.height > 0 &&
         (long long)picture.width * 4 + 1 <= kMaxEdge && picture.height <= kMaxEdge;
}

// The PNG file of `height` rows of `width` pixels whose filtered rows are
// [filtered, filtered + size) into `out`.
bool write_png(const uint8_t* filtered, size_t size, int width, int height, std::vector<uint8_t>& out) {
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kCompressionLevel));
  if (!compressor) throw std::bad_alloc();
  LargeBuffer stream(libdeflate_zlib_compress_bound(compressor.get(), size));
  const size_t stream_size = libdeflate_zlib_compress(compressor.get(), filtered, size, stream.data(), stream.size());
  if (stream_size == 0) return false;  // cannot happen with a buffer of the bound

  out.reserve(64 + stream_size + stream_size / kMaxChunk * 12);
  out.assign(kSignature, kSignature + sizeof kSignature);
  uint8_t header[13];
  for (int i = 0; i < 4; i++) {
    header[i] = (uint8_t)((uint32_t)width >> (24 - 8 * i));
    header[4 + i] = (uint8_t)((uint32_t)height >> (24 - 8 * i));
  }
  header[8] = 8;   // bits per channel
  header[9] = 6;   // RGBA
  header[10] = 0;  // deflate
  header[11] = 0;  // adaptive filters
  header[12] = 0;  // no interlace
  put_chunk(out, "IHDR", header, sizeof header);
  for (size_t at = 0; at < stream_size; at += kMaxChunk) {
    const size_t chunk = std::min<size_t>(kMaxChunk, stream_size - at);
    put_chunk(out, "IDAT", stream.data() + at, chunk);
  }
  put_chunk(out, "IEND", nullptr, 0);
  return true;
}

}  // namespace

bool encode_png(const RgbaRows& picture, std::vector<uint8_t>& out) {
  out.clear();
  if (!has_pixels(picture)) return false;
  RowFilter rows(picture);
  LargeBuffer filtered(rows.bytes() * (size_t)picture.height);
  for (int y = 0; y < picture.height; y++) rows.filter(y, filtered.data() + (size_t)y * rows.bytes());
  return write_png(filtered.data(), filtered.size(), picture.width, picture.height, out);
}

bool encode_png_in_place(uint8_t* pixels, const RgbaRows& picture, std::vector<uint8_t>& out) {
  out.clear();
  if (!has_pixels(picture) || pixels != picture.pixels || picture.pitch != (std::ptrdiff_t)picture.width * 4)
    return false;
  // Filtered row y lands at y * (pitch + 1): after the end of row y - 1,
  // over row y and the start of row y + 1, which going from the bottom up
  // have both been read by then.
  RowFilter rows(picture);
  std::vector<uint8_t> line(rows.bytes());
  for (int y = picture.height - 1; y >= 0; y--) {
    rows.filter(y, line.data());
    std::memcpy(pixels + (size_t)y * rows.bytes(), line.data(), line.size());
  }
  return write_png(pixels, rows.bytes() * (size_t)picture.height, picture.width, picture.height, out);
}
