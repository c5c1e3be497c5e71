// Splitters divide a rectangle into two panes, above each other
// (orientation 0) or side by side (orientation 1). Each pane is a panel
// holding one content widget as its child. A pane's length along the split
// axis is fixed in pixels or a share of what is left; a `resizable` splitter
// has a 5-pixel black divider between the panes that the user drags (neither
// pane gets shorter than 32 pixels that way).
//
// The splitter's `child` is its second panel; the first is reached only
// through the splitter's own overrides, which lay out, draw and route input to
// both panes. Panes and contents are widgets of the layer: they are deleted
// with it, not by the splitter.
#pragma once

#include "quib/widget.h"

// What a panel asks its splitter for: its geometry.
class Iv_Splitter_Resizable : public quib::QUIBWidget {
 public:
  // Writes the pane's position relative to the splitter and its size.
  virtual void paneResize(quib::QUIBWidget* pane, float* x, float* y, float* w, float* h) = 0;
};

// One pane: places its content (child) at its own corner and clips it to itself.
class Iv_Splitter_Panel : public quib::QUIBWidget {
 public:
  Iv_Splitter_Resizable* splitter;  // owner; not owned

  explicit Iv_Splitter_Panel(Iv_Splitter_Resizable* owner) : splitter(owner) {}

  bool getAbsoluteChildPosition(quib::QUIBWidget* w, int* ax, int* ay) override;
  void draw(int x, int y) override;
  void postDraw(int x, int y) override;
  void resize() override;
  void translate(int dx, int dy) override;
  void mouseMove(int rx, int ry, int ax, int ay) override;
  void mouseScroll(int z, int w, int dz, int dw) override;
  void mouseDown(int rx, int ry, int ax, int ay, int button) override;
  void mouseUp(int rx, int ry, int ax, int ay, int button) override;
  ~Iv_Splitter_Panel() override = default;
};

class Iv_Splitter : public Iv_Splitter_Resizable {
 public:
  static constexpr int DIVIDER = 5;       // pixels between the panes of a resizable splitter
  static constexpr int MIN_DRAGGED = 32;  // shortest pane a divider drag leaves

  Iv_Splitter_Panel* firstPane;   // top or left
  Iv_Splitter_Panel* secondPane;  // bottom or right
  int orientation;                // 0: above each other, 1: side by side
  float firstSize = 0;            // length of the first pane along the split axis
  float secondSize = 0;
  bool resizable = false;         // set by the application: a draggable divider
  bool dragging = false;          // a divider drag is in progress
  int dragPos = 0;                // absolute pointer coordinate of the last accepted drag step
  int cursorShown = 1;            // 1 the application's cursor, 7 / 8 the system resize cursors
  bool firstFixed = false;        // firstSize is pixels, kept over layouts
  bool secondFixed = false;
  float ratio = 0.5f;             // share of the usable length of the first pane when neither is fixed

  // Creates both panels and adds them to the current layer under this splitter.
  explicit Iv_Splitter(int orientation);

  // Puts `w` in a pane (it becomes the panel's child).
  void addToFirstPane(quib::QUIBWidget* w);
  void addToSecondPane(quib::QUIBWidget* w);
  // Pane lengths in pixels; -1 = the rest of the usable length. A given size
  // becomes fixed (and stays fixed).
  void setSplitSize(int first, int second);

  bool getAbsoluteChildPosition(quib::QUIBWidget* w, int* ax, int* ay) override;
  void draw(int x, int y) override;
  void postDraw(int x, int y) override;
  void resize() override;
  void translate(int dx, int dy) override;
  void raise() override;
  void lower() override;
  void mouseMove(int rx, int ry, int ax, int ay) override;
  void mouseScroll(int z, int w, int dz, int dw) override;
  void mouseDown(int rx, int ry, int ax, int ay, int button) override;
  void mouseUp(int rx, int ry, int ax, int ay, int button) override;
  void remove() override;
  void chainKeyDown(int keycode) override;
  void chainKeyUp(int keycode) override;
  void chainDraw() override;
  ~Iv_Splitter() override = default;
  void paneResize(quib::QUIBWidget* pane, float* x, float* y, float* w, float* h) override;

 private:
  int axisLength() const;    // truncated size along the split axis
  int acrossLength() const;  // truncated size across it
  int divider() const { return resizable ? DIVIDER : 0; }
  // Pane-relative coordinates of a splitter-relative point; (-1, -1) for the
  // pane the point is not in (both while dragging or on the divider).
  void paneCoordinates(int rx, int ry, int* fx, int* fy, int* sx, int* sy) const;
  bool onDivider(int ax, int ay);
  void showCursor(int id);
};
