// Index:
//   chain routing     - chainMouse*, chainKey*, chainJoy* of the base class
//   broadcasts        - mouse*All: the (-1, -1) calls along a chain
//   owner and scale   - determineTopLevelOwner, mouse conversion
//   handleEvent       - dispatch by event type
#include "quib/dispatch.h"

#include "quib/focus.h"
#include "quib/keystate.h"
#include "quib/state.h"

namespace quib {

// Read by convertMousePosition here and by setClip and bufferToScreenPos in draw.cpp.
float x_scale = 1.0f, y_scale = 1.0f;
float x_offset = 0.0f, y_offset = 0.0f;
int mouseX = -1, mouseY = -1;
// Buttons pressed and not released as far as the widgets know: bit b for
// button b (1 left, 2 right, 3 middle, ...). Written by handleEvent_pretransformed
// and releaseMouseButtons.
static uint32_t heldButtons = 0;

// For example, button 3 gives bit 0b100. Buttons outside 1..32 give 0, so they are never recorded
// as held.
static uint32_t buttonBit(int button) { return button >= 1 && button <= 32 ? 1u << (button - 1) : 0; }

void getMousePosition(int* x, int* y) {
  if (x) *x = mouseX;
  if (y) *y = mouseY;
}

// Joystick event halves, in quib/joystick.cpp.
void joystickAxisEvent(int stick, int axis, float pos);
void joystickButtonDownEvent(int button);
void joystickButtonUpEvent(int button);

// A child that routing may enter: set, not the widget itself, not popped.
static QUIBWidget* routableChild(QUIBWidget* w) {
  // c != w keeps a widget that names itself as its child from recursing without end.
  QUIBWidget* c = w->child;
  return c && c != w && !isDoomed(c) ? c : nullptr;
}

// ---- Chain routing -------------------------------------------------------------------
// The child is tested before the widget itself, so the deepest widget of the
// chain containing the point gets the event and its ancestors do not.

// The routable child of `w` containing absolute (ax, ay), with the point
// relative to it in (rx, ry); null when there is none.
static QUIBWidget* childUnder(QUIBWidget* w, int ax, int ay, int* rx, int* ry) {
  QUIBWidget* c = routableChild(w);
  // Returns null when there is no child or the point is off it, which lets the caller handle the
  // event itself.
  if (!c || !pointOnWidget(c, ax, ay)) return nullptr;
  int cx = 0, cy = 0;
  determineAbsolutePosition(c, &cx, &cy);
  *rx = ax - cx;
  *ry = ay - cy;
  return c;
}

QUIBWidget* QUIBWidget::chainMouseMove(int rx, int ry, int ax, int ay, int z, int w, int dz, int dw) {
  int crx = 0, cry = 0;
  // Recurses to the deepest child under the point, which gets both the move and the wheel state.
  // The result is that receiver, or null when the point is not on this widget.
  if (QUIBWidget* c = childUnder(this, ax, ay, &crx, &cry)) return c->chainMouseMove(crx, cry, ax, ay, z, w, dz, dw);
  if (!pointOnWidget(this, ax, ay)) return nullptr;
  mouseMove(rx, ry, ax, ay);
  mouseScroll(z, w, dz, dw);
  return this;
}

QUIBWidget* QUIBWidget::chainMouseDown(int rx, int ry, int ax, int ay, int button) {
  int crx = 0, cry = 0;
  if (QUIBWidget* c = childUnder(this, ax, ay, &crx, &cry)) return c->chainMouseDown(crx, cry, ax, ay, button);
  if (!pointOnWidget(this, ax, ay)) return nullptr;
  mouseDown(rx, ry, ax, ay, button);
  return this;
}

QUIBWidget* QUIBWidget::chainMouseUp(int rx, int ry, int ax, int ay, int button) {
  int crx = 0, cry = 0;
  if (QUIBWidget* c = childUnder(this, ax, ay, &crx, &cry)) return c->chainMouseUp(crx, cry, ax, ay, button);
  if (!pointOnWidget(this, ax, ay)) return nullptr;
  mouseUp(rx, ry, ax, ay, button);
  return this;
}

void QUIBWidget::chainKeyDown(int keycode) {
  // Unlike pointer events, every level of the chain gets the key, parent before child.
  keyDown(keycode);
  if (QUIBWidget* c = routableChild(this)) c->chainKeyDown(keycode);
}

void QUIBWidget::chainKeyUp(int keycode) {
  keyUp(keycode);
  if (QUIBWidget* c = routableChild(this)) c->chainKeyUp(keycode);
}

bool QUIBWidget::chainKeyChar(int keycode, int unichar) {
  // Stops at the first widget that consumes the character, parent before child.
  if (keyChar(keycode, unichar)) return true;
  QUIBWidget* c = routableChild(this);
  return c ? c->chainKeyChar(keycode, unichar) : false;
}

void QUIBWidget::chainJoyButtonDown(int button) {
  joyButtonDown(button);
  if (QUIBWidget* c = routableChild(this)) c->chainJoyButtonDown(button);
}

void QUIBWidget::chainJoyButtonDownRepeat(int button) {
  joyButtonDownRepeat(button);
  if (QUIBWidget* c = routableChild(this)) c->chainJoyButtonDownRepeat(button);
}

void QUIBWidget::chainJoyButtonUp(int button) {
  joyButtonUp(button);
  if (QUIBWidget* c = routableChild(this)) c->chainJoyButtonUp(button);
}

void QUIBWidget::chainJoyAxis(int stick, int axis, float value) {
  joyAxis(stick, axis, value);
  if (QUIBWidget* c = routableChild(this)) c->chainJoyAxis(stick, axis, value);
}

bool QUIBWidget::chainJoyAxisRepeat(int stick, int axis, float value) {
  // Same rule as chainKeyChar: the first widget to consume the repeat ends the walk.
  if (joyAxisRepeat(stick, axis, value)) return true;
  QUIBWidget* c = routableChild(this);
  return c ? c->chainJoyAxisRepeat(stick, axis, value) : false;
}

// ---- Broadcasts ---------------------------------------------------------------------

void QUIBWidget::mouseMoveAll(QUIBWidget* receiver, int ax, int ay) {
  // The receiver is skipped because it has already had the event with real coordinates. When
  // receiver is null, every widget gets the (-1, -1) call.
  if (this != receiver) mouseMove(-1, -1, ax, ay);
  if (QUIBWidget* c = routableChild(this)) c->mouseMoveAll(receiver, ax, ay);
}

void QUIBWidget::mouseDownAll(QUIBWidget* receiver, int ax, int ay, int button) {
  if (this != receiver) mouseDown(-1, -1, ax, ay, button);
  if (QUIBWidget* c = routableChild(this)) c->mouseDownAll(receiver, ax, ay, button);
}

void QUIBWidget::mouseUpAll(QUIBWidget* receiver, int ax, int ay, int button) {
  if (this != receiver) mouseUp(-1, -1, ax, ay, button);
  if (QUIBWidget* c = routableChild(this)) c->mouseUpAll(receiver, ax, ay, button);
}

// ---- Owner and scale -----------------------------------------------------------------

QUIBWidget* determineTopLevelOwner(int x, int y) {
  QUIB* layer = currentLayer();
  if (!layer) return nullptr;
  // Walks from the end of the list because drawRect paints the list in order, so the last matching
  // widget is the one on top.
  for (size_t i = layer->widgets.size(); i-- > 0;) {
    QUIBWidget* w = layer->widgets[i];
    if (!w || !pointOnWidget(w, x, y)) continue;
    QUIBWidget* top = getTopLevelParent(w);
    // A widget with no top-level parent owns the point itself.
    return top ? top : w;
  }
  return nullptr;
}

void setScale(float sx, float sy) {
  x_scale = sx;
  y_scale = sy;
}

void setOffset(float ox, float oy) {
  x_offset = ox;
  y_offset = oy;
}

void convertMousePosition(int* x, int* y) {
  // For example, with x_scale 2 and x_offset 10, display x 45 becomes 22 and then 12.
  if (x) *x = (int)((float)(int)((float)*x / x_scale) - x_offset);
  if (y) *y = (int)((float)(int)((float)*y / y_scale) - y_offset);
}

void maybe_make_mouse_event(ALLEGRO_EVENT* e) {
  ALLEGRO_EVENT_TYPE type;
  switch (e->type) {
    case ALLEGRO_EVENT_TOUCH_BEGIN: type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN; break;
    case ALLEGRO_EVENT_TOUCH_END: type = ALLEGRO_EVENT_MOUSE_BUTTON_UP; break;
    case ALLEGRO_EVENT_TOUCH_MOVE: type = ALLEGRO_EVENT_MOUSE_AXES; break;
    default: return;
  }
  // Touch coordinates are truncated to whole pixels.
  const int x = (int)e->touch.x, y = (int)e->touch.y;
  e->mouse.type = type;
  e->mouse.x = x;
  e->mouse.y = y;
  e->mouse.z = e->mouse.w = 0;
  e->mouse.dx = e->mouse.dy = e->mouse.dz = e->mouse.dw = 0;
  e->mouse.button = 1;  // a touch is a primary press
}

// ---- handleEvent -----------------------------------------------------------------------

static void routeMouseMove(const ALLEGRO_MOUSE_EVENT& m) {
  const unsigned long generation = layerGeneration;
  QUIBWidget* owner = determineTopLevelOwner(m.x, m.y);
  // When no widget owns the point, every widget of the layer hears the move as (-1, -1).
  if (!owner) {
    forEachWidget(generation, [&](QUIBWidget* w) { w->mouseMove(-1, -1, m.x, m.y); });
    return;
  }
  int ox = 0, oy = 0;
  determineAbsolutePosition(owner, &ox, &oy);
  // The owner gets coordinates relative to its own absolute position, and each child along the
  // chain gets its own.
  QUIBWidget* receiver = owner->chainMouseMove(m.x - ox, m.y - oy, m.x, m.y, m.z, m.w, m.dz, m.dw);
  // After the real delivery, every chain hears the move; the receiver is excluded by mouseMoveAll.
  forEachTopLevel(generation, [&](QUIBWidget* w) { w->mouseMoveAll(receiver, m.x, m.y); });
}

static void routeMouseDown(const ALLEGRO_MOUSE_EVENT& m) {
  const unsigned long generation = layerGeneration;
  const int button = (int)m.button;
  QUIBWidget* owner = determineTopLevelOwner(m.x, m.y);
  if (!owner) {
    forEachWidget(generation, [&](QUIBWidget* w) { w->mouseDown(-1, -1, m.x, m.y, button); });
    return;
  }
  int ox = 0, oy = 0;
  determineAbsolutePosition(owner, &ox, &oy);
  QUIBWidget* receiver = owner->chainMouseDown(m.x - ox, m.y - oy, m.x, m.y, button);
  // A press that no widget of the chain claims clears the focus.
  if (!receiver) {
    focussedWidget = nullptr;
  } else if (!isDoomed(receiver) && receiver->acceptsFocus()) {
    focussedWidget = receiver;
  }
  forEachTopLevel(generation, [&](QUIBWidget* w) { w->mouseDownAll(receiver, m.x, m.y, button); });
}

static void routeMouseUp(const ALLEGRO_MOUSE_EVENT& m) {
  const unsigned long generation = layerGeneration;
  const int button = (int)m.button;
  QUIBWidget* owner = determineTopLevelOwner(m.x, m.y);
  if (!owner) {
    forEachWidget(generation, [&](QUIBWidget* w) { w->mouseUp(-1, -1, m.x, m.y, button); });
    return;
  }
  int ox = 0, oy = 0;
  determineAbsolutePosition(owner, &ox, &oy);
  QUIBWidget* receiver = owner->chainMouseUp(m.x - ox, m.y - oy, m.x, m.y, button);
  forEachTopLevel(generation, [&](QUIBWidget* w) { w->mouseUpAll(receiver, m.x, m.y, button); });
}

static void routeKeyChar(int keycode, int unichar) {
  const unsigned long generation = layerGeneration;
  bool consumed = false;
  // Each top-level chain is offered the character in turn until one consumes it.
  forEachTopLevel(generation, [&](QUIBWidget* w) {
    if (!consumed) consumed = w->chainKeyChar(keycode, unichar);
  });
  // Arrow keys move the focus only when no chain consumed them and some widget has focus. For
  // example, Left steps by (-1, 0).
  if (consumed || !focussedWidget) return;
  switch (keycode) {
    case ALLEGRO_KEY_LEFT: moveFocusInDirection(-1, 0); break;
    case ALLEGRO_KEY_RIGHT: moveFocusInDirection(1, 0); break;
    case ALLEGRO_KEY_UP: moveFocusInDirection(0, -1); break;
    case ALLEGRO_KEY_DOWN: moveFocusInDirection(0, 1); break;
    default: break;
  }
}

void handleEvent_pretransformed(void* event) {
  if (!event) return;
  ALLEGRO_EVENT& e = *(ALLEGRO_EVENT*)event;
  // Repeated here for callers that skip handleEvent. On an event that is already converted, it
  // changes nothing, because the type is no longer a touch type.
  maybe_make_mouse_event(&e);
  Busy busy;
  const unsigned long generation = layerGeneration;
  switch (e.type) {
    case ALLEGRO_EVENT_JOYSTICK_AXIS:
      // Axis events from a device that reports no buttons are dropped.
      if (e.joystick.id && al_get_joystick_num_buttons(e.joystick.id) == 0) return;
      joystickAxisEvent(e.joystick.stick, e.joystick.axis, e.joystick.pos);
      break;
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
      joystickButtonDownEvent(e.joystick.button);
      break;
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP:
      joystickButtonUpEvent(e.joystick.button);
      break;
    case ALLEGRO_EVENT_KEY_DOWN:
      // The key state is recorded before the widgets hear of the key, so a handler reading it sees
      // the key already down.
      setKeyDown(e.keyboard.keycode, true);
      forEachTopLevel(generation, [&](QUIBWidget* w) { w->chainKeyDown(e.keyboard.keycode); });
      break;
    case ALLEGRO_EVENT_KEY_UP:
      setKeyDown(e.keyboard.keycode, false);
      forEachTopLevel(generation, [&](QUIBWidget* w) { w->chainKeyUp(e.keyboard.keycode); });
      break;
    case ALLEGRO_EVENT_KEY_CHAR:
      routeKeyChar(e.keyboard.keycode, e.keyboard.unichar);
      break;
    case ALLEGRO_EVENT_MOUSE_AXES:
    case ALLEGRO_EVENT_MOUSE_WARPED:
      // The position is stored before routing, so getMousePosition inside a handler returns this
      // event's position.
      mouseX = e.mouse.x;
      mouseY = e.mouse.y;
      routeMouseMove(e.mouse);
      break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
      mouseX = e.mouse.x;
      mouseY = e.mouse.y;
      // The held bit is set before routing and cleared on release, and releaseMouseButtons later
      // works from these bits.
      heldButtons |= buttonBit((int)e.mouse.button);
      routeMouseDown(e.mouse);
      break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
      mouseX = e.mouse.x;
      mouseY = e.mouse.y;
      heldButtons &= ~buttonBit((int)e.mouse.button);
      routeMouseUp(e.mouse);
      break;
    default:
      break;
  }
}

void releaseMouseButtons() {
  Busy busy;
  const unsigned long generation = layerGeneration;
  // The loop ends early once no held bits remain.
  for (int button = 1; heldButtons != 0 && button <= 32; ++button) {
    if (!(heldButtons & buttonBit(button))) continue;
    // The bit is cleared before the widgets are told, so a nested call here does not release the
    // same button twice.
    heldButtons &= ~buttonBit(button);
    forEachWidget(generation, [&](QUIBWidget* w) { w->mouseUp(-1, -1, mouseX, mouseY, button); });
  }
}

void handleEvent(const ALLEGRO_EVENT& event) {
  // Works on a copy, so the caller's event keeps its display coordinates and touch type.
  ALLEGRO_EVENT copy = event;
  maybe_make_mouse_event(&copy);
  switch (copy.type) {
    case ALLEGRO_EVENT_MOUSE_AXES:
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
    case ALLEGRO_EVENT_MOUSE_WARPED:
      // Runs after the touch conversion, so a converted touch is scaled as well.
      convertMousePosition(&copy.mouse.x, &copy.mouse.y);
      break;
    default:
      break;
  }
  handleEvent_pretransformed(&copy);
}

void handleEvent(void* event) {
  if (event) handleEvent(*(const ALLEGRO_EVENT*)event);
}

// Truncated toward zero; 1.2345 s gives 1234.
int64_t currentTimeMillis() { return (int64_t)(al_get_time() * 1000.0); }

}  // namespace quib
