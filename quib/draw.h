// Drawing the widget tree, clipping, the layout pass and small geometry helpers.
//
// The tree is redrawn whole on every frame onto the current target bitmap:
// layers from the bottom to the current one, each layer's top-level widgets in
// list order (later ones paint over earlier ones), each through chainDraw.
// A widget that must not spill outside its rectangle saves the clip with
// getClip, sets its own with setClip, draws, and sets the saved one back.
#pragma once

#include "quib/widget.h"

namespace quib {

// One frame: pre-draw widgets, every visible layer, the focus rectangle,
// post-draw widgets.
void draw();
// Every visible layer, bottom first. The rectangle is not used for culling.
void drawRect(int x, int y, int w, int h);
// The pulsing black-to-yellow outline on the outermost pixels of the rectangle.
void drawFocusRectangle(int x, int y, int w, int h);

// Clip rectangles are in toolkit coordinates, scaled by the toolkit scale and
// moved by the current transform's translation; sizes are in pixels.
void setClip(int x, int y, int w, int h);
// The intersection with the current clip; the clip is kept when they do not overlap.
void setClippedClip(int x, int y, int w, int h);
// Clip to the whole screen.
void clearClip();
// The target bitmap's clipping rectangle; any pointer may be null.
void getClip(int* x, int* y, int* w, int* h);
bool isClipSet();

// Saves the target bitmap's clipping rectangle and sets it back exactly when
// it goes out of scope (the bracket every widget that clips uses).
class ClipGuard {
 public:
  ClipGuard();
  ~ClipGuard();
  ClipGuard(const ClipGuard&) = delete;
  ClipGuard& operator=(const ClipGuard&) = delete;

 private:
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};
// Narrows the clip to the intersection of the current clip and the rectangle
// (toolkit coordinates, as setClip). Returns false, leaving an empty clip,
// when nothing of the rectangle is visible: the caller draws nothing then.
bool intersectClip(int x, int y, int w, int h);

// An opaque axis-aligned rectangle from (x1, y1) to (x2, y2), the pixels
// al_draw_filled_rectangle would cover, filled as a clipped clear: the same
// pixels at a fraction of the cost on memory bitmaps. `color` must be opaque.
void fillRect(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color);

// Layout pass: resets the clip to the screen, then resize() on `w`, or on
// every top-level widget of the current layer when `w` is null.
void resize(QUIBWidget* w);
// translate(dx, dy) on every widget of the current layer, in list order.
void translateAll(int dx, int dy);
// Centres `w` on x (when x >= 0) and on y (when y >= 0).
void centerWidget(QUIBWidget* w, int x, int y);
// Boxes (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) overlap, edges included.
bool checkBoxCollision(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// Toolkit to display coordinates, in place. The two trailing ints are unused.
void bufferToScreenPos(int* x, int* y, int, int);

}  // namespace quib
