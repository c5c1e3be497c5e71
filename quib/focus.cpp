// Keyboard focus: setting it, the focus order, and the directional search the
// arrow keys and stick directions use.
#include "quib/focus.h"

#include <algorithm>
#include <cstdlib>

#include "quib/state.h"

namespace quib {

// This is a copy made by setFocusOrder, so later changes to the caller's vector do not affect it.
std::vector<QUIBWidget*> focusOrderList;

QUIBWidget* getFocussedWidget() { return focussedWidget; }

void setFocus(QUIBWidget* w) {
  if (!w) {
    focussedWidget = nullptr;
  } else if (w->acceptsFocus()) {
    focussedWidget = w;
  }
}

// The holder is told it is losing the focus even when w then refuses it, in which case the holder
// keeps the focus.
void setFocusLosingGaining(QUIBWidget* w) {
  if (focussedWidget) focussedWidget->losingFocus();
  if (!w) {
    focussedWidget = nullptr;
    return;
  }
  w->gainingFocus();
  if (w->acceptsFocus()) focussedWidget = w;
}

void setFocusOrder(const std::vector<QUIBWidget*>& order) { focusOrderList = order; }

// Nothing happens with no holder, with a holder missing from the order, or with a step that leaves
// the list. For example, index 0 with step -1 gives -1 and returns.
static void stepFocus(int step) {
  if (!focussedWidget) return;
  auto it = std::find(focusOrderList.begin(), focusOrderList.end(), focussedWidget);
  if (it == focusOrderList.end()) return;
  const long index = (it - focusOrderList.begin()) + step;
  if (index < 0 || index >= (long)focusOrderList.size()) return;
  setFocusLosingGaining(focusOrderList[index]);
}

void focusNext() { stepFocus(1); }
void focusPrevious() { stepFocus(-1); }
// The argument is ignored.
void setFocusWrap(bool) {}

enum Direction { LEFT, RIGHT, UP, DOWN };

// dx is checked first, and every other pair is treated as down. For example, (2, 0) and (0, 0)
// both give DOWN.
static Direction directionOf(int dx, int dy) {
  if (dx == -1) return LEFT;
  if (dx == 1) return RIGHT;
  if (dx == 0 && dy == -1) return UP;
  return DOWN;
}

struct Box {
  int left, top, right, bottom;
};

static Box absoluteBox(QUIBWidget* w) {
  int x = 0, y = 0;
  determineAbsolutePosition(w, &x, &y);
  return {x, y, x + (int)w->width, y + (int)w->height};
}

// Focus-accepting widgets of the current layer touching the band, edges included.
static std::vector<QUIBWidget*> collect(QUIBWidget* from, const Box& band) {
  std::vector<QUIBWidget*> found;
  QUIB* layer = currentLayer();
  if (!layer) return found;
  for (QUIBWidget* w : layer->widgets) {
    if (!w) continue;
    // Children are searched even when the top-level widget is `from` or refuses the focus. Only
    // that widget itself is skipped.
    w->addCollidingChildrenToVector(found, from, band.left, band.top, band.right, band.bottom);
    if (w == from || !w->acceptsFocus()) continue;
    Box b = absoluteBox(w);
    if (b.bottom >= band.top && b.top <= band.bottom && b.right >= band.left && b.left <= band.right)
      found.push_back(w);
  }
  return found;
}

// The first pass searches the strip beside `from` that is as wide as `from`, and it picks the
// candidate whose facing edge is closest. Moving right from x=100 with w=50, a widget whose left
// edge is at 170 scores 20. On a tie the earlier candidate wins.
QUIBWidget* getWidgetInDirection(QUIBWidget* from, int dx, int dy) {
  if (!from) return nullptr;
  const Direction dir = directionOf(dx, dy);
  const Box f = absoluteBox(from);
  const int fx = f.left, fy = f.top, fw = (int)from->width, fh = (int)from->height;
  int sw = 0, sh = 0;
  getScreenSize(&sw, &sh);

  Box band;
  int reference;
  switch (dir) {
    case LEFT: band = {0, fy, fx, fy + fh}; reference = fx; break;
    case RIGHT: band = {fx + fw, fy, sw, fy + fh}; reference = fx + fw; break;
    case UP: band = {fx, 0, fx + fw, fy}; reference = fy; break;
    default: band = {fx, fy + fh, fx + fw, sh}; reference = fy + fh; break;
  }
  std::vector<QUIBWidget*> candidates = collect(from, band);
  if (!candidates.empty()) {
    QUIBWidget* best = nullptr;
    int bestDistance = 0;
    for (QUIBWidget* c : candidates) {
      Box b = absoluteBox(c);
      const int edge = dir == LEFT ? b.right : dir == RIGHT ? b.left : dir == UP ? b.bottom : b.top;
      const int distance = std::abs(edge - reference);
      if (!best || distance < bestDistance) {
        best = c;
        bestDistance = distance;
      }
    }
    return best;
  }

  // If nothing is found in the strip, the second pass widens the search to the whole screen beyond
  // `from`, starting one pixel past its edge.
  switch (dir) {
    case LEFT: band = {0, 0, fx - 1, sh}; break;
    case RIGHT: band = {fx + fw + 1, 0, sw, sh}; break;
    case UP: band = {0, 0, sw, fy - 1}; break;
    default: band = {0, fy + fh + 1, sw, sh}; break;
  }
  candidates = collect(from, band);
  if (candidates.empty()) return nullptr;
  // Centres from the widgets' own x, y fields.
  auto centreX = [](QUIBWidget* w) { return w->x + (float)((int)w->width / 2); };
  auto centreY = [](QUIBWidget* w) { return w->y + (float)((int)w->height / 2); };
  const bool horizontal = dir == LEFT || dir == RIGHT;
  auto along = [&](QUIBWidget* w) {
    return horizontal ? (int)std::abs(centreX(w) - centreX(from)) : (int)std::abs(centreY(w) - centreY(from));
  };
  auto across = [&](QUIBWidget* w) {
    return horizontal ? (int)std::abs(centreY(w) - centreY(from)) : (int)std::abs(centreX(w) - centreX(from));
  };
  // The candidates whose centre distance along the direction is smallest are kept, and among them
  // the one least offset across wins. For example, moving right with two candidates 80 away,
  // offsets of 10 and 30 pick the 10.
  int nearest = along(candidates[0]);
  for (QUIBWidget* c : candidates) nearest = std::min(nearest, along(c));
  QUIBWidget* best = nullptr;
  int bestAcross = 0;
  for (QUIBWidget* c : candidates) {
    if (along(c) != nearest) continue;
    if (!best || across(c) < bestAcross) {
      best = c;
      bestAcross = across(c);
    }
  }
  return best;
}

// With no holder, getWidgetInDirection returns null, so nothing happens.
void moveFocusInDirection(int dx, int dy) {
  QUIBWidget* from = focussedWidget;
  QUIBWidget* found = getWidgetInDirection(from, dx, dy);
  if (!found) return;
  if (from) from->losingFocus();
  found->gainingFocus();
  if (found->acceptsFocus()) focussedWidget = found;
}

}  // namespace quib
