// Iv_Scrollpane: a view onto content larger than itself, with two scroll bars.
//
// Geometry (display pixels; W, H the pane's size): the view is the
// (W - 20) x (H - 20) rectangle at the pane's top-left, the vertical bar the
// 20-pixel column at the right, the horizontal bar the 20-pixel row at the
// bottom; the 20 x 20 corner belongs to neither. scrollX / scrollY are
// fractions in [0, 1]; the offsets (content pixel at the view's top-left) are
// (content - view) * fraction, truncated, and 0 when the content fits.
//
// Mouse input reaches the pane from its panel (relative coordinates, -1 when
// the event happened elsewhere) and goes on to the content in content pixels.
// A press on a bar pages or starts a thumb drag; Space + press on the view
// pans; a press passed to the content arms edge scrolling until the release.
#pragma once

#include <allegro5/allegro.h>

#include "editor/view/canvas.h"

// Wheel direction: true = a notch away from the user scrolls toward the top.
extern bool reverse_scroll;

// Puts the pointer at display position (x, y) during edge scrolling. The
// default moves the real pointer on the toolkit's display (nothing without
// one); tests replace it to watch.
extern void (*warp_pointer)(int x, int y);

// Thumb geometry of one bar: `extent` the pane's width or height, `content`
// the content's size on that axis.
struct ThumbGeometry {
  int track;  // (int)(extent - 20)
  int thumb;  // thumb length in pixels; 0 = no thumb (content fits or no track)
  int free;   // (int)extent - thumb - 21: how far the thumb can travel
};
ThumbGeometry thumb_geometry(float extent, int content);

class Iv_Scrollpane : public quib::QUIBWidget {
 public:
  static constexpr int BAR = 20;  // bar thickness, display pixels

  // Makes `w` the content if it is also an Iv_Scrollable; anything else is ignored.
  void addScrollable(quib::QUIBWidget* w);
  // Scrolls by content pixels (positive: right and down), clamped to the ends.
  // An axis whose content equals the view is left alone.
  virtual void scrollBy(int x, int y);

  // Current offsets in content pixels (>= 0).
  int offsetX() const;
  int offsetY() const;

  bool getAbsoluteChildPosition(quib::QUIBWidget* w, int* x, int* y) override;
  void draw(int ax, int ay) override;
  void mouseMove(int x, int y, int ax, int ay) override;
  void mouseScroll(int z, int w, int dz, int dw) override;
  void mouseDown(int x, int y, int ax, int ay, int button) override;
  void mouseUp(int x, int y, int ax, int ay, int button) override;
  // The pane routes to its content itself, in content pixels: the toolkit's
  // broadcasts stop here instead of reaching the content untranslated.
  void mouseMoveAll(quib::QUIBWidget* receiver, int ax, int ay) override;
  void mouseDownAll(quib::QUIBWidget* receiver, int ax, int ay, int button) override;
  void mouseUpAll(quib::QUIBWidget* receiver, int ax, int ay, int button) override;
  quib::QUIBWidget* chainMouseMove(int rx, int ry, int ax, int ay, int z, int w, int dz,
                                   int dw) override;
  quib::QUIBWidget* chainMouseDown(int rx, int ry, int ax, int ay, int button) override;
  quib::QUIBWidget* chainMouseUp(int rx, int ry, int ax, int ay, int button) override;

  int contentWidth = 0;   // display pixels; set by the content's owner
  int contentHeight = 0;
  float scrollY = 0;      // 0 = top, 1 = bottom
  float scrollX = 0;      // 0 = left, 1 = right
  ALLEGRO_COLOR barColor = al_map_rgb_f(0.5f, 0.5f, 0.5f);
  ALLEGRO_COLOR thumbColor = al_map_rgb(204, 204, 204);
  bool draggingHBar = false;
  bool draggingVBar = false;
  int dragStart = 0;            // pointer x or y (display) when the thumb drag began
  float dragStartScroll = 0;    // scrollX or scrollY then
  bool contentPressed = false;  // a press went to the content and is not yet released
  int overX = 0, overY = 0;     // pointer distance beyond the view at the previous move
  bool panning = false;         // Space-drag of the content
  float panStartScrollX = 0, panStartScrollY = 0;
  int panStartX = 0, panStartY = 0;  // pointer (display) when panning began

 private:
  Iv_Scrollable* content() const;
  void edgeScroll(int ax, int ay);
  // The pointer at display (ax, ay) is on this pane, not on a window above it.
  bool pointerOnView(int ax, int ay);
};
