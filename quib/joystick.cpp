// Joystick input: held buttons and stick directions repeat while
// quib::update() is called (first after 0.3 s, then every 0.15 s), and
// releaseKeysAndButtons lets go of everything held. This program registers
// no joystick; the paths are kept whole for widgets that use one.
#include <cmath>

#include "quib/dispatch.h"
#include "quib/focus.h"
#include "quib/keystate.h"
#include "quib/state.h"

namespace quib {

// Only one held button is tracked, and a second button pressed while one is held does not replace
// it.
bool joyButtonDown = false;
int joyButtonDownNum = 0, joyButtonDownCount = 0;
double joyButtonDownTime = 0;
// A direction hold is tracked only for stick 0.
bool joyAxisDown = false;
int joyAxisStick = 0, joyAxisAxis = 0, joyAxisDownCount = 0;
double joyAxisDownTime = 0;
int joyAxisDownXdir = 0, joyAxisDownYdir = 0;

static constexpr double FIRST_REPEAT_SECONDS = 0.3;
static constexpr double NEXT_REPEAT_SECONDS = 0.15;
static constexpr float HOLD_START = 0.5f;   // |pos| that starts a direction hold
static constexpr float HOLD_END = 0.25f;    // |pos| at or below which it ends

// The first repeat comes 0.3 s after the press, and later repeats come every 0.15 s.
static double repeatDelay(int count) { return count == 0 ? FIRST_REPEAT_SECONDS : NEXT_REPEAT_SECONDS; }

// Top-level widgets are offered the repeat in turn until one consumes it. Otherwise, if a widget
// holds the focus, a value of ±0.5 or beyond moves the focus, with axis 0 moving horizontally and
// any other axis moving vertically.
void handleJoyAxisRepeat(int stick, int axis, float value) {
  bool consumed = false;
  forEachTopLevel(layerGeneration, [&](QUIBWidget* w) {
    if (!consumed) consumed = w->chainJoyAxisRepeat(stick, axis, value);
  });
  if (consumed || !focussedWidget) return;
  int dx = 0, dy = 0;
  if (axis == 0) {
    dx = value <= -0.5f ? -1 : value >= 0.5f ? 1 : 0;
  } else {
    dy = value <= -0.5f ? -1 : value >= 0.5f ? 1 : 0;
  }
  if (dx || dy) moveFocusInDirection(dx, dy);
}

void joystickAxisEvent(int stick, int axis, float pos) {
  if (stick == 0) {
    // A hold starts only when none is active, so a second axis crossing 0.5 during a hold is
    // ignored. The gap between 0.5 and 0.25 keeps a value near 0.4 from toggling the hold.
    if (!joyAxisDown && std::fabs(pos) >= HOLD_START) {
      const int dir = pos <= -HOLD_START ? -1 : 1;
      joyAxisDownXdir = axis == 0 ? dir : 0;
      joyAxisDownYdir = axis == 0 ? 0 : dir;
      joyAxisDown = true;
      joyAxisStick = 0;
      joyAxisAxis = axis;
      joyAxisDownCount = 0;
      joyAxisDownTime = al_get_time();
      handleJoyAxisRepeat(0, axis, pos);
    } else if (joyAxisDown && std::fabs(pos) <= HOLD_END &&
               ((axis == 0 && joyAxisDownXdir != 0) || (axis == 1 && joyAxisDownYdir != 0))) {
      joyAxisDown = false;
    }
  }
  // Every axis event, from any stick, still reaches the widgets raw after the hold logic has run.
  forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainJoyAxis(stick, axis, pos); });
}

void joystickButtonDownEvent(int button) {
  if (!joyButtonDown) {
    joyButtonDown = true;
    joyButtonDownNum = button;
    joyButtonDownCount = 0;
    joyButtonDownTime = al_get_time();
  }
  // A press sends both a down and an immediate repeat, so repeat handlers fire once at the press
  // itself.
  forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainJoyButtonDown(button); });
  forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainJoyButtonDownRepeat(button); });
}

void joystickButtonUpEvent(int button) {
  if (joyButtonDown && joyButtonDownNum == button) joyButtonDown = false;
  forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainJoyButtonUp(button); });
}

static void runRepeats() {
  const double now = al_get_time();
  // For a press at t=10, the first repeat comes at the first call after 10.3 and the next one
  // after a further 0.15. At most one repeat fires per call.
  if (joyButtonDown && joyButtonDownTime < now - repeatDelay(joyButtonDownCount)) {
    joyButtonDownCount++;
    joyButtonDownTime = now;
    const int button = joyButtonDownNum;
    forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainJoyButtonDownRepeat(button); });
  }
  if (joyAxisDown && joyAxisDownTime < now - repeatDelay(joyAxisDownCount)) {
    joyAxisDownCount++;
    joyAxisDownTime = now;
    if (joyAxisDownXdir != 0)
      handleJoyAxisRepeat(0, 0, (float)joyAxisDownXdir);
    else
      handleJoyAxisRepeat(0, 1, (float)joyAxisDownYdir);
  }
}

// The current layer is re-read on each step, so a layer change made by a widget's update is
// followed. The first non-null wish is returned, and the widgets after it are skipped.
QUIBWidget* update() {
  Busy busy;
  runRepeats();
  for (size_t i = 0;; i++) {
    QUIB* layer = currentLayer();
    if (!layer || i >= layer->widgets.size()) return nullptr;
    QUIBWidget* w = layer->widgets[i];
    if (!w) continue;
    if (QUIBWidget* wants = w->update()) return wants;
  }
}

std::vector<QUIBWidget*> updateAll() {
  Busy busy;
  std::vector<QUIBWidget*> wanting;
  for (size_t i = 0;; i++) {
    QUIB* layer = currentLayer();
    if (!layer || i >= layer->widgets.size()) break;
    QUIBWidget* w = layer->widgets[i];
    if (!w) continue;
    if (QUIBWidget* wants = w->update()) wanting.push_back(wants);
  }
  return wanting;
}

// Each held key is cleared before its key-up is sent. A held axis is released as position 0 on its
// stick and axis.
void releaseKeysAndButtons() {
  Busy busy;
  for (int k = 0; k < KEY_COUNT; k++) {
    if (!isKeyDown(k)) continue;
    setKeyDown(k, false);
    forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainKeyUp(k); });
  }
  if (joyAxisDown) {
    joyAxisDown = false;
    forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainJoyAxis(joyAxisStick, joyAxisAxis, 0.0f); });
  }
  if (joyButtonDown) {
    joyButtonDown = false;
    forEachTopLevel(layerGeneration, [&](QUIBWidget* w) { w->chainJoyButtonUp(joyButtonDownNum); });
  }
}

// Unlike releaseKeysAndButtons, this drops both holds without telling any widget.
void flush() {
  joyButtonDown = false;
  joyAxisDown = false;
}

}  // namespace quib
