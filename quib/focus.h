// Keyboard focus. A press inside a widget that does not accept the focus
// clears it; no widget class of this program accepts it, yet the paths are
// kept whole for widgets that do.
#pragma once

#include <vector>

#include "quib/widget.h"

namespace quib {

QUIBWidget* getFocussedWidget();
// Null clears the focus; otherwise `w` takes it only if it accepts it. No callbacks.
void setFocus(QUIBWidget* w);
// Tells the holder it is losing the focus, tells `w` it is gaining it, and
// gives it to `w` if `w` accepts it (else the old holder keeps it).
void setFocusLosingGaining(QUIBWidget* w);
// The order for focusNext / focusPrevious (copied).
void setFocusOrder(const std::vector<QUIBWidget*>& order);
// The entry after / before the holder in the focus order; no wrap.
void focusNext();
void focusPrevious();
// Kept for callers; wrapping is never done.
void setFocusWrap(bool wrap);
// Nearest focus-accepting widget of the current layer in direction (dx, dy)
// (-1, 0) left, (1, 0) right, (0, -1) up, else down; null when none.
QUIBWidget* getWidgetInDirection(QUIBWidget* from, int dx, int dy);
// Moves the focus one step in a direction, as the arrow keys do.
void moveFocusInDirection(int dx, int dy);

}  // namespace quib
