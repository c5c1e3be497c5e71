/*
 * Holds the level view's pointer, marker and clock globals. track_level_pointer first sets all
 * four pointer globals to -1 and fills them only when the pointer lies inside the pane.
 */
#include "editor/view/view_state.h"

#include <allegro5/allegro.h>

#include "editor/general.h"

int mouse_x = -1, mouse_y = -1;
int levelX = -1, levelY = -1;
bool draw_yellow_and_purple = true;
ALLEGRO_BITMAP* solid_bmp = nullptr;
ALLEGRO_BITMAP* moved_tile_bmp = nullptr;
double (*view_clock)() = al_get_time;

void track_level_pointer(int px, int py, int pane_x, int pane_y, int pane_w, int pane_h,
                         int offset_x, int offset_y) {
  mouse_x = mouse_y = levelX = levelY = -1;
  if (px < pane_x || py < pane_y || px >= pane_x + pane_w || py >= pane_y + pane_h) return;
  mouse_x = px - pane_x + offset_x;
  mouse_y = py - pane_y + offset_y;
  const int t = General::tileSize;
  // A tile size of zero or less leaves levelX and levelY at -1 while mouse_x and mouse_y keep
  // their values.
  if (t <= 0) return;
  // Whole tiles under the pointer: with tileSize 16 and mouse_x 37, (2 * 16 + 8) / 16 = 2.
  levelX = ((mouse_x / t) * t + t / 2) / t;
  levelY = ((mouse_y / t) * t + t / 2) / t;
}
