// PNG encoding of a bitmap into memory, so that a file is written whole or not at all.
#pragma once

#include <cstdint>
#include <vector>

struct ALLEGRO_BITMAP;

// The PNG bytes of `bitmap` in `out` (replaced). false when encoding failed;
// std::bad_alloc when `out` could not grow. A bitmap in
// ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE is encoded without a converted copy.
bool encode_png(ALLEGRO_BITMAP* bitmap, std::vector<uint8_t>& out);
