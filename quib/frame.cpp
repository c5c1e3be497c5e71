/*
 * Iv_Frame draws a floating window's body: a shadow offset 5 pixels, a white fill, a striped table
 * that follows the lines of rowLabel, and then light top and left edges with dark bottom and right
 * edges. Layout, movement and placement are passed straight to the single child, which sits at the
 * frame's own position.
 */
#include "quib/frame.h"

#include <allegro5/allegro_primitives.h>

#include <string>

using quib::QUIBWidget;

// The content is placed at the frame's own absolute position, and deeper widgets are resolved
// through the content.
bool Iv_Frame::getAbsoluteChildPosition(QUIBWidget* w, int* ax, int* ay) {
  return quib::placeChildAtOwnPosition(this, w, ax, ay);
}

void Iv_Frame::resize() {
  // The child != this test stops a frame that is its own child from recursing forever.
  if (child && child != this) child->resize();
}

void Iv_Frame::translate(int dx, int dy) {
  x += (float)dx;
  y += (float)dy;
  if (child && child != this) child->translate(dx, dy);
}

// Line k of the row label, or "" beyond its last line.
static const std::string& rowText(const Iv_Label* label, int k) {
  // A static empty string lets the function return a reference even when the line does not exist.
  static const std::string none;
  if (!label || k < 0 || k >= (int)label->lines.size()) return none;
  return label->lines[k];
}

void Iv_Frame::draw(int x0, int y0) {
  const float x = (float)x0, y = (float)y0, W = width, H = height;
  const ALLEGRO_COLOR stripe = al_map_rgb(238, 238, 238), black = al_map_rgb(0, 0, 0);
  al_draw_filled_rectangle(x + 5, y + 5, x + W + 5, y + H + 5, al_map_rgba(0, 0, 0, 100));
  al_draw_filled_rectangle(x, y, x + W, y + H, al_map_rgb(255, 255, 255));

  ALLEGRO_FONT* f = rowLabel && rowLabel->labelFont ? rowLabel->labelFont : quib::getFont();
  const int LH = f ? al_get_font_line_height(f) : 0;
  // The table is drawn only when the frame is more than 28 pixels taller than one font line.
  if (LH > 0 && H - (float)LH > 28) {
    const int n = rowLabel ? (int)rowLabel->lines.size() : 0;
    int c = 0;  // rows drawn since the last empty line
    // Row i spans from y+27+i*LH to one pixel past the next line. For example, with H=200 and
    // LH=20 the rows run while 27+20i+1 < 180, which gives rows 0 to 7.
    for (int i = 0;; i++) {
      const float t = y + 27 + (float)(i * LH), b = t + (float)LH + 1;
      if (!(t - y + 1 < H - (float)LH)) break;
      // Horizontal rules are drawn only for rows 1 to n-2: a black line above the first row of a
      // block, and a stripe line plus a black line under a row whose next label line is empty.
      if (1 <= i && i < n - 1) {
        if (c == 0) al_draw_line(x + 24, t, x + W - 25, t, black, 1);  // top of a block
        if (rowText(rowLabel, i + 1).empty()) {                          // bottom of a block
          al_draw_line(x + 24, b + 1, x + W - 25, b + 1, stripe, 1);
          al_draw_line(x + 24, b + 2, x + W - 25, b + 2, black, 1);
        }
      }
      if (rowText(rowLabel, i).empty()) {
        c = 0;
        continue;
      }
      // Alternate rows of a block are shaded, because c counts rows since the last empty line: c=0
      // is white, c=1 is striped, c=2 is white.
      if (c % 2 == 1) al_draw_filled_rectangle(x + 25, t + 1, x + W - 25, b, stripe);
      c++;
      al_draw_line(x + 25, t, x + 25, b + 1, black, 1);
      al_draw_line(x + W - 25, t, x + W - 25, b + 1, black, 1);
    }
  }

  const ALLEGRO_COLOR light = al_map_rgba(255, 255, 255, 150), dark = al_map_rgba(0, 0, 0, 150);
  al_draw_line(x, y + 0.5f, x + W, y + 0.5f, light, 1);
  al_draw_line(x + 0.5f, y, x + 0.5f, y + H - 1, light, 1);
  al_draw_line(x + W - 0.5f, y + 1, x + W - 0.5f, y + H, dark, 1);
  al_draw_line(x, y + H - 0.5f, x + W, y + H - 0.5f, dark, 1);
}
