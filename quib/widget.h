// The widget base class, the widget tree and the stack of widget layers.
//
// Index:
//   QUIBWidget     - the polymorphic base of every widget; its virtual
//                    operations in slot order, each with its default
//   QUIB           - one layer of the widget stack
//   registration   - addWidget, the new-widget parent, pre/post-draw lists
//   layers         - init, push, pop, shutdown, hide
//   geometry       - absolute positions, hit tests, the screen size
//
// Coordinates: every geometric computation truncates the float members toward
// zero first (a width of 99.9 behaves as 99). (rx, ry) are relative to the
// widget's absolute position, (ax, ay) absolute toolkit coordinates; a widget
// told about a press, release or movement elsewhere gets rx = ry = -1.
//
// Ownership: a widget is created with plain `new` and registered with
// addWidget; from then on the layer it was added to owns it and deletes it on
// pop / shutdown. remove() only unregisters. A widget that is deleted (by its
// layer or by the application) leaves every list of the toolkit, the focus,
// the saved focus of pushed layers and the parent/child links of the others,
// so nothing is ever reached through a dangling pointer.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <vector>

namespace quib {

class QUIBWidget {
 public:
  float x = 0;       // left edge (display coordinates for a top-level widget)
  float y = 0;       // top edge
  float width = 0;   // pixels
  float height = 0;  // pixels
  QUIBWidget* parent = nullptr;  // the widget this one was added under; null = top-level
  QUIBWidget* child = nullptr;   // the single child; null = none
  bool drawFocus = true;         // draw the pulsing focus rectangle while focussed

  QUIBWidget() = default;
  QUIBWidget(const QUIBWidget&) = delete;
  QUIBWidget& operator=(const QUIBWidget&) = delete;

  // ---- Geometry and drawing ------------------------------------------------
  virtual void setX(float v);
  virtual void setY(float v);
  virtual void setWidth(int w);
  virtual void setHeight(int h);
  // Containers return true and write the absolute position of `w` when they
  // place it; the base is no container.
  virtual bool getAbsoluteChildPosition(QUIBWidget* w, int* ax, int* ay);
  // Draws the widget itself (not its child) with its top-left at absolute (x, y).
  virtual void draw(int x, int y);
  virtual void preDraw(int x, int y);
  virtual void postDraw(int x, int y);
  // Non-null: a widget that wants the application's attention. Base: the child's.
  virtual QUIBWidget* update();
  // Base: fill the parent (or the screen when top-level), keep x and y, then
  // resize the child.
  virtual void resize();
  // Base: forwards to the child; the widget itself does not move.
  virtual void translate(int dx, int dy);
  // Move to the end / the front of the current layer's list, with the chain below.
  virtual void raise();
  virtual void lower();

  // ---- Input handlers (defaults do nothing) ---------------------------------
  virtual void mouseMove(int rx, int ry, int ax, int ay);
  // Wheel positions and deltas of a mouse-axes event.
  virtual void mouseScroll(int z, int w, int dz, int dw);
  virtual void mouseDown(int rx, int ry, int ax, int ay, int button);
  virtual void mouseUp(int rx, int ry, int ax, int ay, int button);
  virtual void keyDown(int keycode);
  virtual void keyUp(int keycode);
  // True when the character was consumed.
  virtual bool keyChar(int keycode, int unichar);
  virtual void joyButtonDown(int button);
  virtual void joyButtonDownRepeat(int button);
  virtual void joyButtonUp(int button);
  virtual void joyAxis(int stick, int axis, float value);
  // True when consumed.
  virtual bool joyAxisRepeat(int stick, int axis, float value);

  // ---- Routing (quib/dispatch.cpp); containers override to reach panes ------
  // Broadcast along the chain: every widget but `receiver` gets the (-1, -1) call.
  virtual void mouseMoveAll(QUIBWidget* receiver, int ax, int ay);
  virtual void mouseDownAll(QUIBWidget* receiver, int ax, int ay, int button);
  virtual void mouseUpAll(QUIBWidget* receiver, int ax, int ay, int button);
  // Unregisters the widget and its chain from the current layer, the pre- and
  // post-draw lists and the focus. Does not delete; links stay as they are.
  virtual void remove();
  virtual bool acceptsFocus();
  // Deepest widget of the chain containing (ax, ay) gets the event; returns it
  // or null.
  virtual QUIBWidget* chainMouseMove(int rx, int ry, int ax, int ay, int z, int w, int dz, int dw);
  virtual QUIBWidget* chainMouseDown(int rx, int ry, int ax, int ay, int button);
  virtual QUIBWidget* chainMouseUp(int rx, int ry, int ax, int ay, int button);
  // Own handler, then the child's chain: every widget on the chain is called.
  virtual void chainKeyDown(int keycode);
  virtual void chainKeyUp(int keycode);
  // Own handler; stops at the first widget that consumes.
  virtual bool chainKeyChar(int keycode, int unichar);
  virtual void chainJoyButtonDown(int button);
  virtual void chainJoyButtonDownRepeat(int button);
  virtual void chainJoyButtonUp(int button);
  virtual void chainJoyAxis(int stick, int axis, float value);
  virtual bool chainJoyAxisRepeat(int stick, int axis, float value);
  // Draws the widget at its absolute position, then the child's chain.
  virtual void chainDraw();
  virtual void losingFocus();
  virtual void gainingFocus();
  // Containers append those inner widgets that accept the focus and overlap
  // the rectangle (x1, y1)-(x2, y2), leaving out `exclude`.
  virtual void addCollidingChildrenToVector(std::vector<QUIBWidget*>& out, QUIBWidget* exclude, int x1,
                                            int y1, int x2, int y2);
  // Unlinks the widget from everything the toolkit holds (see the top of this file).
  virtual ~QUIBWidget();
};

// One layer of the widget stack.
struct QUIB {
  std::vector<QUIBWidget*> widgets;  // every widget added while this layer was current, in order
  bool hidden = false;               // skipped when drawing
};

// ---- Registration ------------------------------------------------------------
void setNewWidgetParent(QUIBWidget* p);
QUIBWidget* getNewWidgetParent();
// Gives `w` the new-widget parent (unless it has a parent already), makes it
// that parent's child, and appends it to the current layer. Ignored before init.
void addWidget(QUIBWidget* w);
// Topmost ancestor reached through parent links; null for a top-level widget.
QUIBWidget* getTopLevelParent(QUIBWidget* w);
// True when `w` lies on the child chain below `a` (not counting `a`).
bool isDeepChild(QUIBWidget* w, QUIBWidget* a);
// The widgets of the current layer on `w`'s child chain, in the layer's order.
std::vector<QUIBWidget*> findChildren(QUIBWidget* w);
// Widgets whose preDraw / postDraw run before / after the tree is drawn. The
// same widget added twice is called twice.
void addPreDrawWidget(QUIBWidget* w);
void addPostDrawWidget(QUIBWidget* w);

// ---- Layers ------------------------------------------------------------------
// Once, after the display exists (null for a display-free toolkit, as in the
// tests). Deletes any earlier stack and leaves one empty layer.
void init(ALLEGRO_DISPLAY* d);
// A new empty current layer; saves and clears the focus.
void push();
// Deletes the current layer and its widgets, restores the focus saved by its
// push. False when there is no layer.
bool pop();
// Deletes every layer and widget; the pre- and post-draw lists are emptied.
void shutdown();
void hide();
void unhide();
ALLEGRO_DISPLAY* getDisplay();
void setFont(ALLEGRO_FONT* f);
ALLEGRO_FONT* getFont();
// The application's own mouse cursor, shown again when the pointer leaves a
// splitter's divider. Null = the system's default arrow.
void setMouseCursor(ALLEGRO_MOUSE_CURSOR* c);
ALLEGRO_MOUSE_CURSOR* getMouseCursor();

// ---- Geometry ----------------------------------------------------------------
// Absolute position of `w`: where its container places it, else its own x, y
// truncated toward zero.
void determineAbsolutePosition(QUIBWidget* w, int* x, int* y);
// getAbsoluteChildPosition of a container that places its single child at its
// own absolute position (a pane, a frame, a backdrop): true with that position
// for the child; any other widget is asked of the child (false without one).
bool placeChildAtOwnPosition(QUIBWidget* container, QUIBWidget* w, int* ax, int* ay);
// left <= x < left + width and top <= y < top + height, truncated sizes.
bool pointOnWidget(QUIBWidget* w, int x, int y);
// The override when set, else the current display's back buffer, else (-1, -1).
// Either pointer may be null.
void getScreenSize(int* w, int* h);
// Forces the screen size; a width of 0 or less switches the override off.
void setScreenSize(int w, int h);

}  // namespace quib
