/*
 * Reads an image's width and height from its file header without decoding the pixels. The format
 * is what Allegro identifies from the content, or the lowercased extension when Allegro identifies
 * nothing. Each of PNG, TGA, BMP and JPEG has its own reader, which starts at the file's first
 * byte. A format Allegro identifies but none of these handle is refused by name, and sizes below 1
 * are refused. The readers decode sizes with the big- and little-endian byte helpers.
 */
#include "tool/tmx/tmx_image_header.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// These helpers build unsigned values from bytes in a given order, so the result is the same
// whatever the machine's byte order.
uint32_t big16(const uint8_t* b) { return uint32_t(b[0]) << 8 | b[1]; }
uint32_t big32(const uint8_t* b) { return big16(b) << 16 | big16(b + 2); }
uint32_t little16(const uint8_t* b) { return uint32_t(b[1]) << 8 | b[0]; }
uint32_t little32(const uint8_t* b) { return little16(b + 2) << 16 | little16(b); }

bool read_bytes(ALLEGRO_FILE* f, uint8_t* out, size_t n) { return al_fread(f, out, n) == n; }

// The 8-byte signature, the chunk length and "IHDR" come first; width and height follow as
// big-endian 32-bit values at offsets 16 and 20.
bool png_size(ALLEGRO_FILE* f, int64_t& w, int64_t& h) {
  uint8_t b[24];
  if (!read_bytes(f, b, sizeof b) || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  w = big32(b + 16);
  h = big32(b + 20);
  return true;
}

// The 18-byte TGA header holds width and height as little-endian 16-bit values at offsets 12 and
// 14.
bool tga_size(ALLEGRO_FILE* f, int64_t& w, int64_t& h) {
  uint8_t b[18];
  if (!read_bytes(f, b, sizeof b)) return false;
  w = little16(b + 12);
  h = little16(b + 14);
  return true;
}

// After the 14-byte file header, the info header starts with its own size at offset 14. That size
// decides whether the dimensions are 16-bit or 32-bit fields.
bool bmp_size(ALLEGRO_FILE* f, int64_t& w, int64_t& h) {
  uint8_t b[26];
  if (!read_bytes(f, b, sizeof b) || b[0] != 'B' || b[1] != 'M') return false;
  if (little32(b + 14) == 12) {  // the old OS/2 header: 16-bit sizes
    w = little16(b + 18);
    h = little16(b + 20);
  } else {
    w = static_cast<int32_t>(little32(b + 18));
    h = std::llabs(static_cast<int32_t>(little32(b + 22)));  // negative: rows top down
  }
  return true;
}

// The size in the first start-of-frame segment; the segments before it are
// skipped by their lengths.
bool jpeg_size(ALLEGRO_FILE* f, int64_t& w, int64_t& h) {
  uint8_t b[5];
  if (!read_bytes(f, b, 2) || b[0] != 0xFF || b[1] != 0xD8) return false;
  while (true) {
    if (al_fgetc(f) != 0xFF) return false;  // every segment starts with 0xFF
    int marker;
    do marker = al_fgetc(f);
    while (marker == 0xFF);  // fill bytes
    if (marker < 0 || marker == 0xD9 || marker == 0xDA) return false;  // image ends, no frame seen
    // TEM and RST0 to RST7 stand alone with no length, so the scan goes straight on to the next
    // marker.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (!read_bytes(f, b, 2) || big16(b) < 2) return false;
    const uint32_t length = big16(b);
    // C0 to CF are start-of-frame markers except C4 (Huffman tables), C8 (reserved) and CC
    // (arithmetic conditioning).
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
    if (frame) {
      if (!read_bytes(f, b, 5)) return false;  // precision, height, width
      h = big16(b + 1);
      w = big16(b + 3);
      return true;
    }
    // The length includes its own two bytes, which were already read.
    if (!al_fseek(f, length - 2, ALLEGRO_SEEK_CUR)) return false;
  }
}

// A dot only counts if it comes after the last '/', so "a.b/c" has no extension; ".JPEG" and
// ".jpeg" both become ".jpg".
std::string lower_extension(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".jpeg" ? ".jpg" : ext;
}

struct FileCloser {
  void operator()(ALLEGRO_FILE* f) const { al_fclose(f); }
};

}  // namespace

bool read_image_header(const std::string& path, ImageHeader& header, std::string& error) {
  const std::unique_ptr<ALLEGRO_FILE, FileCloser> file(al_fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot be opened";
    return false;
  }
  // Allegro's loader picks its decoder by the content first: so does this.
  const char* identified = al_identify_bitmap_f(file.get());
  // al_identify_bitmap_f gives an extension-style name such as ".png", which matches the names the
  // readers are chosen by.
  std::string format = identified ? identified : lower_extension(path);
  if (format == ".jpeg") format = ".jpg";
  // Identification read from the file, so the readers need it rewound to the start.
  if (!al_fseek(file.get(), 0, ALLEGRO_SEEK_SET)) {
    error = "cannot be read";
    return false;
  }
  int64_t w = 0, h = 0;
  bool read = false;
  if (format == ".png") read = png_size(file.get(), w, h);
  else if (format == ".tga") read = tga_size(file.get(), w, h);
  else if (format == ".bmp") read = bmp_size(file.get(), w, h);
  else if (format == ".jpg") read = jpeg_size(file.get(), w, h);
  else if (identified) {
    error = std::string("is a ") + identified +
            " image, which import does not read (PNG, TGA, BMP or JPEG)";
    return false;
  }
  if (!read) {
    error = "cannot be read as an image";
    return false;
  }
  // A zero height or width is refused here, whatever the header says.
  if (w < 1 || h < 1) {
    error = "has no pixels (" + std::to_string(w) + " x " + std::to_string(h) + ")";
    return false;
  }
  header.format = format;
  header.width = w;
  header.height = h;
  return true;
}
