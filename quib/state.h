// The toolkit's state: one toolkit per process, kept as namespace globals.
// Each says who writes it and who reads it. Widgets and the application use
// the functions of widget.h, dispatch.h, focus.h and draw.h; this header is
// for the toolkit's own files and for tests that look inside.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <vector>

#include "quib/widget.h"

namespace quib {

// Layers: element 0 is the current layer, the last the bottom one.
// Written by init/push/pop/deletestack; read by everything.
extern std::vector<QUIB*> stack;
// Focus saved by each push, element 0 the most recent. Written by push/pop.
extern std::vector<QUIBWidget*> stackFocus;
extern std::vector<QUIBWidget*> preDrawWidgets;   // addPreDrawWidget; read by draw()
extern std::vector<QUIBWidget*> postDrawWidgets;  // addPostDrawWidget; read by draw()
extern QUIBWidget* focussedWidget;                // focus functions, mouse presses; read by draw()
extern QUIBWidget* currentParent;                 // setNewWidgetParent; read by addWidget
extern ALLEGRO_DISPLAY* display;                  // init; read by widgets (cursor, display size)
extern ALLEGRO_FONT* font;                        // setFont; read by labels, title bars, combo boxes
extern ALLEGRO_MOUSE_CURSOR* appCursor;           // setMouseCursor; read by the splitter
extern int screenWidth, screenHeight;             // last size getScreenSize found
extern int screenSizeOverrideX, screenSizeOverrideY;  // setScreenSize; in force while X > 0

// Input (quib/dispatch.cpp, quib/focus.cpp).
extern std::vector<QUIBWidget*> focusOrderList;  // setFocusOrder; read by focusNext/Previous
extern float x_scale, y_scale;    // display pixels per toolkit pixel; setScale
extern float x_offset, y_offset;  // toolkit offset subtracted after scaling; setOffset
extern int mouseX, mouseY;        // pointer at the last mouse event routed, toolkit space; -1 before any

// Joystick repeat (quib/joystick.cpp). Seconds are al_get_time() values.
extern bool joyButtonDown;
extern int joyButtonDownNum, joyButtonDownCount;
extern double joyButtonDownTime;
extern bool joyAxisDown;
extern int joyAxisStick, joyAxisAxis, joyAxisDownCount;
extern double joyAxisDownTime;
extern int joyAxisDownXdir, joyAxisDownYdir;  // -1, 0 or 1; exactly one non-zero during a hold

// Drawing (quib/draw.cpp).
extern bool clipSet;  // true after setClip, false after clearClip and resize

// Changes whenever a layer is pushed or popped: a walk over the current
// layer's list stops when its layer is no longer the current one.
extern unsigned long layerGeneration;

// The current layer, or null before init.
inline QUIB* currentLayer() { return stack.empty() ? nullptr : stack[0]; }

// ---- Layer walks ---------------------------------------------------------------
// Handlers may add or remove widgets: the current layer's list is read again
// before every call, so a list that shrinks ends the walk early and one that
// grows is walked to its new end. A handler that pushes or pops a layer ends
// the walk: the event belonged to the layer that was current when it came
// (`generation`, the layerGeneration read when the event arrived).

template <class F>
void forEachWidget(unsigned long generation, F f) {
  for (size_t i = 0;; i++) {
    QUIB* layer = currentLayer();
    if (!layer || generation != layerGeneration || i >= layer->widgets.size()) return;
    if (QUIBWidget* w = layer->widgets[i]) f(w);
  }
}

template <class F>
void forEachTopLevel(unsigned long generation, F f) {
  forEachWidget(generation, [&](QUIBWidget* w) {
    if (!w->parent) f(w);
  });
}

// ---- Deferred deletion ---------------------------------------------------------
// While an event is routed, the tree drawn or laid out, a layer that is popped
// (by a handler) leaves every list at once but its widgets are deleted only
// when the outermost of these operations returns, so the walk in progress
// never touches freed memory. A Busy on the stack marks such an operation.
class Busy {
 public:
  Busy();
  ~Busy();
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};
// True when `w` was popped during the current operation and waits for deletion.
bool isDoomed(const QUIBWidget* w);
// Deletes `w` now, or once the outermost Busy ends.
void deleteWidget(QUIBWidget* w);
// Takes `w` out of every list, the focus, the saved focus and the links of the
// widgets of every layer. Called by the destructor and before a deferred delete.
void forgetWidget(QUIBWidget* w);
// Internal: deletes every layer (as init and shutdown do).
void deletestack();

}  // namespace quib
