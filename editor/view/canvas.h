// Content shown in a scroll pane, and the canvas that draws only through a
// draw callback.
//
// The draw callback convention (every canvas content): seven ints
//   ox, oy  the content pixel (display pixels at the current scale) shown at
//           the view's top-left corner: the scroll offsets;
//   sx, sy  the display point where content (ox, oy) is drawn;
//   w, h    the visible size in display pixels;
//   layer   -1 draws everything (the only value a canvas passes).
// Content point (cx, cy) lands at (sx + cx - ox, sy + cy - oy). The callback
// draws on the current target inside the clip its caller set.
#pragma once

#include "quib/widget.h"

using DrawCallback = void (*)(int, int, int, int, int, int, int);

class Iv_Scrollable {
 public:
  // (x, y) the scroll offsets, (w, h) the visible size: draw that part.
  virtual void shelteredDraw(int x, int y, int w, int h) = 0;
  virtual ~Iv_Scrollable() = default;
};

// Keeps every QUIBWidget default: sized like its parent, draws nothing of its
// own; a scroll pane calls shelteredDraw.
class Iv_Canvas : public Iv_Scrollable, public quib::QUIBWidget {
 public:
  explicit Iv_Canvas(DrawCallback callback) : drawCallback(callback) {}
  // Calls drawCallback(x, y, ax, ay, w, h, -1), (ax, ay) being the canvas's
  // absolute position (inside a pane: the pane's top-left).
  void shelteredDraw(int x, int y, int w, int h) override;

  DrawCallback drawCallback;  // never null in the program; a null one draws nothing
};
