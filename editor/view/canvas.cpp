/*
 * Hands a pane's scroll offsets and size, with absolute position, to the callback.
 */
#include "editor/view/canvas.h"

void Iv_Canvas::shelteredDraw(int x, int y, int w, int h) {
  if (!drawCallback) return;
  int ax = 0, ay = 0;
  quib::determineAbsolutePosition(this, &ax, &ay);
  drawCallback(x, y, ax, ay, w, h, -1);
}
