// Iv_Combobox: a drop-down list in the first pane of a splitter with
// orientation 0. Closed it is one 28-pixel row with the chosen item and an
// up/down glyph; open it grows in place to n + 2 rows (an up-arrow row, n
// items from `topItem`, a down-arrow row; n = min(maxVisible, items)), fixing
// its splitter's first pane at that height so the panes below move down.
//
// The application reads and writes `selected` directly and keeps it in range
// when it changes `items`; drawing and picking tolerate any value.
#pragma once

#include <allegro5/allegro.h>

#include <string>
#include <vector>

#include "quib/widget.h"

class Iv_Combobox : public quib::QUIBWidget {
 public:
  static constexpr int ROW = 28;                 // pixels per row, closed and open
  static constexpr double DOUBLE_PRESS = 0.05;   // seconds a press blocks the next

  std::vector<std::string> items;
  int maxVisible = 7;  // most items shown at once when open
  ALLEGRO_COLOR rowColor = al_map_rgb(0, 216, 255);
  ALLEGRO_COLOR textColor = al_map_rgb(0, 0, 0);
  ALLEGRO_COLOR highlightColor = al_map_rgb(0, 162, 191);
  bool open = false;
  // What the pointer is over: -4 nothing, -3 the closed box, -2 the down-arrow
  // row, -1 the up-arrow row, 0 or more an item index.
  int hover = -4;
  int topItem = 0;   // first item shown when open
  int selected = 0;  // the chosen item
  void (*callback)(int index) = nullptr;  // called with the picked index; may be null
  double nextClickTime = 0;  // al_get_time() before which presses are ignored

  // items = "Layer 0" .. "Layer count-1"; selected, topItem and open are kept.
  void setNumItems(int count);
  // Closes the list without picking: one row again, the splitter's first
  // pane fixed at 28 pixels, the tree laid out again.
  void close_combo();

  void draw(int x, int y) override;
  void mouseMove(int rx, int ry, int ax, int ay) override;
  void mouseDown(int rx, int ry, int ax, int ay, int button) override;
  ~Iv_Combobox() override = default;

 private:
  int shown() const;  // n: items shown when open
  int lastTop() const;  // largest useful topItem
  // Row of the open list under absolute (ax, ay), or -1 outside it.
  int rowAt(int ax, int ay);
  void setPaneHeight(int h);
  void drawClosed(float x, float y);
  void drawOpen(float x, float y);
};
