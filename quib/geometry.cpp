// Where a widget is on the screen, and how big the screen is.
#include "quib/state.h"

namespace quib {

// A container places exactly the widgets below it, and every widget placed
// inside a container has that container (a pane, a scroll pane, a frame) as
// its parent. So the parent is asked first; asking the whole layer, as a
// search, would give the same answer for every tree addWidget builds, at a
// cost growing with the square of the tree's size. The parent link also
// resolves widgets of a lower layer correctly while another layer is pushed.
void determineAbsolutePosition(QUIBWidget* w, int* x, int* y) {
  int ax = 0, ay = 0;
  if (!w) {
    if (x) *x = 0;
    if (y) *y = 0;
    return;
  }
  if (!(w->parent && w->parent != w && w->parent->getAbsoluteChildPosition(w, &ax, &ay))) {
    ax = (int)w->x;
    ay = (int)w->y;
  }
  if (x) *x = ax;
  if (y) *y = ay;
}

bool placeChildAtOwnPosition(QUIBWidget* container, QUIBWidget* w, int* ax, int* ay) {
  QUIBWidget* c = container->child;
  if (!c || c == container) return false;
  if (w == c) {
    determineAbsolutePosition(container, ax, ay);
    return true;
  }
  return c->getAbsoluteChildPosition(w, ax, ay);
}

bool pointOnWidget(QUIBWidget* w, int x, int y) {
  if (!w) return false;
  int left = 0, top = 0;
  determineAbsolutePosition(w, &left, &top);
  return left <= x && x < left + (int)w->width && top <= y && y < top + (int)w->height;
}

void getScreenSize(int* w, int* h) {
  int sw = -1, sh = -1;
  if (screenSizeOverrideX > 0) {
    sw = screenSizeOverrideX;
    sh = screenSizeOverrideY;
  } else {
    if (ALLEGRO_DISPLAY* d = al_get_current_display()) {
      ALLEGRO_BITMAP* back = al_get_backbuffer(d);
      sw = al_get_bitmap_width(back);
      sh = al_get_bitmap_height(back);
    }
    screenWidth = sw;
    screenHeight = sh;
  }
  if (w) *w = sw;
  if (h) *h = sh;
}

void setScreenSize(int w, int h) {
  screenSizeOverrideX = w;
  screenSizeOverrideY = h;
}

}  // namespace quib
