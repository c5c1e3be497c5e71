// The whole level as one picture at scale 1, drawn by the level view's own
// drawing: every layer, empty cells transparent, no background and no
// cursor box; solid marks, groups and any selection outline as in the view.
// Its pixels hold straight (not premultiplied) colour, ready for a file.
#pragma once

#include <string>

struct ALLEGRO_BITMAP;

// Largest picture edge and area (pixels) that is attempted. Allegro sizes a
// bitmap's memory with int arithmetic, so 4 bytes per pixel must fit an int.
constexpr long long LEVEL_PICTURE_MAX_EDGE = 32768;
constexpr long long LEVEL_PICTURE_MAX_PIXELS = 0x7fffffffLL / 4;

// Draws `levelEditor` into a new bitmap of columns x rows tiles of
// General::tileSize pixels (made with the new-bitmap flags as they stand; the
// caller owns it). General::scale and the level pane's content size are the
// same afterwards as before. nullptr with a reason in `error` when the level
// is empty, too large, or the bitmap cannot be made; std::bad_alloc when the
// memory for its pixels runs out.
ALLEGRO_BITMAP* make_level_picture(std::string& error);
