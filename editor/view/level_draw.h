// Drawing of the level view and the tile palette: draw callbacks of the two
// canvases (seven ints, see editor/view/canvas.h for the convention).
//
// Both draw on the current target inside the clipping rectangle the caller
// set, read the editor, the tile sheets and the view globals
// (editor/view/view_state.h), and change nothing but the target and the
// outline's vertex list. All sizes are display pixels: a cell is
// General::tileSize * General::scale pixels square.
#pragma once

// The level: content pixel (ox, oy) at display point (sx, sy), w x h pixels.
// layer -1 draws every layer with the background; a layer index draws that
// layer only, without background.
void levelDrawCallback(int ox, int oy, int sx, int sy, int w, int h, int layer);

// What levelDrawCallback draws over the cells and their solid marks, in its
// order and with the same arguments: the layer mover's markers, the cursor
// box, the groups and the selection outline. The whole-level picture, which
// composes its cells in memory, draws these with it.
void levelDrawOverlays(int ox, int oy, int sx, int sy, int w, int h, int layer);

// The palette: the sheet chosen in the sheet list, scaled, with the tile
// selector's block outlined; with no sheet loaded, the hint of
// editor/view/palette_hint.h. w, h and layer are not used.
void tileDrawCallback(int ox, int oy, int sx, int sy, int w, int h, int layer);

// One tile of a sheet drawn scaled to a ts x ts square at (x, y). Draws
// nothing for a negative number or sheet, a sheet that is not loaded, or a
// number whose square lies outside the sheet (nothing is read outside it).
void draw_sheet_tile(int number, int sheet, float x, float y, int ts);

// A marker image centred in the cell whose top-left is (x, y), scaled like
// the solid mark: (tileSize / 12) * scale times its own size.
void draw_cell_marker(struct ALLEGRO_BITMAP* marker, float x, float y);
