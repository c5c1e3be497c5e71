// Builds map files byte by byte in tests: every number little-endian, so a
// fixture reads like the layout tables it exercises.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class MapBytes {
 public:
  MapBytes& u8(int v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  MapBytes& i16(int v) {
    const uint16_t u = static_cast<uint16_t>(v);
    return u8(u & 0xFF).u8(u >> 8);
  }
  MapBytes& i32(int64_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    return u8(u & 0xFF).u8((u >> 8) & 0xFF).u8((u >> 16) & 0xFF).u8(u >> 24);
  }
  // The characters of `text` as bytes, without a terminator.
  MapBytes& text(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // `count` copies of the byte `v`.
  MapBytes& fill(size_t count, int v) {
    bytes_.insert(bytes_.end(), count, static_cast<uint8_t>(v));
    return *this;
  }
  // Drops the last `count` bytes (a truncated file).
  MapBytes& cut(size_t count) {
    bytes_.resize(count < bytes_.size() ? bytes_.size() - count : 0);
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

  bool write_to(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    return static_cast<bool>(out);
  }

 private:
  std::vector<uint8_t> bytes_;
};
