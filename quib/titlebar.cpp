#include "quib/titlebar.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include "quib/close_request.h"
#include "quib/widget.h"

// The close box: an X from (width - 24, 5) to (width - 6, 23), relative.
bool Iv_Titlebar::inCloseBox(int rx, int ry) const {
  return (closeBox & 1) && (int)width - 24 <= rx && rx < (int)width - 6 && 5 <= ry && ry < 23;
}

void Iv_Titlebar::mouseDown(int rx, int ry, int ax, int ay, int button) {
  if (rx < 0 || button != 1) return;
  if (inCloseBox(rx, ry)) {
    quib::pushEvent(0, this);
    return;
  }
  dragging = true;
  lastX = ax;
  lastY = ay;
}

// The display the window lives in; the toolkit's screen without one.
static void displaySize(int* w, int* h) {
  if (ALLEGRO_DISPLAY* d = quib::getDisplay()) {
    *w = al_get_display_width(d);
    *h = al_get_display_height(d);
  } else {
    quib::getScreenSize(w, h);
  }
}

// A step is taken only if at least 32 pixels of the owner stay on the display
// horizontally and its title bar stays reachable; a refused step is lost.
void Iv_Titlebar::mouseMove(int, int, int ax, int ay) {
  if (!dragging) return;
  int dw = 0, dh = 0;
  displaySize(&dw, &dh);
  if (ax < 0 || ay < 0 || ax >= dw || ay >= dh) {
    dragging = false;
    return;
  }
  const int dx = ax - lastX, dy = ay - lastY;
  lastX = ax;
  lastY = ay;
  if (!owner || (dx == 0 && dy == 0)) return;
  const int left = (int)((float)dx + owner->x), top = (int)((float)dy + owner->y);
  if (left + (int)owner->width > 31 && top >= 0 && left < dw - 32 && top < dh - 28) owner->translate(dx, dy);
}

void Iv_Titlebar::mouseUp(int, int, int, int, int button) {
  if (button == 1) dragging = false;
}

void Iv_Titlebar::keyDown(int keycode) {
  if (keycode == ALLEGRO_KEY_ESCAPE) quib::pushEvent(0, this);
}

void Iv_Titlebar::draw(int x, int y) {
  const float fx = (float)x, fy = (float)y;
  al_draw_filled_rectangle(fx + 1, fy + 1, fx + width - 1, fy + height - 1, fillColor);
  if (ALLEGRO_FONT* f = quib::getFont())
    al_draw_text(f, al_map_rgb(255, 216, 0), fx + 3, fy + 3, 0, ("  " + caption).c_str());
  if (closeBox & 1) {
    const ALLEGRO_COLOR red = al_map_rgb(255, 0, 39);
    al_draw_line(fx + width - 24, fy + 5, fx + width - 6, fy + 23, red, 4);
    al_draw_line(fx + width - 24, fy + 23, fx + width - 6, fy + 5, red, 4);
  }
}
