/*
 * Implements the contents of the tile size and map size boxes: parsing entries into bounded
 * integers, validating and applying them, hit-testing clicks on fields and buttons, and drawing.
 * validate and set_values each parse the text again, and submit_entry calls set_values only when
 * validate returned an empty message. OK, Cancel and Enter each end with a close request for the
 * box pushed to the toolkit.
 */
#include "shell/input_getters.h"

#include <allegro5/allegro_native_dialog.h>

#include <cstdio>
#include <cstdlib>

#include "editor/general.h"
#include "editor/host.h"
#include "quib/close_request.h"

bool input_value(const std::string& text, int& value) {
  if (text.empty()) return false;
  // strtol stops at the first non-digit, so "12x" gives 12, and text with no leading digits gives
  // 0, which INPUT_MIN rejects.
  value = (int)std::strtol(text.c_str(), nullptr, 10);
  // value is written even when out of range: "300" stores 300 and returns false.
  return value >= INPUT_MIN && value <= INPUT_MAX;
}

void submit_entry(quib::InputGetter& box) {
  const std::string message = box.validate();
  if (message.empty())
    box.set_values();
  else
    show_message_box("Invalid Input", message.c_str(), "", nullptr, MSGBOX_PLAIN);
  quib::pushEvent(0, &box);  // closes whether or not the entry was taken
}

namespace {

// With no font the line height is 0 and the layout uses only its fixed offsets.
int line_height(ALLEGRO_FONT* f) { return f ? al_get_font_line_height(f) : 0; }

// OK submits the entry; Cancel closes the box.
void press_buttons(quib::InputGetter& box, ALLEGRO_FONT* f, int px, int py, float top, float bottom) {
  int ax = 0, ay = 0;
  quib::determineAbsolutePosition(&box, &ax, &ay);
  // The buttons are placed from the box's absolute x and its width.
  const quib::InputButtons b(f, (float)ax, (float)(int)box.width);
  // Clicks outside the button row's band, or between the buttons, do nothing.
  if (py < ay + top || py >= ay + bottom) return;
  if (px >= b.ok_left() && px < b.ok_right()) {
    submit_entry(box);
  } else if (px >= b.cancel_left() && px < b.cancel_right()) {
    quib::pushEvent(0, &box);
  }
}

std::string range_message(const char* format_two, const char* format_four) {
  char message[96];
  // The four-value format wins when given: with 1 and 256 it reads "Maps must be between 1x1 and
  // 256x256."
  if (format_four)
    std::snprintf(message, sizeof message, format_four, INPUT_MIN, INPUT_MIN, INPUT_MAX, INPUT_MAX);
  else
    std::snprintf(message, sizeof message, format_two, INPUT_MIN, INPUT_MAX);
  return message;
}

}  // namespace

// ---- Tile size ---------------------------------------------------------------------

std::string TileSizeGetter::validate() {
  int value = 0;
  if (input_value(text, value)) return "";
  return range_message("Tiles must be between %d and %d pixels.", nullptr);
}

void TileSizeGetter::set_values() {
  int value = 0;
  if (input_value(text, value) && apply) apply(value);
}

void TileSizeGetter::handle_mouse_down(int x, int y) {
  const int lh = line_height(textFont);
  // The same button band draw uses: lh + 28 to 2 * lh + 42 below the top.
  press_buttons(*this, textFont, x, y, lh + 28, 2 * lh + 42);
}

void TileSizeGetter::draw(int x, int y) {
  if (!textFont) return;
  const int lh = line_height(textFont);
  al_draw_text(textFont, al_map_rgb(0, 0, 0), x + 15, y + 15, 0, "Tile Size:");
  // The single field is always drawn active.
  quib::draw_input_field(textFont, x, y + 15, text, true, cursor);
  quib::InputButtons(textFont, x, (int)width).draw(textFont, y + lh + 28, y + 2 * lh + 42);
}

// ---- Level size ---------------------------------------------------------------------

LevelSizeGetter::LevelSizeGetter(ALLEGRO_FONT* f) : textFont(f) {
  width = 240;
  // Example: a line height of 20 gives 158 px.
  height = 3 * line_height(f) + 98;
  drawFocus = true;
  widthText = heightText = std::to_string(General::areaSize);
  cursor = (int)widthText.size();
}

std::string LevelSizeGetter::validate() {
  int w = 0, h = 0;
  if (input_value(widthText, w) && input_value(heightText, h)) return "";
  return range_message(nullptr, "Maps must be between %dx%d and %dx%d.");
}

void LevelSizeGetter::set_values() {
  int w = 0, h = 0;
  if (input_value(widthText, w) && input_value(heightText, h) && apply) apply(w, h);
}

void LevelSizeGetter::switch_fields() {
  // Toggles between 0 and 1, and the caret moves to the end of the newly active text.
  field = 1 - field;
  cursor = text_len();
}

void LevelSizeGetter::handle_mouse_down(int x, int y) {
  const int lh = line_height(textFont);
  int ax = 0, ay = 0;
  quib::determineAbsolutePosition(this, &ax, &ay);
  // A click on an entry box makes it the active field, caret at its end.
  if (x >= ax + 123.5f && x < ax + 225.5f) {
    if (y >= ay + 13.5f && y < ay + lh + 15.5f) {
      field = 0;
      cursor = text_len();
      return;
    }
    if (y >= ay + lh + 23.5f && y < ay + 2 * lh + 25.5f) {
      field = 1;
      cursor = text_len();
      return;
    }
  }
  // Clicks anywhere else, labels included, go to the button test.
  press_buttons(*this, textFont, x, y, 2 * lh + 38, 3 * lh + 52);
}

void LevelSizeGetter::draw(int x, int y) {
  if (!textFont) return;
  const int lh = line_height(textFont);
  const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
  al_draw_text(textFont, black, x + 15, y + 15, 0, "Width:");
  al_draw_text(textFont, black, x + 15, y + lh + 25, 0, "Height:");
  // One caret is shared by both fields; only the active one is drawn with it.
  quib::draw_input_field(textFont, x, y + 15, widthText, field == 0, cursor);
  quib::draw_input_field(textFont, x, y + lh + 25, heightText, field == 1, cursor);
  quib::InputButtons(textFont, x, (int)width).draw(textFont, y + 2 * lh + 38, y + 3 * lh + 52);
}
