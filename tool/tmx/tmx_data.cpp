#include "tool/tmx/tmx_data.h"

#include <zlib.h>

#include <cctype>

namespace {

int base64_value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool decode_csv(const std::string& text, uint64_t cells, std::vector<uint32_t>& gids,
                std::string& error) {
  gids.clear();
  size_t i = 0;
  const size_t n = text.size();
  auto skip_space = [&] { while (i < n && is_space(text[i])) ++i; };
  skip_space();
  if (i == n) {
    error = "the layer data is empty";
    return false;
  }
  while (true) {
    skip_space();
    if (i == n || !std::isdigit(static_cast<unsigned char>(text[i]))) {
      error = "the CSV layer data holds something other than a gid";
      return false;
    }
    uint64_t value = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
      value = value * 10 + static_cast<unsigned>(text[i] - '0');
      if (value > 0xFFFFFFFFu) {
        error = "a gid of the CSV layer data does not fit in 32 bits";
        return false;
      }
      ++i;
    }
    if (gids.size() == cells) {
      error = "the layer data holds more than the " + std::to_string(cells) + " cells of the layer";
      return false;
    }
    gids.push_back(static_cast<uint32_t>(value));
    skip_space();
    if (i == n) break;
    if (text[i] != ',') {
      error = "the CSV layer data holds something other than a gid";
      return false;
    }
    ++i;
  }
  if (gids.size() != cells) {
    error = "the layer data holds " + std::to_string(gids.size()) + " cells, the layer has " +
            std::to_string(cells);
    return false;
  }
  return true;
}

// Inflates `in` (zlib or gzip framing as `gzip` says) into at most
// `max_bytes` bytes; the stream must end exactly there or earlier.
bool inflate_bytes(const std::vector<uint8_t>& in, bool gzip, uint64_t max_bytes,
                   std::vector<uint8_t>& out, std::string& error) {
  z_stream z{};
  if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) {
    error = "cannot start the decompressor";
    return false;
  }
  out.clear();
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  uint8_t chunk[65536];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    const size_t produced = sizeof chunk - z.avail_out;
    if (out.size() + produced > max_bytes) {
      inflateEnd(&z);
      error = "the layer data holds more than the cells of the layer";
      return false;
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (status == Z_BUF_ERROR) break;  // no progress: the input ran out mid-stream
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) {
    error = std::string("the ") + (gzip ? "gzip" : "zlib") +
            " layer data is cut short or corrupt";
    return false;
  }
  return true;
}

}  // namespace

bool decode_base64(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t quad = 0;
  int have = 0, padding = 0;
  for (char ch : text) {
    if (is_space(ch)) continue;
    if (ch == '=') {
      if (have < 2 || ++padding + have > 4) return false;
      continue;
    }
    const int v = base64_value(static_cast<unsigned char>(ch));
    if (v < 0 || padding > 0) return false;
    quad = quad << 6 | static_cast<uint32_t>(v);
    if (++have == 4) {
      out.push_back(static_cast<uint8_t>(quad >> 16));
      out.push_back(static_cast<uint8_t>(quad >> 8));
      out.push_back(static_cast<uint8_t>(quad));
      quad = 0;
      have = 0;
    }
  }
  if (padding > 0) {
    if (have + padding != 4) return false;
    if (have == 2) out.push_back(static_cast<uint8_t>(quad >> 4));
    if (have == 3) {
      out.push_back(static_cast<uint8_t>(quad >> 10));
      out.push_back(static_cast<uint8_t>(quad >> 2));
    }
    have = 0;
  }
  return have == 0;
}

bool decode_tmx_layer_data(const std::string& text, const std::string& encoding,
                           const std::string& compression, uint64_t cells,
                           std::vector<uint32_t>& gids, std::string& error) {
  if (encoding == "csv") {
    if (!compression.empty()) {
      error = "CSV layer data cannot be compressed";
      return false;
    }
    return decode_csv(text, cells, gids, error);
  }
  if (encoding != "base64") {
    error = "layer data encoding '" + encoding + "' is not supported (csv or base64)";
    return false;
  }
  if (!compression.empty() && compression != "zlib" && compression != "gzip") {
    error = "layer data compression '" + compression + "' is not supported (zlib or gzip)";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!decode_base64(text, bytes)) {
    error = "the base64 layer data is cut short or corrupt";
    return false;
  }
  if (!compression.empty()) {
    std::vector<uint8_t> inflated;
    if (!inflate_bytes(bytes, compression == "gzip", cells * 4, inflated, error)) return false;
    bytes.swap(inflated);
  }
  if (bytes.size() != cells * 4) {
    error = "the layer data holds " + std::to_string(bytes.size() / 4) +
            (bytes.size() % 4 ? " and a part" : "") + " cells, the layer has " +
            std::to_string(cells);
    return false;
  }
  gids.resize(cells);
  for (uint64_t i = 0; i < cells; ++i) {
    const uint8_t* b = &bytes[i * 4];
    gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  return true;
}
