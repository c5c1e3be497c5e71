// A cache of the level view's cells as drawn: background and the tiles of
// every layer, composed once into one bitmap and redrawn only where what a
// cell shows has changed. A frame then costs one blit of the
// cache (a few pieces) instead of a scaled blit per tile and layer.
//
// The cache is a ring of cell slots as large as the visited cells of the
// view: cell (column c, row r) lives in slot (c mod columns, r mod rows),
// so scrolling by a cell redraws one column or row. Each slot remembers
// which cell it holds and that cell's displayed records and visibility; the
// cache is dropped when the tile size, scale, sheets, layer count, view size
// or the kind of target changes. Tiles land on whole pixels at whole scales,
// so an off-screen bitmap holds them exactly as the screen would. Solid marks
// sit at half pixels, where an off-screen bitmap and the back buffer may round
// differently: they are not cached but drawn over the cells by the caller.
#pragma once

class Iv_Leveleditor;

// false: levelDrawCallback draws every cell directly (tests compare both).
extern bool level_cell_cache_enabled;

// Draws the background and tiles of the in-level cells c0 <= c < c1,
// r0 <= r < r1 with cell (c0, r0)'s top-left at display (x0, y0), cells ts
// pixels square, onto the current target (no solid marks). Returns false (having drawn nothing) when no cache can be made;
// the caller then draws directly.
bool draw_cells_cached(const Iv_Leveleditor& e, int c0, int r0, int c1, int r1, int x0, int y0,
                       int ts, int slot_columns, int slot_rows);
