// The whole level as one picture at scale 1, as the level view draws it:
// every layer, empty cells transparent, no background and no cursor box;
// solid marks, the layer mover's markers, groups and any selection outline
// as in the view. ivrel-tool render, the editor's screenshot (and anything
// else that shows a whole level) make it here, so all give the same pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ALLEGRO_BITMAP;

// Largest picture edge and area (pixels) that is attempted. Allegro sizes a
// bitmap's memory with int arithmetic, so 4 bytes per pixel must fit an int.
constexpr long long LEVEL_PICTURE_MAX_EDGE = 32768;
constexpr long long LEVEL_PICTURE_MAX_PIXELS = 0x7fffffffLL / 4;

// Draws `levelEditor` into a new memory bitmap of columns x rows tiles of
// General::tileSize pixels, 32-bit RGBA (ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE),
// its colours premultiplied by alpha as Allegro keeps them; the caller owns
// it. General::scale and the level pane's content size are the same
// afterwards as before. nullptr with a reason in `error` when the level is
// empty or too large; throws std::bad_alloc when memory runs out.
ALLEGRO_BITMAP* make_level_picture(std::string& error);

// The level picture as PNG bytes in `png` (colours straight, as files hold
// them). False with a reason in `error` as make_level_picture; throws
// std::bad_alloc when memory runs out.
bool level_picture_png(std::vector<uint8_t>& png, std::string& error);
