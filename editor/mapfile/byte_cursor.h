// A read position in bytes held in memory, for the map readers.
#pragma once

#include <cstddef>
#include <cstdint>

// A field is missing when fewer bytes than its width remain; that is what the
// file's end looks like to the readers, and they fail with the field's check.
struct ByteCursor {
  const uint8_t* p;
  const uint8_t* end;

  size_t left() const { return static_cast<size_t>(end - p); }
  // Little-endian value of `bytes` (1, 2 or 4) bytes; signed for 2 and 4.
  // Callers check left() first.
  int64_t take(int bytes) {
    int64_t v;
    if (bytes == 1) v = p[0];
    else if (bytes == 2) v = static_cast<int16_t>(p[0] | p[1] << 8);
    else v = static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
    p += bytes;
    return v;
  }
  uint32_t take_u32() {
    const uint32_t v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    p += 4;
    return v;
  }
};
