/*
 * Paints the white filler starting one pixel in from x. When drawLine is set, it also draws a
 * black line one pixel past its top and bottom, with the clip lifted so the line shows outside the
 * widget.
 */
#include "quib/blank.h"

#include <allegro5/allegro_primitives.h>

#include "quib/draw.h"

void Iv_Blank::draw(int x, int y) {
  quib::fillRect((float)x + 1, (float)y, (float)x + width, (float)y + height, al_map_rgb(255, 255, 255));
  if (!drawLine) return;
  quib::ClipGuard saved;
  quib::clearClip();
  const float lx = lineOnRight ? (float)x + width : (float)x + 1;
  al_draw_line(lx, (float)y - 1, lx, (float)y + height + 1, al_map_rgb(0, 0, 0), 1);
}
