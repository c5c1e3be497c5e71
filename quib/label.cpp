/*
 * Iv_Label keeps its text split into lines and draws them top to bottom, one font line apart, with
 * an optional rule above and an optional one-pixel shadow.
 */
#include "quib/label.h"

#include <allegro5/allegro_primitives.h>

#include "quib/draw.h"

Iv_Label::Iv_Label(std::string text, ALLEGRO_COLOR color_) : color(color_), labelFont(quib::getFont()) {
  setLines(std::move(text));
}

void Iv_Label::setLines(std::string text) {
  lines.clear();
  size_t start = 0;
  // "a\n\nb" gives "a", "" and "b". A trailing newline adds no empty line, and "" gives no lines
  // at all.
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  if (start < text.size()) lines.push_back(text.substr(start));
}

void Iv_Label::draw(int x, int y) {
  al_hold_bitmap_drawing(true);
  int left = x + indent;
  float top = (float)y;
  if (topRule) {
    // The rule is drawn with the clip cleared so it can reach one pixel past the label. ClipGuard
    // restores the clip when the block ends.
    quib::ClipGuard saved;
    quib::clearClip();
    al_draw_line((float)x - 1, (float)y + 1, (float)x + width + 1, (float)y, al_map_rgb(0, 0, 0), 1);
    top += 5;
    left += 5;
  }
  if (labelFont) {
    const float lineHeight = (float)al_get_font_line_height(labelFont);
    for (const std::string& line : lines) {
      if (shadow) al_draw_text(labelFont, al_map_rgb(0, 0, 0), (float)(x + indent + 1), top + 1, 0, line.c_str());
      al_draw_text(labelFont, color, (float)left, top, 0, line.c_str());
      top += lineHeight;
    }
  }
  al_hold_bitmap_drawing(false);
}
