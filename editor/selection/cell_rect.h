// An inclusive rectangle of cells: columns x1..x2, rows y1..y2.
#pragma once

struct CellRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // the default holds no cell

  bool empty() const { return x1 > x2 || y1 > y2; }
  int width() const { return empty() ? 0 : x2 - x1 + 1; }
  int height() const { return empty() ? 0 : y2 - y1 + 1; }
};

// The rectangle spanned by two corner cells given in either order.
inline CellRect span(int ax, int ay, int bx, int by) {
  CellRect r;
  r.x1 = ax < bx ? ax : bx;
  r.x2 = ax < bx ? bx : ax;
  r.y1 = ay < by ? ay : by;
  r.y2 = ay < by ? by : ay;
  return r;
}
