// Default behaviour of the widget base class: geometry, tree maintenance and
// the do-nothing handlers. Routing lives in dispatch.cpp, chainDraw in draw.cpp.
#include <algorithm>

#include "quib/state.h"

namespace quib {

void QUIBWidget::setX(float v) { x = v; }
void QUIBWidget::setY(float v) { y = v; }
// The int is stored as a float, but the geometry helpers truncate it again anyway, so whole-pixel
// sizes stay exact.
void QUIBWidget::setWidth(int w) { width = (float)w; }
void QUIBWidget::setHeight(int h) { height = (float)h; }
bool QUIBWidget::getAbsoluteChildPosition(QUIBWidget*, int*, int*) { return false; }
void QUIBWidget::draw(int, int) {}
void QUIBWidget::preDraw(int, int) {}
void QUIBWidget::postDraw(int, int) {}

// The call recurses down the child chain. It is non-null only when some override on the chain
// returns a widget; the deepest base widget, having no child, ends it with null.
QUIBWidget* QUIBWidget::update() { return child ? child->update() : nullptr; }

void QUIBWidget::resize() {
  if (parent) {
    // The (int) cast truncates the parent's size toward zero, so a parent 99.9 wide gives this
    // widget 99.0. x and y are left as they are.
    width = (float)(int)parent->width;
    height = (float)(int)parent->height;
  } else {
    int w = 0, h = 0;
    // With no override and no display this yields (-1, -1), and the widget is then given that
    // size.
    getScreenSize(&w, &h);
    width = (float)w;
    height = (float)h;
  }
  if (child) child->resize();
}

void QUIBWidget::translate(int dx, int dy) {
  if (child) child->translate(dx, dy);
}

// Only the first occurrence is removed. The bool lets raise and lower reinsert a widget only if it
// really was in the layer, so a widget that was never added is not pushed in.
static bool eraseFirst(std::vector<QUIBWidget*>& list, QUIBWidget* w) {
  auto it = std::find(list.begin(), list.end(), w);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void QUIBWidget::raise() {
  QUIB* layer = currentLayer();
  if (layer && eraseFirst(layer->widgets, this)) layer->widgets.push_back(this);
  // Each chain member raises its own chain again, so for A→B→C the layer ends with A, B, C: the
  // chain follows this widget, parent before child.
  for (QUIBWidget* w : findChildren(this)) w->raise();
}

void QUIBWidget::lower() {
  QUIB* layer = currentLayer();
  if (layer && eraseFirst(layer->widgets, this)) layer->widgets.insert(layer->widgets.begin(), this);
  // By the same repetition, lower leaves the chain in front reversed, as C, B, A: the deepest
  // child first.
  for (QUIBWidget* w : findChildren(this)) w->lower();
}

void QUIBWidget::remove() {
  // Before init there is no layer, and only the draw lists and focus are cleared.
  if (QUIB* layer = currentLayer()) eraseFirst(layer->widgets, this);
  eraseFirst(preDrawWidgets, this);
  eraseFirst(postDrawWidgets, this);
  // The self-link check keeps a widget whose child is itself from recursing without end.
  if (child && child != this) child->remove();
  if (focussedWidget == this) focussedWidget = nullptr;
}

void QUIBWidget::mouseMove(int, int, int, int) {}
void QUIBWidget::mouseScroll(int, int, int, int) {}
void QUIBWidget::mouseDown(int, int, int, int, int) {}
void QUIBWidget::mouseUp(int, int, int, int, int) {}
void QUIBWidget::keyDown(int) {}
void QUIBWidget::keyUp(int) {}
bool QUIBWidget::keyChar(int, int) { return false; }
void QUIBWidget::joyButtonDown(int) {}
void QUIBWidget::joyButtonDownRepeat(int) {}
void QUIBWidget::joyButtonUp(int) {}
void QUIBWidget::joyAxis(int, int, float) {}
bool QUIBWidget::joyAxisRepeat(int, int, float) { return false; }
bool QUIBWidget::acceptsFocus() { return false; }
void QUIBWidget::losingFocus() {}
void QUIBWidget::gainingFocus() {}
void QUIBWidget::addCollidingChildrenToVector(std::vector<QUIBWidget*>&, QUIBWidget*, int, int, int, int) {}

QUIBWidget::~QUIBWidget() { forgetWidget(this); }

}  // namespace quib
