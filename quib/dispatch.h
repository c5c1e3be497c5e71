// Event dispatch: the toolkit's entry point for input and the only place that
// unpacks ALLEGRO_EVENT. Widgets see plain ints.
//
// Pointer events go to the top-level widget of the current layer that owns
// the pointer position and down its chain to the deepest widget containing
// the point; every other widget of the layer hears about it with (-1, -1)
// relative coordinates. Keys are broadcast to every chain. Only the current
// layer receives input. There is no pointer capture: a drag learns about
// later movement and the release through those (-1, -1) calls.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>
#include <vector>

#include "quib/widget.h"

namespace quib {

// Routes one event from the application's queue (the caller's event is not
// changed). Touch events become mouse events; pointer coordinates are
// converted from display to toolkit space (setScale, setOffset).
void handleEvent(const ALLEGRO_EVENT& event);
void handleEvent(void* event);
// Routes an event whose coordinates are already in toolkit space.
void handleEvent_pretransformed(void* event);
// In place: touch begin / end / move become mouse button down / up / axes at
// the truncated touch position, button 1, wheel positions and deltas 0.
void maybe_make_mouse_event(ALLEGRO_EVENT* e);

// Display pixels per toolkit pixel, and the toolkit offset subtracted after scaling.
void setScale(float sx, float sy);
void setOffset(float ox, float oy);
// Display to toolkit coordinates, in place: x = trunc(trunc(x / x_scale) - x_offset).
void convertMousePosition(int* x, int* y);

// The pointer position of the last mouse event routed, in toolkit
// coordinates; (-1, -1) before the first. Widgets that need the pointer while
// handling a wheel step read it here.
void getMousePosition(int* x, int* y);

// The top-level widget owning the point: the topmost ancestor of the last
// widget of the current layer's list that contains it; null when none does.
QUIBWidget* determineTopLevelOwner(int x, int y);

// Joystick repeats, then every widget's update() in list order; the first
// non-null result.
QUIBWidget* update();
// Every non-null update() result of the current layer, in list order (no repeats).
std::vector<QUIBWidget*> updateAll();
// al_get_time() in whole milliseconds.
int64_t currentTimeMillis();

// Lets go of every held key (chainKeyUp on each top-level widget), the held
// stick direction and the held joystick button, telling the widgets.
void releaseKeysAndButtons();
// Lets go of every mouse button a press routed here left held: every widget
// of the current layer gets mouseUp(-1, -1, x, y, button) at the last pointer
// position, as for a release over no widget. For a release that cannot arrive
// (it went to a modal box): drags, strokes and marquees end.
void releaseMouseButtons();
// Forgets the held joystick button and stick direction without telling anyone.
void flush();
// One step of a held stick direction (stick is always 0): offered to each
// top-level chain until one consumes it, else it moves the focus.
void handleJoyAxisRepeat(int stick, int axis, float value);

}  // namespace quib
