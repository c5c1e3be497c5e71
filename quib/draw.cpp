// Index:
//   frame      - draw, drawRect, chainDraw, the focus rectangle
//   clipping   - setClip, setClippedClip, clearClip, getClip
//   layout     - resize, translateAll, centerWidget
//   geometry   - checkBoxCollision, bufferToScreenPos
#include "quib/draw.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>

#include "quib/state.h"

namespace quib {

// Set by setClip and cleared by clearClip; ClipGuard and intersectClip leave it unchanged.
bool clipSet = false;

// ---- Frame ---------------------------------------------------------------------

void QUIBWidget::chainDraw() {
  // Each widget draws at its absolute position and then its child does, so a child paints over its
  // parent.
  int x = 0, y = 0;
  determineAbsolutePosition(this, &x, &y);
  draw(x, y);
  if (child && child != this && !isDoomed(child)) child->chainDraw();
}

void drawRect(int, int, int, int) {
  // Layers are walked from the last in the stack to the first, so stack[0] is painted last, on top
  // of the others.
  for (size_t n = stack.size(); n-- > 0;) {
    if (n >= stack.size()) continue;  // a layer went away while drawing
    QUIB* layer = stack[n];
    if (layer->hidden) continue;
    // Leaves this layer's list as soon as the slot no longer holds the same layer.
    for (size_t i = 0; n < stack.size() && stack[n] == layer && i < layer->widgets.size(); i++) {
      QUIBWidget* w = layer->widgets[i];
      // Only parentless widgets start a chain; their children are drawn through chainDraw.
      if (w && !w->parent) w->chainDraw();
    }
  }
}

void drawFocusRectangle(int x, int y, int w, int h) {
  // t rises from 0 to 1 and falls back every 2 seconds; at 1.5 s, t is 0.5. The colour goes from
  // black to yellow and back.
  float t = (float)std::fmod(al_get_time(), 2.0);
  if (t > 1) t = 2 - t;
  // The half-pixel inset puts the 1-pixel line on the centres of the outermost pixels inside the w
  // by h box.
  al_draw_rectangle(x + 0.5f, y + 0.5f, x + w - 0.5f, y + h - 0.5f, al_map_rgb_f(t, t, 0), 1.0f);
}

// Calls `call(w, x, y)` for each widget of a draw list, re-reading the list.
template <class F>
static void drawList(std::vector<QUIBWidget*>& list, F call) {
  // The list size is read again on each pass, so entries added or removed while drawing are
  // followed.
  for (size_t i = 0; i < list.size(); i++) {
    QUIBWidget* w = list[i];
    if (!w) continue;
    int x = 0, y = 0;
    determineAbsolutePosition(w, &x, &y);
    call(w, x, y);
  }
}

// The order is preDraw, layers, focus rectangle, then postDraw, so postDraw output lies over
// everything else.
void draw() {
  if (!al_get_target_bitmap()) return;  // nowhere to draw
  Busy busy;
  drawList(preDrawWidgets, [](QUIBWidget* w, int x, int y) { w->preDraw(x, y); });
  int sw = 0, sh = 0;
  getScreenSize(&sw, &sh);
  drawRect(0, 0, sw, sh);
  if (QUIBWidget* f = focussedWidget; f && f->drawFocus) {
    int fx = 0, fy = 0;
    determineAbsolutePosition(f, &fx, &fy);
    drawFocusRectangle(fx, fy, (int)f->width, (int)f->height);
  }
  drawList(postDrawWidgets, [](QUIBWidget* w, int x, int y) { w->postDraw(x, y); });
}

// ---- Clipping ---------------------------------------------------------------------

void setClip(int x, int y, int w, int h) {
  if (!al_get_target_bitmap()) return;  // nothing to clip (no display, no bitmap)
  float tx = 0, ty = 0;
  if (const ALLEGRO_TRANSFORM* t = al_get_current_transform()) {
    tx = t->m[3][0];
    ty = t->m[3][1];
  }
  // For example, x 10 with scale 2 and translation 5 gives display column 25.
  const int left = (int)((float)(int)(x * x_scale) + tx);
  const int top = (int)((float)(int)(y * y_scale) + ty);
  // Negative sizes become an empty clip rather than being passed on.
  al_set_clipping_rectangle(left, top, std::max((int)(w * x_scale), 0), std::max((int)(h * y_scale), 0));
  clipSet = true;
}

void setClippedClip(int x, int y, int w, int h) {
  if (!al_get_target_bitmap()) return;
  int cx = 0, cy = 0, cw = 0, ch = 0;
  al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
  if (x >= cx + cw || x + w <= cx || y >= cy + ch || y + h <= cy) {
    setClip(cx, cy, cw, ch);
    return;
  }
  // When the rectangles overlap, the new clip is their intersection.
  const int left = std::max(x, cx), top = std::max(y, cy);
  const int right = std::min(x + w, cx + cw), bottom = std::min(y + h, cy + ch);
  setClip(left, top, right - left, bottom - top);
}

void clearClip() {
  clipSet = false;
  if (!al_get_target_bitmap()) return;
  int sw = 0, sh = 0;
  getScreenSize(&sw, &sh);
  // Covers the whole screen, without scaling.
  al_set_clipping_rectangle(0, 0, std::max(sw, 0), std::max(sh, 0));
}

void getClip(int* x, int* y, int* w, int* h) {
  int cx = 0, cy = 0, cw = 0, ch = 0;
  if (al_get_target_bitmap()) al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
  if (x) *x = cx;
  if (y) *y = cy;
  if (w) *w = cw;
  if (h) *h = ch;
}

bool isClipSet() { return clipSet; }

// Captures the clip when constructed and restores it on destruction, when a target bitmap exists.
ClipGuard::ClipGuard() { getClip(&x_, &y_, &w_, &h_); }

ClipGuard::~ClipGuard() {
  if (al_get_target_bitmap()) al_set_clipping_rectangle(x_, y_, w_, h_);
}

bool intersectClip(int x, int y, int w, int h) {
  if (!al_get_target_bitmap()) return false;
  int cx = 0, cy = 0, cw = 0, ch = 0;
  al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
  setClip(x, y, std::max(w, 0), std::max(h, 0));
  int nx = 0, ny = 0, nw = 0, nh = 0;
  al_get_clipping_rectangle(&nx, &ny, &nw, &nh);
  // The new clip is intersected with the old one in display pixels. For example, an old clip of
  // 0..100 and a new one of 80..150 give 80..100.
  const int left = std::max(nx, cx), top = std::max(ny, cy);
  const int right = std::min(nx + nw, cx + cw), bottom = std::min(ny + nh, cy + ch);
  if (right <= left || bottom <= top) {
    // With no overlap, the clip is left empty at the old corner and false is returned.
    al_set_clipping_rectangle(cx, cy, 0, 0);
    return false;
  }
  al_set_clipping_rectangle(left, top, right - left, bottom - top);
  return true;
}

void fillRect(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color) {
  if (!al_get_target_bitmap()) return;
  // Pixel centres inside the rectangle: columns ceil(x1 - 0.5) .. ceil(x2 - 0.5) - 1.
  const float tx = al_get_current_transform()->m[3][0], ty = al_get_current_transform()->m[3][1];
  // For example, x1 10, x2 20 and translation 0 give columns ceil(9.5) = 10 .. ceil(19.5) - 1 =
  // 19, which is ten columns.
  const int left = (int)std::ceil(x1 + tx - 0.5f), right = (int)std::ceil(x2 + tx - 0.5f);
  const int top = (int)std::ceil(y1 + ty - 0.5f), bottom = (int)std::ceil(y2 + ty - 0.5f);
  if (right <= left || bottom <= top) return;
  int cx = 0, cy = 0, cw = 0, ch = 0;
  al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
  const int l = std::max(left, cx), t = std::max(top, cy);
  const int r = std::min(right, cx + cw), b = std::min(bottom, cy + ch);
  if (r <= l || b <= t) return;
  // al_clear_to_color ignores the transform but keeps to the clip, which is why the translation is
  // added by hand. The caller's clip is restored afterwards.
  al_set_clipping_rectangle(l, t, r - l, b - t);
  al_clear_to_color(color);
  al_set_clipping_rectangle(cx, cy, cw, ch);
}

// ---- Layout -------------------------------------------------------------------------

void resize(QUIBWidget* w) {
  Busy busy;
  clearClip();
  // Lays out one widget, or each parentless widget of the current layer. The layer is read again
  // at each step, so a layer change during the walk ends it.
  if (w) {
    w->resize();
    return;
  }
  for (size_t i = 0;; i++) {
    QUIB* layer = currentLayer();
    if (!layer || i >= layer->widgets.size()) return;
    QUIBWidget* v = layer->widgets[i];
    if (v && !v->parent) v->resize();
  }
}

void translateAll(int dx, int dy) {
  Busy busy;
  for (size_t i = 0;; i++) {
    QUIB* layer = currentLayer();
    if (!layer || i >= layer->widgets.size()) return;
    if (QUIBWidget* v = layer->widgets[i]) v->translate(dx, dy);
  }
}

void centerWidget(QUIBWidget* w, int x, int y) {
  if (!w) return;
  // For example, width 100 and x 300 give x 250. A negative coordinate leaves that axis as it was.
  if (x >= 0) w->setX((float)(x - (int)w->width / 2));
  if (y >= 0) w->setY((float)(y - (int)w->height / 2));
}

// ---- Geometry -------------------------------------------------------------------------

bool checkBoxCollision(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  // Edges are inclusive: boxes that only touch, with x2 == x3, count as colliding.
  return y2 >= y3 && y1 <= y4 && x2 >= x3 && x1 <= x4;
}

void bufferToScreenPos(int* x, int* y, int, int) {
  // For example, offset 10, scale 2 and x 5 give 20.
  if (x) *x = (int)(x_offset + x_scale * (float)*x);
  if (y) *y = (int)(y_offset + y_scale * (float)*y);
}

}  // namespace quib
