// The selection outline ("marching ants") of the level view.
#pragma once

#include <allegro5/allegro_primitives.h>

#include <vector>

class Iv_Leveleditor;

// Two vertices per dash, reused by every frame; grown when a frame needs
// more, never shrunk.
extern std::vector<ALLEGRO_VERTEX> marquee_v;

// Outlines the floating content (when floating) or the selected cells, in
// dashes of 4 pixels alternating white and black that crawl one pixel right
// and down every quarter second (view_clock). Only dashes with both ends in
// the visible level area (sx, sy)-(sx + vis_w, sy + vis_h) are drawn, all in
// one primitives call.
void draw_selection_outline(const Iv_Leveleditor& e, int ox, int oy, int sx, int sy, int vis_w,
                            int vis_h);
