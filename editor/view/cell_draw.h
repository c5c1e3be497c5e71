// One level cell as the view draws it: its layers' tiles, then its solid mark.
#pragma once

#include <vector>

class Iv_Leveleditor;

// Whether a cell's solid mark shows, from the solid flags of its layers
// (`solid`, one per layer; layers not drawn count as not solid).
bool solid_mark_shown(const Iv_Leveleditor& e, const std::vector<bool>& solid);

// Draws layers first..last of cell (row r, column c) with its top-left at
// (x, y), ts pixels square (when `tiles`), then the solid mark (when `mark`).
// `solid` is scratch space of e.layers entries. Everything drawn stays
// inside the cell.
void draw_cell(const Iv_Leveleditor& e, int r, int c, int first, int last, float x, float y, int ts,
               std::vector<bool>& solid, bool tiles = true, bool mark = true);
