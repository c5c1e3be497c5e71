// Iv_Label: lines of text in one colour, optionally with a black shadow or a
// black rule above (the status line).
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>
#include <vector>

#include "quib/widget.h"

class Iv_Label : public quib::QUIBWidget {
 public:
  std::vector<std::string> lines;
  ALLEGRO_COLOR color;
  bool shadow = false;   // a black copy one pixel right and down under the text
  bool topRule = false;  // a black line above; the text moves 5 pixels down and right
  ALLEGRO_FONT* labelFont;  // not owned; the toolkit font at construction
  int indent = 0;           // pixels before each line

  Iv_Label(std::string text, ALLEGRO_COLOR color);
  // Cuts `text` at every line feed: each piece becomes a line (an empty piece
  // an empty line); the piece after the last line feed only when not empty.
  void setLines(std::string text);

  void draw(int x, int y) override;
  ~Iv_Label() override = default;
};
