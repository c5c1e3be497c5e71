// Iv_Toolbar: the row of thirteen square buttons above the level view.
//
// Button b covers columns 50 * b .. 50 * b + 49 of the bar: the nine tools,
// macro recording, the current layer's visibility and solid-mark toggles,
// and the screenshot. A click on a tool button is the tool's key pressed on
// the level editor; lit buttons show the active tool and the toggles that
// are on; resting the pointer on a button for a second shows its caption,
// painted after the whole widget tree (post-draw).
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "quib/widget.h"

class Iv_Toolbar : public quib::QUIBWidget {
 public:
  static constexpr int BUTTONS = 13;
  static constexpr int BUTTON_PITCH = 50;  // pixels from one button to the next
  static constexpr int ROW_HEIGHT = 51;    // the tool bar row; its lower edge is a black line

  // `icons`: the thirteen icons in button order (see toolbar_buttons()),
  // not owned, any of them may be null. `captionFont` returns the caption
  // font at the time of drawing (the shell's help_font), may return null.
  Iv_Toolbar(ALLEGRO_BITMAP* const icons[BUTTONS], ALLEGRO_FONT* (*captionFont)());

  void draw(int x, int y) override;
  void postDraw(int x, int y) override;
  void mouseMove(int x, int y, int ax, int ay) override;
  void mouseDown(int x, int y, int ax, int ay, int button) override;
  void mouseUp(int x, int y, int ax, int ay, int button) override;

  // What the screenshot button does (the shell's screenshot command); null = nothing.
  void (*onScreenshot)() = nullptr;

  int hoverButton = -1;   // button under the pointer, -1 = none
  double hoverTime = 0;   // view_clock() at the last pointer move over a button
  int hoverY = 0;         // display y of the pointer at that move

 private:
  ALLEGRO_BITMAP* icons_[BUTTONS];
  ALLEGRO_FONT* (*captionFont_)();
};

// One button: its caption and the key it stands for (0 = none).
struct ToolbarButton {
  const char* caption;
  int key;
};
// The thirteen buttons in order.
const ToolbarButton* toolbar_buttons();
