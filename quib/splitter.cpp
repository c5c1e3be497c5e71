// Index:
//   construction and sizes  - panes, setSplitSize, paneResize, layout
//   positions               - where the panes and their contents are
//   input                   - pane coordinates, the divider drag, wheel, keys
//   drawing and the tree    - panes, divider, post-draw, remove/raise/lower
#include "quib/splitter.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

#include "quib/dispatch.h"
#include "quib/draw.h"
#include "quib/state.h"

using quib::QUIBWidget;

// ---- Construction and sizes ------------------------------------------------------

Iv_Splitter::Iv_Splitter(int orientation_)
    : firstPane(new Iv_Splitter_Panel(this)), secondPane(new Iv_Splitter_Panel(this)), orientation(orientation_) {
  // Saving and restoring the new-widget parent registers both panels under this splitter without
  // changing the parent the caller's next addWidget will use.
  QUIBWidget* saved = quib::getNewWidgetParent();
  quib::setNewWidgetParent(this);
  quib::addWidget(firstPane);
  quib::addWidget(secondPane);
  quib::setNewWidgetParent(saved);
  // Linked even before the toolkit exists (addWidget then does nothing).
  firstPane->parent = secondPane->parent = this;
  // addWidget sets the parent's child to each widget it adds, so after two adds this already holds
  // when a layer exists; the assignment makes the second panel the chain link without a layer too.
  child = secondPane;
}

// Linking is left to addWidget, which sets the panel's child and gives w this parent only if w has
// none.
void Iv_Splitter::addToFirstPane(QUIBWidget* w) {
  QUIBWidget* saved = quib::getNewWidgetParent();
  quib::setNewWidgetParent(firstPane);
  quib::addWidget(w);
  quib::setNewWidgetParent(saved);
}

void Iv_Splitter::addToSecondPane(QUIBWidget* w) {
  if (!w) return;
  // Linked before addWidget so the pane holds w even without a layer; addWidget keeps this parent
  // because it only fills a null one.
  secondPane->child = w;
  w->parent = secondPane;
  QUIBWidget* saved = quib::getNewWidgetParent();
  quib::setNewWidgetParent(secondPane);
  quib::addWidget(w);
  quib::setNewWidgetParent(saved);
}

// Orientation 0 stacks the panes, so the split axis is the height.
int Iv_Splitter::axisLength() const { return orientation == 0 ? (int)height : (int)width; }
int Iv_Splitter::acrossLength() const { return orientation == 0 ? (int)width : (int)height; }

// The share is only taken from a usable length above 0, so a splitter laid
// out while it has no size (or less than its divider) keeps its last share.
void Iv_Splitter::setSplitSize(int first, int second) {
  // Example: height 200, resizable, gives usable 195; (-1, -1) yields 97.5 and 97.5 with ratio
  // 0.5, and (60, -1) yields 60 and 135 with ratio about 0.31.
  const float usable = (float)(axisLength() - divider());
  // Both given: both become fixed, ratio is left alone and the sizes need not add up to the usable
  // length.
  if (first != -1 && second != -1) {
    firstFixed = secondFixed = true;
    firstSize = (float)first;
    secondSize = (float)second;
  } else if (first == -1 && second == -1) {
    firstSize = usable * 0.5f;
    secondSize = usable - firstSize;
    if (usable > 0) ratio = firstSize / usable;
  } else if (second == -1) {
    firstSize = (float)first;
    firstFixed = true;
    secondSize = usable - (float)first;
    if (usable > 0) ratio = (float)first / usable;
  } else {
    secondSize = (float)second;
    secondFixed = true;
    firstSize = usable - (float)second;
    if (usable > 0) ratio = firstSize / usable;
  }
}

// Sizes below 0 (a splitter smaller than its fixed panes) are given as 0.
void Iv_Splitter::paneResize(QUIBWidget* pane, float* x, float* y, float* w, float* h) {
  // Every pane reports (0, 0); the second pane's offset along the axis is added only in
  // getAbsoluteChildPosition and postDraw.
  const float along = std::max(pane == firstPane ? firstSize : secondSize, 0.0f);
  const float across = (float)std::max(acrossLength(), 0);
  *x = 0;
  *y = 0;
  *w = orientation == 0 ? across : along;
  *h = orientation == 0 ? along : across;
}

void Iv_Splitter::resize() {
  if (parent) {
    // The splitter takes its parent's whole size, truncated to whole pixels; its own x and y are
    // not set here.
    width = (float)(int)parent->width;
    height = (float)(int)parent->height;
  } else {
    int sw = 0, sh = 0;
    quib::getScreenSize(&sw, &sh);
    width = (float)sw;
    height = (float)sh;
  }
  // A fixed first pane wins: setSplitSize then recomputes secondSize as the rest even when
  // secondFixed is also set.
  if (firstFixed) {
    setSplitSize((int)firstSize, -1);
  } else if (secondFixed) {
    setSplitSize(-1, (int)secondSize);
  } else {
    // Neither fixed: the share is reapplied, e.g. ratio 0.3 and usable 295 give 88.5 and 206.5.
    const float usable = (float)(axisLength() - divider());
    firstSize = ratio * usable;
    secondSize = (1 - ratio) * usable;
  }
  // The panes go last, once both sizes are known; each asks paneResize for its geometry and then
  // lays out its content.
  firstPane->resize();
  secondPane->resize();
}

// Offsets are ignored: positions come from the parent chain, so a move only needs a fresh layout.
void Iv_Splitter::translate(int, int) { resize(); }

void Iv_Splitter_Panel::resize() {
  // A panel whose child is itself is not resized again, which would recurse without end.
  if (splitter) splitter->paneResize(this, &x, &y, &width, &height);
  if (child && child != this) child->resize();
}

// A panel's place is wholly decided by its splitter, so moves are ignored.
void Iv_Splitter_Panel::translate(int, int) {}

// ---- Positions ---------------------------------------------------------------------

bool Iv_Splitter::getAbsoluteChildPosition(QUIBWidget* w, int* ax, int* ay) {
  // Example: orientation 0, firstSize 97.5, divider 5: offset (int)102.5 = 102, so the second pane
  // starts 102 pixels below the splitter.
  if (w == firstPane || w == secondPane) {
    int sx = 0, sy = 0;
    quib::determineAbsolutePosition(this, &sx, &sy);
    const int offset = w == secondPane ? (int)(firstSize + (float)divider()) : 0;
    *ax = sx + (int)w->x + (orientation == 1 ? offset : 0);
    *ay = sy + (int)w->y + (orientation == 0 ? offset : 0);
    return true;
  }
  // Any other widget is looked for in each pane, which places its content at the pane's own
  // corner.
  return firstPane->getAbsoluteChildPosition(w, ax, ay) || secondPane->getAbsoluteChildPosition(w, ax, ay);
}

bool Iv_Splitter_Panel::getAbsoluteChildPosition(QUIBWidget* w, int* ax, int* ay) {
  return quib::placeChildAtOwnPosition(this, w, ax, ay);
}

// ---- Input ---------------------------------------------------------------------------

void Iv_Splitter::paneCoordinates(int rx, int ry, int* fx, int* fy, int* sx, int* sy) const {
  *fx = *fy = *sx = *sy = -1;
  // While dragging, both panes get (-1, -1), so neither content reacts to the pointer.
  if (dragging) return;
  const float c = (float)(orientation == 0 ? ry : rx);
  const int d = divider();
  // With firstSize 97.5 and divider 5: ry 97 goes to the first pane, ry 100 lies on the divider
  // and goes nowhere, ry 103 becomes sy 0 in the second.
  if (c < firstSize) {
    *fx = rx;
    *fy = ry;
  } else if (c >= firstSize + (float)d) {
    *sx = orientation == 0 ? rx : (int)((float)rx - firstSize - (float)d);
    *sy = orientation == 0 ? (int)((float)ry - firstSize - (float)d) : ry;
  }
}

// Tested in absolute coordinates, over the splitter's whole width or height.
bool Iv_Splitter::onDivider(int ax, int ay) {
  if (!resizable) return false;
  int sx = 0, sy = 0;
  quib::determineAbsolutePosition(this, &sx, &sy);
  if (orientation == 0)
    return sx <= ax && ax < sx + (int)width && (float)sy + firstSize <= (float)ay &&
           (float)ay < (float)sy + firstSize + DIVIDER;
  return sy <= ay && ay < sy + (int)height && (float)sx + firstSize <= (float)ax &&
         (float)ax < (float)sx + firstSize + DIVIDER;
}

void Iv_Splitter::showCursor(int id) {
  // cursorShown remembers the last id set, so repeated moves make no Allegro calls.
  if (cursorShown == id) return;
  if (id == 1) {
    if (ALLEGRO_DISPLAY* d = quib::getDisplay()) {
      if (ALLEGRO_MOUSE_CURSOR* c = quib::getMouseCursor())
        al_set_mouse_cursor(d, c);
      else
        al_set_system_mouse_cursor(d, ALLEGRO_SYSTEM_MOUSE_CURSOR_DEFAULT);
    }
  } else if (ALLEGRO_DISPLAY* d = al_get_current_display()) {
    // Other ids are passed to Allegro as system cursor values, on the current display rather than
    // the toolkit's.
    al_set_system_mouse_cursor(d, (ALLEGRO_SYSTEM_MOUSE_CURSOR)id);
  }
  cursorShown = id;
}

void Iv_Splitter::mouseDown(int rx, int ry, int ax, int ay, int button) {
  int fx, fy, sx, sy;
  paneCoordinates(rx, ry, &fx, &fy, &sx, &sy);
  // Also for the (-1, -1) calls: a press on the divider starts a drag
  // whichever widget received it.
  if (onDivider(ax, ay)) {
    dragging = true;
    // dragPos is absolute, so later steps compare absolute pointer positions.
    dragPos = orientation == 0 ? ay : ax;
  }
  // Both panes always get the press; a pane the point is not in gets (-1, -1).
  firstPane->mouseDown(fx, fy, ax, ay, button);
  secondPane->mouseDown(sx, sy, ax, ay, button);
}

void Iv_Splitter::mouseMove(int rx, int ry, int ax, int ay) {
  if (!dragging) {
    // Over the divider the resize cursor for the orientation is shown; anywhere else the
    // application's cursor comes back.
    if (resizable) showCursor(onDivider(ax, ay) ? (orientation == 0 ? 7 : 8) : 1);
  } else {
    // Every movement reaches the splitter several times (directly and as
    // notifications); only a step that moves lays the tree out again.
    const int delta = (orientation == 0 ? ay : ax) - dragPos;
    // Example: sizes 97.5 and 97.5, dragPos 100, pointer at 110: delta 10 gives 107.5 and 87.5,
    // and dragPos becomes 110. A step leaving either pane under 32 is refused whole, and dragPos
    // stays where it was.
    if (delta != 0 && firstSize + (float)delta >= MIN_DRAGGED && secondSize - (float)delta >= MIN_DRAGGED) {
      firstSize += (float)delta;
      secondSize -= (float)delta;
      dragPos += delta;
      const int usable = axisLength() - divider();
      // The ratio follows the drag; with a fixed pane, resize passes the dragged size back to
      // setSplitSize, so that size becomes the fixed one.
      if (usable > 0) ratio = firstSize / (float)usable;
      resize();
    }
  }
  int fx, fy, sx, sy;
  paneCoordinates(rx, ry, &fx, &fy, &sx, &sy);
  firstPane->mouseMove(fx, fy, ax, ay);
  secondPane->mouseMove(sx, sy, ax, ay);
}

void Iv_Splitter::mouseUp(int rx, int ry, int ax, int ay, int button) {
  int fx, fy, sx, sy;
  paneCoordinates(rx, ry, &fx, &fy, &sx, &sy);  // (-1, -1) for both while dragging
  // Cleared only after the coordinates were taken, so the release ending a drag reaches no content
  // with real coordinates.
  dragging = false;
  firstPane->mouseUp(fx, fy, ax, ay, button);
  secondPane->mouseUp(sx, sy, ax, ay, button);
}

// The wheel goes to the pane under the pointer, measured from where this
// splitter's panel places it. A top-level splitter takes no wheel.
void Iv_Splitter::mouseScroll(int z, int w, int dz, int dw) {
  // Example: orientation 1, parent at x 40, pointer at x 150: c is 110, which is then compared
  // with firstSize and the divider.
  if (!parent || dragging) return;
  int px = 0, py = 0, mx = 0, my = 0;
  quib::determineAbsolutePosition(parent, &px, &py);
  quib::getMousePosition(&mx, &my);
  const float c = (float)(orientation == 0 ? my - py : mx - px);
  if (c < firstSize)
    firstPane->mouseScroll(z, w, dz, dw);
  else if (c >= firstSize + (float)divider())
    secondPane->mouseScroll(z, w, dz, dw);
}

void Iv_Splitter::chainKeyDown(int keycode) {
  firstPane->chainKeyDown(keycode);
  secondPane->chainKeyDown(keycode);
}

void Iv_Splitter::chainKeyUp(int keycode) {
  firstPane->chainKeyUp(keycode);
  secondPane->chainKeyUp(keycode);
}

// Null for an empty panel, a self link, or content waiting for deferred deletion, so panels never
// forward to a widget popped mid-operation.
static QUIBWidget* content(QUIBWidget* panel) {
  QUIBWidget* c = panel->child;
  return c && c != panel && !quib::isDoomed(c) ? c : nullptr;
}

void Iv_Splitter_Panel::mouseMove(int rx, int ry, int ax, int ay) {
  if (QUIBWidget* c = content(this)) c->mouseMove(rx, ry, ax, ay);
}
void Iv_Splitter_Panel::mouseScroll(int z, int w, int dz, int dw) {
  if (QUIBWidget* c = content(this)) c->mouseScroll(z, w, dz, dw);
}
void Iv_Splitter_Panel::mouseDown(int rx, int ry, int ax, int ay, int button) {
  if (QUIBWidget* c = content(this)) c->mouseDown(rx, ry, ax, ay, button);
}
void Iv_Splitter_Panel::mouseUp(int rx, int ry, int ax, int ay, int button) {
  if (QUIBWidget* c = content(this)) c->mouseUp(rx, ry, ax, ay, button);
}

// ---- Drawing and the tree -----------------------------------------------------------------

void Iv_Splitter::draw(int x, int y) {
  // The x and y passed in are not used for the panes: each pane's absolute position is looked up.
  for (Iv_Splitter_Panel* pane : {firstPane, secondPane}) {
    int px = 0, py = 0;
    quib::determineAbsolutePosition(pane, &px, &py);
    pane->draw(px, py);
  }
  if (!resizable) return;
  // The clip is cleared so the divider is drawn across the whole splitter; the clip held by
  // `saved` applies again when the scope ends.
  quib::ClipGuard saved;
  quib::clearClip();
  const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
  for (int i = 0; i < DIVIDER; i++) {
    // The half-pixel offset puts each line on pixel centres: y 0 and firstSize 97.5 give five
    // lines from 98 to 102.
    const float at = (orientation == 0 ? (float)y : (float)x) + firstSize + 0.5f + (float)i;
    if (orientation == 0)
      al_draw_line((float)x, at, (float)x + width, at, black, 1);
    else
      al_draw_line(at, (float)y, at, (float)y + height, black, 1);
  }
}

void Iv_Splitter::postDraw(int x, int y) {
  firstPane->postDraw(x, y);
  // Unlike draw, postDraw uses the given origin and adds the same truncated offset as
  // getAbsoluteChildPosition.
  const int offset = (int)(firstSize + (float)divider());
  secondPane->postDraw(orientation == 1 ? x + offset : x, orientation == 0 ? y + offset : y);
}

void Iv_Splitter::chainDraw() {
  int x = 0, y = 0;
  quib::determineAbsolutePosition(this, &x, &y);
  draw(x, y);
}

// The content is clipped to the pane and to whatever its surroundings
// allowed, so nested panes never paint outside their splitter.
void Iv_Splitter_Panel::draw(int x, int y) {
  QUIBWidget* c = content(this);
  if (!c) return;
  quib::ClipGuard saved;
  // The content draws only when intersectClip reports a visible area left inside this pane.
  if (quib::intersectClip(x, y, (int)width, (int)height)) c->draw(x, y);
}

void Iv_Splitter_Panel::postDraw(int x, int y) {
  QUIBWidget* c = content(this);
  if (!c) return;
  quib::ClipGuard saved;
  if (quib::intersectClip(x, y, (int)width, (int)height)) c->postDraw(x, y);
}

void Iv_Splitter::remove() {
  // The panels are removed too; each panel's content is not removed here.
  QUIBWidget::remove();
  firstPane->remove();
  secondPane->remove();
}

void Iv_Splitter::raise() {
  // The panels are raised after the splitter, keeping them above it.
  QUIBWidget::raise();
  firstPane->raise();
  secondPane->raise();
}

void Iv_Splitter::lower() {
  QUIBWidget::lower();
  // The panels themselves are not lowered, only the contents they hold.
  for (Iv_Splitter_Panel* pane : {firstPane, secondPane})
    if (QUIBWidget* c = content(pane)) c->lower();
}
