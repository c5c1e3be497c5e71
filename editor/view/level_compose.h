// The cells of the whole level composed straight into memory at scale 1:
// pixel for pixel what the level view's drawing (levelDrawCallback with no
// background) leaves on a cleared memory bitmap of 32-bit pixels, without a
// blit per tile.
//
// Allegro blends a source pixel s (premultiplied, alpha sa) onto d as
// s + d * (1 - sa), every channel in float from byte / 255, capped at 1 and
// truncated back to a byte. The composer does the same arithmetic; opaque
// source pixels are copied and fully transparent ones skipped, which that
// arithmetic leaves unchanged too. Solid marks sit at half pixels: they are
// drawn once by Allegro onto an empty cell and that cell blended like a tile.
#pragma once

#include <cstddef>
#include <cstdint>

class Iv_Leveleditor;

// Composes every cell's visible tiles, layer over layer, and its solid mark
// into `picture`: e.width() x e.height() cells of General::tileSize pixels,
// 4 bytes a pixel (red, green, blue, alpha, premultiplied), row y at
// picture + y * pitch. Every pixel is written (0 where nothing is drawn). Reads the tile sheets, the
// editor, draw_solids and the layer combo box as the view does; the layer
// mover's markers, groups and the selection outline are left to the caller.
// Throws std::bad_alloc when memory runs out.
void compose_level_cells(const Iv_Leveleditor& e, uint8_t* picture, std::ptrdiff_t pitch);
