// Index: geometry - drawing - press - motion and edge scrolling - release,
// wheel - routing overrides.
#include "editor/view/scrollpane.h"

#include <allegro5/allegro_primitives.h>

#include "editor/general.h"
#include "quib/dispatch.h"
#include "quib/draw.h"
#include "quib/keystate.h"

bool reverse_scroll = true;

static void warp_real_pointer(int x, int y) {
  if (ALLEGRO_DISPLAY* d = quib::getDisplay()) al_set_mouse_xy(d, x, y);
}
void (*warp_pointer)(int x, int y) = warp_real_pointer;

static float clamp01(float f) { return f < 0 ? 0 : f > 1 ? 1 : f; }

// ---- Geometry -------------------------------------------------------------------

ThumbGeometry thumb_geometry(float extent, int content) {
  ThumbGeometry g;
  g.track = (int)(extent - Iv_Scrollpane::BAR);
  g.thumb = 0;
  if (g.track > 0 && g.track <= content) {
    const double ratio = (double)content / g.track;
    g.thumb = (int)(g.track / ratio);
    if (g.thumb >= g.track) g.thumb = g.track - 1;
  }
  g.free = (int)extent - g.thumb - (Iv_Scrollpane::BAR + 1);
  return g;
}

// Fraction moved by `pixels` of thumb travel; 0 when the thumb cannot travel.
static float thumb_step(float pixels, const ThumbGeometry& g) {
  return g.free > 0 ? pixels / g.free : 0.0f;
}

int Iv_Scrollpane::offsetX() const {
  const int o = (int)((contentWidth - (width - BAR)) * scrollX);
  return o > 0 ? o : 0;
}

int Iv_Scrollpane::offsetY() const {
  const int o = (int)((contentHeight - (height - BAR)) * scrollY);
  return o > 0 ? o : 0;
}

Iv_Scrollable* Iv_Scrollpane::content() const { return dynamic_cast<Iv_Scrollable*>(child); }

void Iv_Scrollpane::addScrollable(quib::QUIBWidget* w) {
  if (!w || !dynamic_cast<Iv_Scrollable*>(w)) return;
  child = w;
  w->parent = this;
}

void Iv_Scrollpane::scrollBy(int x, int y) {
  const float spare_y = contentHeight - (height - BAR);
  const float spare_x = contentWidth - (width - BAR);
  if (spare_y != 0) scrollY = clamp01(scrollY + y / spare_y);
  if (spare_x != 0) scrollX = clamp01(scrollX + x / spare_x);
}

bool Iv_Scrollpane::getAbsoluteChildPosition(quib::QUIBWidget* w, int* x, int* y) {
  if (w == child && child) {
    quib::determineAbsolutePosition(this, x, y);
    return true;
  }
  return child ? child->getAbsoluteChildPosition(w, x, y) : false;
}

// ---- Drawing --------------------------------------------------------------------

void Iv_Scrollpane::draw(int ax, int ay) {
  const ThumbGeometry v = thumb_geometry(height, contentHeight);
  const ThumbGeometry h = thumb_geometry(width, contentWidth);
  const int xv = (int)(ax + width - BAR);
  al_draw_filled_rectangle(xv, ay, xv + BAR, (int)(ay + height - BAR), barColor);
  if (v.thumb > 0) {
    const int ty = ay + (int)(v.free * scrollY);
    al_draw_filled_rectangle(xv, ty, xv + BAR, ty + v.thumb + 1, thumbColor);
  }
  const int yh = (int)(ay + height - BAR);
  al_draw_filled_rectangle(ax, yh, (int)(ax + width - BAR), yh + BAR, barColor);
  if (h.thumb > 0) {
    const int tx = ax + (int)(h.free * scrollX);
    al_draw_filled_rectangle(tx, yh, tx + h.thumb + 1, yh + BAR, thumbColor);
  }
  Iv_Scrollable* c = content();
  const int view_w = (int)(width - BAR), view_h = (int)(height - BAR);
  if (!c || view_w <= 0 || view_h <= 0) return;
  int cx, cy, cw, ch;
  quib::getClip(&cx, &cy, &cw, &ch);
  quib::setClip(ax, ay, view_w, view_h);
  c->shelteredDraw(offsetX(), offsetY(), view_w, view_h);
  quib::setClip(cx, cy, cw, ch);
}

// ---- Press ----------------------------------------------------------------------

void Iv_Scrollpane::mouseDown(int x, int y, int ax, int ay, int button) {
  if (x < 0 || y < 0) return;  // pressed elsewhere
  const int page_back = General::tileSize * General::scale;  // pages overlap by one cell
  if (x > width - BAR) {
    const ThumbGeometry g = thumb_geometry(height, contentHeight);
    const int s = (int)(g.free * scrollY);
    if (y < s) {
      scrollY = clamp01(scrollY - thumb_step(g.thumb, g));
      scrollBy(0, page_back);
    } else if (y <= s + g.thumb) {
      draggingVBar = true;
      dragStart = ay;
      dragStartScroll = scrollY;
    } else {
      scrollY = clamp01(scrollY + thumb_step(g.thumb, g));
      scrollBy(0, -page_back);
    }
  } else if (y > height - BAR) {
    const ThumbGeometry g = thumb_geometry(width, contentWidth);
    const int s = (int)(g.free * scrollX);
    if (x < s) {
      scrollX = clamp01(scrollX - thumb_step(g.thumb, g));
      scrollBy(page_back, 0);
    } else if (x <= s + g.thumb) {
      draggingHBar = true;
      dragStart = ax;
      dragStartScroll = scrollX;
    } else {
      scrollX = clamp01(scrollX + thumb_step(g.thumb, g));
      scrollBy(-page_back, 0);
    }
  } else if (quib::isKeyDown(ALLEGRO_KEY_SPACE)) {
    panning = true;
    panStartScrollX = scrollX;
    panStartScrollY = scrollY;
    panStartX = ax;
    panStartY = ay;
  } else if (child) {
    contentPressed = true;
    overX = overY = 0;
    child->mouseDown(x + offsetX(), y + offsetY(), ax, ay, button);
  }
}

// ---- Motion and edge scrolling ----------------------------------------------------

bool Iv_Scrollpane::pointerOnView(int ax, int ay) {
  if (!quib::pointOnWidget(this, ax, ay)) return false;
  quib::QUIBWidget* top = quib::getTopLevelParent(this);
  return quib::determineTopLevelOwner(ax, ay) == (top ? top : this);
}

void Iv_Scrollpane::mouseMove(int x, int y, int ax, int ay) {
  if (draggingVBar) {
    scrollY = clamp01(dragStartScroll + thumb_step(ay - dragStart, thumb_geometry(height, contentHeight)));
  } else if (draggingHBar) {
    scrollX = clamp01(dragStartScroll + thumb_step(ax - dragStart, thumb_geometry(width, contentWidth)));
  } else if (panning) {
    scrollY = clamp01(panStartScrollY + thumb_step(panStartY - ay, thumb_geometry(height, contentHeight)));
    scrollX = clamp01(panStartScrollX + thumb_step(panStartX - ax, thumb_geometry(width, contentWidth)));
  } else if (x >= 0 && child) {
    child->mouseMove(x + offsetX(), y + offsetY(), ax, ay);
  } else if (child && !contentPressed && !pointerOnView(ax, ay)) {
    // The pointer is elsewhere: the content hears so, and forgets the cell it
    // was over (the level's row and column keys act only on a cell under the
    // pointer). During a drag, edge scrolling brings the pointer back instead.
    // The (-1, -1) calls also come for a move this pane itself took, as its
    // ancestors pass the news on: those the pointer's position tells apart.
    child->mouseMove(-1, -1, ax, ay);
  }
  if (contentPressed) edgeScroll(ax, ay);
}

// One axis of edge scrolling. `d` is the pointer's distance from the pane's
// edge, `view` the view's length, `over` the distance at the previous move.
// Returns the scroll step; sets *put_back to where the pointer goes (relative
// to the pane) or leaves it at -1.
static int edge_step(int d, float view, int& over, int* put_back) {
  if (d > view) d = (int)(d - view);
  else if (d > 0) d = 0;
  int step = 0;
  if (d >= 0 && over >= 0) {
    if (d > over) {
      step = d - over;
      *put_back = (int)view;
    }
  } else if (d < 0 && over <= 0) {
    if (d < over) {
      step = d - over;
      *put_back = 0;
    }
  } else {
    step = d;  // the pointer crossed the whole view since the last move
  }
  over = d;
  return step;
}

void Iv_Scrollpane::edgeScroll(int ax, int ay) {
  int px = 0, py = 0;
  quib::determineAbsolutePosition(this, &px, &py);
  int back_x = -1, back_y = -1;
  const int sx = edge_step(ax - px, width - BAR, overX, &back_x);
  const int sy = edge_step(ay - py, height - BAR, overY, &back_y);
  scrollBy(sx, sy);
  if (back_x >= 0 || back_y >= 0)
    warp_pointer(back_x >= 0 ? px + back_x : ax, back_y >= 0 ? py + back_y : ay);
}

// ---- Release, wheel ------------------------------------------------------------------

void Iv_Scrollpane::mouseUp(int x, int y, int ax, int ay, int button) {
  contentPressed = false;
  panning = false;
  if (draggingHBar || draggingVBar) {
    draggingHBar = draggingVBar = false;
    return;
  }
  if (!child) return;
  // A release elsewhere stays (-1, -1): the content must not take it for one on its pixels.
  if (x < 0 || y < 0) child->mouseUp(-1, -1, ax, ay, button);
  else child->mouseUp(x + offsetX(), y + offsetY(), ax, ay, button);
}

void Iv_Scrollpane::mouseScroll(int, int, int dz, int dw) {
  const int v = reverse_scroll ? -dz : dz;
  scrollBy(dw * 25, v * 40);
}

// ---- Routing overrides ----------------------------------------------------------------

void Iv_Scrollpane::mouseMoveAll(quib::QUIBWidget* receiver, int ax, int ay) {
  if (this != receiver) mouseMove(-1, -1, ax, ay);
}

void Iv_Scrollpane::mouseDownAll(quib::QUIBWidget* receiver, int ax, int ay, int button) {
  if (this != receiver) mouseDown(-1, -1, ax, ay, button);
}

void Iv_Scrollpane::mouseUpAll(quib::QUIBWidget* receiver, int ax, int ay, int button) {
  if (this != receiver) mouseUp(-1, -1, ax, ay, button);
}

quib::QUIBWidget* Iv_Scrollpane::chainMouseMove(int rx, int ry, int ax, int ay, int z, int w, int dz,
                                                int dw) {
  if (!quib::pointOnWidget(this, ax, ay)) return nullptr;
  mouseMove(rx, ry, ax, ay);
  mouseScroll(z, w, dz, dw);
  return this;
}

quib::QUIBWidget* Iv_Scrollpane::chainMouseDown(int rx, int ry, int ax, int ay, int button) {
  if (!quib::pointOnWidget(this, ax, ay)) return nullptr;
  mouseDown(rx, ry, ax, ay, button);
  return this;
}

quib::QUIBWidget* Iv_Scrollpane::chainMouseUp(int rx, int ry, int ax, int ay, int button) {
  if (!quib::pointOnWidget(this, ax, ay)) return nullptr;
  mouseUp(rx, ry, ax, ay, button);
  return this;
}
