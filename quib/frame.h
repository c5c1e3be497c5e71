// Iv_Frame: the raised white body of a floating window, with a drop shadow
// and a striped table whose rows line up with the lines of `rowLabel` (a
// label placed 28 pixels below the frame's top, under a title bar). Its child
// is the window's content, placed at the frame's own position.
#pragma once

#include "quib/label.h"
#include "quib/widget.h"

class Iv_Frame : public quib::QUIBWidget {
 public:
  Iv_Label* rowLabel = nullptr;  // the label whose lines the table follows; not owned

  bool getAbsoluteChildPosition(quib::QUIBWidget* w, int* ax, int* ay) override;
  void draw(int x, int y) override;
  // Only the content is laid out; the frame keeps the size it was given.
  void resize() override;
  // Moves the frame, then the content.
  void translate(int dx, int dy) override;
  ~Iv_Frame() override = default;
};
