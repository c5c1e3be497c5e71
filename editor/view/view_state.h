// Globals the level and palette drawing read, and who writes them.
//
// Pointer position (written by the shell's main loop on every pointer event
// through track_level_pointer; read by the level drawing and the status line):
// level pixels at the current scale, -1 while the pointer is off the level pane.
#pragma once

struct ALLEGRO_BITMAP;

extern int mouse_x, mouse_y;  // pointer in content pixels of the level pane; -1 = off it
extern int levelX, levelY;    // mouse_x / tileSize, mouse_y / tileSize; -1 = off the pane

// false only while a whole-level picture is made (screenshot, ivrel-tool
// render): no background fill and no cursor box then.
extern bool draw_yellow_and_purple;

// Marker images, loaded by whoever hosts the drawing (the shell at start-up,
// ivrel-tool before rendering); nullptr = the mark is not drawn.
extern ALLEGRO_BITMAP* solid_bmp;       // solid-cell mark
extern ALLEGRO_BITMAP* moved_tile_bmp;  // cell already moved by the layer mover

// Pointer globals from a pointer event: (px, py) the pointer in display
// pixels; the level pane's rectangle (pane_x, pane_y, pane_w, pane_h), scroll
// bars included, and its scroll offsets in content pixels. All four globals
// become -1 when the pointer is not on the pane.
void track_level_pointer(int px, int py, int pane_x, int pane_y, int pane_w, int pane_h,
                         int offset_x, int offset_y);

// Seconds on the clock the selection outline animates by (al_get_time unless
// a test fixes it).
extern double (*view_clock)();
