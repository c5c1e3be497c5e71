// Iv_Blank: a white filler, optionally with a black vertical line on its
// left or right edge (the margins of the main window).
#pragma once

#include "quib/widget.h"

class Iv_Blank : public quib::QUIBWidget {
 public:
  bool lineOnRight = false;  // the line at the right edge, else at the left
  bool drawLine = false;

  void draw(int x, int y) override;
  ~Iv_Blank() override = default;
};
