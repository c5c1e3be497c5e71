// The two numeric input boxes' contents: the tile size and the new map's
// width and height. Entries are runs of 0 to 3 digits; accepted values are
// INPUT_MIN to INPUT_MAX. Both close through a close request for themselves
// (quib::pushEvent) after OK or Cancel.
#pragma once

#include <allegro5/allegro_font.h>

#include <functional>
#include <string>

#include "quib/input_getter.h"

constexpr int INPUT_MIN = 1, INPUT_MAX = 256;

// "" when `text` holds a value from INPUT_MIN to INPUT_MAX; its value in `value`.
bool input_value(const std::string& text, int& value);

// OK and Enter: applies an accepted entry or shows "Invalid Input" with the
// reason, then closes the box either way (a close request for `box`).
void submit_entry(quib::InputGetter& box);

class TileSizeGetter : public quib::InputGetter {
 public:
  std::string text;                 // the entered tile size
  ALLEGRO_FONT* textFont = nullptr;
  // Called by set_values with the accepted size (the shell's Set Tile Size).
  std::function<void(int)> apply;

  std::string validate() override;
  void set_values() override;
  std::string& get_current_string() override { return text; }
  void handle_mouse_down(int x, int y) override;
  void switch_fields() override {}
  int text_len() override { return (int)text.size(); }
  void draw(int x, int y) override;
};

class LevelSizeGetter : public quib::InputGetter {
 public:
  std::string widthText, heightText;
  int field = 0;                    // 0: the width field is active, 1: the height field
  ALLEGRO_FONT* textFont = nullptr;
  // Called by set_values with the accepted width and height (new_map_real).
  std::function<void(int, int)> apply;

  // 240 wide, 3 line heights + 98 high; both fields General::areaSize, the
  // caret at the end of the width.
  explicit LevelSizeGetter(ALLEGRO_FONT* f);
  std::string validate() override;
  void set_values() override;
  std::string& get_current_string() override { return field == 0 ? widthText : heightText; }
  void handle_mouse_down(int x, int y) override;
  void switch_fields() override;
  int text_len() override { return (int)get_current_string().size(); }
  void draw(int x, int y) override;
};
