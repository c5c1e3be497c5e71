/*
 * This code handles key editing of the active numeric entry, draws the white backdrop panel behind
 * an input box, and computes the layout shared by every box's OK and Cancel buttons and its
 * fields. Key handling changes only the string returned by get_current_string and the cursor,
 * while drawing and hit testing both read their positions from InputButtons.
 */
#include "quib/input_getter.h"

#include <allegro5/allegro_primitives.h>

namespace quib {

void InputGetter::handle_event(ALLEGRO_EVENT* e) {
  if (!e || e->type != ALLEGRO_EVENT_KEY_DOWN) return;
  const int k = e->keyboard.keycode;
  std::string& s = get_current_string();
  int digit = -1;
  if (k >= ALLEGRO_KEY_0 && k <= ALLEGRO_KEY_9) digit = k - ALLEGRO_KEY_0;
  if (k >= ALLEGRO_KEY_PAD_0 && k <= ALLEGRO_KEY_PAD_9) digit = k - ALLEGRO_KEY_PAD_0;
  // The cursor is clamped into 0..size before any use, so a cursor left over from a longer or
  // different string never indexes past the end.
  if (cursor < 0) cursor = 0;
  if (cursor > (int)s.size()) cursor = (int)s.size();
  if (digit >= 0) {
    // A full entry ignores further digits. With INPUT_MAX_DIGITS at 3, "123" stays "123" when 4 is
    // pressed.
    if ((int)s.size() >= INPUT_MAX_DIGITS) return;
    s.insert(s.begin() + cursor, (char)('0' + digit));
    cursor++;
  } else if (k == ALLEGRO_KEY_LEFT) {
    if (cursor > 0) cursor--;
  } else if (k == ALLEGRO_KEY_RIGHT) {
    if (cursor < (int)s.size()) cursor++;
  } else if (k == ALLEGRO_KEY_BACKSPACE) {
    // Backspace removes the character before the caret and moves the caret back. Delete removes
    // the character at the caret and leaves the caret where it is.
    if (!s.empty() && cursor > 0) {
      s.erase(s.begin() + cursor - 1);
      cursor--;
    }
  } else if (k == ALLEGRO_KEY_DELETE) {
    if (cursor < (int)s.size()) s.erase(s.begin() + cursor);
  }
}

// ---- InputGetterDummy ----------------------------------------------------------

bool InputGetterDummy::getAbsoluteChildPosition(QUIBWidget* w, int* ax, int* ay) {
  return placeChildAtOwnPosition(this, w, ax, ay);
}

void InputGetterDummy::translate(int dx, int dy) {
  x += dx;
  y += dy;
  if (child) child->translate(dx, dy);
}

void InputGetterDummy::resize() {
  if (child) child->resize();
}

void InputGetterDummy::draw(int x0, int y0) {
  // Width and height are truncated to whole pixels before the drawing is done in floats.
  const float x = x0, y = y0, w = (int)width, h = (int)height;
  al_draw_filled_rectangle(x + 5, y + 5, x + w + 5, y + h + 5, al_map_rgba(0, 0, 0, 100));
  al_draw_filled_rectangle(x, y, x + w, y + h, al_map_rgb(255, 255, 255));
  const ALLEGRO_COLOR light = al_map_rgba(255, 255, 255, 150), dark = al_map_rgba(0, 0, 0, 150);
  al_draw_line(x, y + 0.5f, x + w, y + 0.5f, light, 1);
  al_draw_line(x + 0.5f, y, x + 0.5f, y + h - 1, light, 1);
  al_draw_line(x + w - 0.5f, y + 1, x + w - 0.5f, y + h, dark, 1);
  al_draw_line(x, y + h - 0.5f, x + w, y + h - 0.5f, dark, 1);
}

// ---- Shared drawing ------------------------------------------------------------------

InputButtons::InputButtons(ALLEGRO_FONT* f, float x, float width) {
  ok_w = f ? al_get_text_width(f, "OK") : 0;
  cancel_w = f ? al_get_text_width(f, "Cancel") : 0;
  // a is half the width of both texts plus their 20-pixel gap. With OK at 20, Cancel at 50 and
  // centre at 200, a is 45, the OK box spans 148 to 182 and the Cancel box spans 188 to 252.
  a = (ok_w + cancel_w + 20) / 2;
  centre = x + width * 0.5f;
}

void InputButtons::draw(ALLEGRO_FONT* f, float top, float bottom) const {
  const ALLEGRO_COLOR blue = al_map_rgb(0, 0, 255), white = al_map_rgb(255, 255, 255);
  al_draw_filled_rectangle(ok_left(), top, ok_right(), bottom, blue);
  al_draw_filled_rectangle(cancel_left(), top, cancel_right(), bottom, blue);
  if (!f) return;
  al_draw_text(f, white, centre - a, top + 6, 0, "OK");
  al_draw_text(f, white, centre - a + ok_w + 20, top + 6, 0, "Cancel");
}

void draw_input_field(ALLEGRO_FONT* f, int x, int y, const std::string& text, bool active, int cursor) {
  if (!f) return;
  const int lh = al_get_font_line_height(f);
  const ALLEGRO_COLOR frame = active ? al_map_rgb(255, 0, 39) : al_map_rgb(0, 0, 0);
  // The box spans x+121.5 to x+227.5, and the text is right-aligned at x+225 inside it.
  al_draw_rectangle(x + 121.5f, y - 1.5f, x + 227.5f, y + lh + 0.5f, frame, 1);
  al_draw_text(f, al_map_rgb(0, 0, 0), x + 225, y, ALLEGRO_ALIGN_RIGHT, text.c_str());
  if (!active) return;
  // The text's left edge is x+225 minus its full width, and the caret goes after the first
  // `cursor` characters. With "123" 24 pixels wide and "12" 16 pixels wide, cursor 2 puts the
  // caret at x+217.
  const int before = al_get_text_width(f, text.substr(0, cursor).c_str());
  const int caret = (int)(x + 225 - al_get_text_width(f, text.c_str()) + before);
  al_draw_line(caret, y, caret, y + lh - 1, al_map_rgb(0, 0, 255), 2);
}

}  // namespace quib
