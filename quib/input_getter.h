// Modal numeric input boxes: the content base InputGetter and the backdrop
// InputGetterDummy. A box is a backdrop whose child holds a title bar and the
// content; the application routes key-downs and mouse presses to the content
// while the box is open (see the shell) and closes it on a close request.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>

#include "quib/widget.h"

namespace quib {

// Each entry holds at most this many digits.
constexpr int INPUT_MAX_DIGITS = 3;

class InputGetter : public QUIBWidget {
 public:
  int cursor = 0;  // characters before the caret in the active text

  // "" when the entry is acceptable, otherwise the message to show.
  virtual std::string validate() = 0;
  // Applies an accepted entry.
  virtual void set_values() = 0;
  // The active field's text, which the editing keys change.
  virtual std::string& get_current_string() = 0;
  // A press at absolute (x, y), wherever it is (OK, Cancel, the fields).
  virtual void handle_mouse_down(int x, int y) = 0;
  // Tab: moves to the other field, if any.
  virtual void switch_fields() = 0;
  virtual int text_len() = 0;

  // Editing keys of a key-down event: digits (main keyboard and keypad)
  // inserted before the caret up to INPUT_MAX_DIGITS, Left, Right,
  // Backspace, Delete. Every other key and event is ignored.
  void handle_event(ALLEGRO_EVENT* e);
};

// The panel behind a box: white with a drop shadow and light/dark edges. Its
// child (the box's splitter) covers it exactly; it keeps the place and size
// it was given.
class InputGetterDummy : public QUIBWidget {
 public:
  bool getAbsoluteChildPosition(QUIBWidget* w, int* ax, int* ay) override;
  void translate(int dx, int dy) override;
  void resize() override;
  void draw(int x, int y) override;
};

// Layout shared by the boxes' drawing and hit tests, from the font and the
// content's absolute left edge and width (Part of every box: OK and Cancel
// centred side by side).
struct InputButtons {
  int ok_w = 0, cancel_w = 0;  // text widths
  int a = 0;                   // half the width of both texts and their gap
  float centre = 0;            // x of the content's centre
  InputButtons(ALLEGRO_FONT* f, float x, float width);
  float ok_left() const { return centre - a - 7; }
  float ok_right() const { return centre - a + ok_w + 7; }
  float cancel_left() const { return centre - a + ok_w + 13; }
  float cancel_right() const { return centre - a + ok_w + 20 + cancel_w + 7; }
  // Draws both buttons with their tops at `top` (texts 6 pixels lower) and
  // their bottoms at `bottom`.
  void draw(ALLEGRO_FONT* f, float top, float bottom) const;
};

// The entry box, right-aligned text and caret of one field whose top is at y
// (content at x), drawn as every box draws its fields.
void draw_input_field(ALLEGRO_FONT* f, int x, int y, const std::string& text, bool active, int cursor);

}  // namespace quib
