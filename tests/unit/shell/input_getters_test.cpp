// The numeric input boxes' contents: editing keys, validation, Tab, and the
// OK and Cancel buttons (no display: a built-in font and a user event source).
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/general.h"
#include "quib/close_request.h"
#include "shell/input_getters.h"
#include "tests/support/test_host.h"

namespace {

// A zeroed event carrying only the type and key code the boxes read.
ALLEGRO_EVENT key(int keycode) {
  ALLEGRO_EVENT e = {};
  e.type = ALLEGRO_EVENT_KEY_DOWN;
  e.keyboard.keycode = keycode;
  return e;
}

TEST(InputGetter, EditingKeys) {
  struct Case {
    const char* name;
    std::string text;
    int cursor;
    std::vector<int> keys;
    std::string expected_text;
    int expected_cursor;
  };
  // A box holds at most three digits, inserts at the caret and moves it past the digit, and
  // ignores keys that are not digits.
  const Case cases[] = {
      {"a digit goes before the caret", "12", 1, {ALLEGRO_KEY_3}, "132", 2},
      {"a fourth digit is refused", "12", 1, {ALLEGRO_KEY_3, ALLEGRO_KEY_4}, "132", 2},
      {"keypad digits", "", 0, {ALLEGRO_KEY_PAD_7, ALLEGRO_KEY_PAD_0}, "70", 2},
      {"backspace at the start does nothing", "45", 0, {ALLEGRO_KEY_BACKSPACE}, "45", 0},
      {"backspace removes before the caret", "456", 2, {ALLEGRO_KEY_BACKSPACE}, "46", 1},
      {"delete at the end does nothing", "45", 2, {ALLEGRO_KEY_DELETE}, "45", 2},
      {"delete removes after the caret", "456", 1, {ALLEGRO_KEY_DELETE}, "46", 1},
      {"left stops at 0, right at the end", "45", 1,
       {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_RIGHT}, "45", 2},
      {"letters, minus and space are ignored", "1", 1,
       {ALLEGRO_KEY_A, ALLEGRO_KEY_MINUS, ALLEGRO_KEY_SPACE, ALLEGRO_KEY_PAD_MINUS}, "1", 1},
      {"emptied, then typed again", "16", 2,
       {ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_BACKSPACE, ALLEGRO_KEY_3, ALLEGRO_KEY_2}, "32", 2},
  };
  for (const Case& c : cases) {
    TileSizeGetter box;
    box.text = c.text;
    box.cursor = c.cursor;
    for (int k : c.keys) {
      ALLEGRO_EVENT e = key(k);
      box.handle_event(&e);
    }
    EXPECT_EQ(box.text, c.expected_text) << c.name;
    EXPECT_EQ(box.cursor, c.expected_cursor) << c.name;
  }
}

// A key-char event for the same key leaves the empty box unchanged.
TEST(InputGetter, OnlyKeyDownEventsEdit) {
  TileSizeGetter box;
  ALLEGRO_EVENT e = key(ALLEGRO_KEY_5);
  e.type = ALLEGRO_EVENT_KEY_CHAR;
  box.handle_event(&e);
  EXPECT_EQ(box.text, "");
}

TEST(InputGetter, RangeOfBothBoxes) {
  const std::string tiles = "Tiles must be between 1 and 256 pixels.";
  const std::string maps = "Maps must be between 1x1 and 256x256.";
  struct Case {
    std::string first, second;  // tile size: first only
    bool accepted;
  };
  // Both boxes accept 1 to 256 with leading zeros allowed: "016" is 16, while "000" is 0 and
  // refused, as is an empty field.
  const Case cases[] = {
      {"256", "1", true}, {"1", "256", true}, {"016", "20", true},
      {"257", "20", false}, {"0", "20", false}, {"000", "20", false}, {"", "20", false},
      {"20", "999", false}, {"20", "", false},
  };
  for (const Case& c : cases) {
    LevelSizeGetter level(nullptr);
    level.widthText = c.first;
    level.heightText = c.second;
    // validate returns an empty string on success and the message otherwise.
    EXPECT_EQ(level.validate(), c.accepted ? "" : maps) << c.first << " x " << c.second;
    // The rows with a height of 20 are the ones decided by the first field alone, so they are
    // reused for the single-field tile box.
    if (c.second == "20") {
      TileSizeGetter tile;
      tile.text = c.first;
      EXPECT_EQ(tile.validate(), c.accepted ? "" : tiles) << c.first;
    }
  }
}

TEST(InputGetter, LevelSizeFieldsAndTab) {
  General::areaSize = 20;
  LevelSizeGetter box(nullptr);
  // General::areaSize seeds both fields, and the caret starts at the end of the width.
  EXPECT_EQ(box.widthText, "20");
  EXPECT_EQ(box.heightText, "20");
  EXPECT_EQ(box.field, 0);
  EXPECT_EQ(box.cursor, 2);
  EXPECT_EQ(box.width, 240);
  box.cursor = 0;
  // Switching puts the caret at the end of the other field, wherever it was.
  box.switch_fields();
  EXPECT_EQ(box.field, 1);
  EXPECT_EQ(box.cursor, 2) << "the caret goes to the end of the height";
  ALLEGRO_EVENT e = key(ALLEGRO_KEY_BACKSPACE);
  // Only the active height field is edited.
  box.handle_event(&e);
  EXPECT_EQ(box.heightText, "2");
  EXPECT_EQ(box.widthText, "20");
  box.switch_fields();
  EXPECT_EQ(box.field, 0);
  EXPECT_EQ(box.cursor, 2);

  std::vector<std::pair<int, int>> applied;
  box.apply = [&](int w, int h) { applied.push_back({w, h}); };
  // set_values hands the parsed numbers of both fields to apply.
  box.set_values();
  EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{20, 2}}));
}

// OK and Cancel by their places on a box at (100, 50).
class Buttons : public ::testing::Test {
 protected:
  // A built-in font and a user event source stand in for the display, and quib posts its close
  // requests to that source, so they arrive in queue_.
  void SetUp() override {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_font_addon());
    font_ = al_create_builtin_font();
    ASSERT_NE(font_, nullptr);
    al_init_user_event_source(&source_);
    queue_ = al_create_event_queue();
    al_register_event_source(queue_, &source_);
    quib::setEventSource(&source_);
    // Clears what the test host recorded, such as message boxes shown.
    test_host::reset();
  }
  void TearDown() override {
    quib::setEventSource(nullptr);
    al_destroy_event_queue(queue_);
    al_destroy_user_event_source(&source_);
    al_destroy_font(font_);
  }
  // Widgets named by the close requests emitted so far.
  std::vector<void*> close_requests() {
    // Drains the queue, so each call sees only requests made since the last one.
    std::vector<void*> named;
    ALLEGRO_EVENT e;
    while (al_get_next_event(queue_, &e)) named.push_back(quib::closeRequestWidget(e));
    return named;
  }
  ALLEGRO_FONT* font_ = nullptr;
  ALLEGRO_EVENT_SOURCE source_;
  ALLEGRO_EVENT_QUEUE* queue_ = nullptr;
};

TEST_F(Buttons, OkAppliesOrExplainsAndCancelOnlyCloses) {
  const int lh = al_get_font_line_height(font_);
  // Button places for a box at x 100 and 240 wide, the same as the box below.
  const quib::InputButtons b(font_, 100, 240);
  // 50 + lh + 30 lies inside the button row; the "below" case uses 50 + 2 * lh + 42, which misses
  // it.
  const int row = 50 + lh + 30;  // inside the tile size box's button row
  struct Case {
    const char* name;
    std::string text;
    int x, y;
    std::vector<int> applied;
    size_t boxes;
    bool closes;
  };
  // OK with a valid size applies it and closes; with 257 it shows an "Invalid Input" box instead
  // of applying, and still closes; Cancel only closes.
  const Case cases[] = {
      {"OK with 32", "32", (int)b.ok_left() + 2, row, {32}, 0, true},
      {"OK with 257", "257", (int)b.ok_left() + 2, row, {}, 1, true},
      {"Cancel", "32", (int)b.cancel_left() + 2, row, {}, 0, true},
      {"beside the buttons", "32", 105, row, {}, 0, false},
      {"below the buttons", "32", (int)b.ok_left() + 2, 50 + 2 * lh + 42, {}, 0, false},
  };
  for (const Case& c : cases) {
    // Reset per row, so the count of message boxes belongs to that row alone.
    test_host::reset();
    TileSizeGetter box;
    box.x = 100;
    box.y = 50;
    box.width = 240;
    box.height = 2 * (lh + 44);
    box.textFont = font_;
    box.text = c.text;
    std::vector<int> applied;
    box.apply = [&](int n) { applied.push_back(n); };
    box.handle_mouse_down(c.x, c.y);
    EXPECT_EQ(applied, c.applied) << c.name;
    ASSERT_EQ(test_host::state().boxes.size(), c.boxes) << c.name;
    if (c.boxes) {
      EXPECT_EQ(test_host::state().boxes[0].title, "Invalid Input");
      EXPECT_EQ(test_host::state().boxes[0].heading, "Tiles must be between 1 and 256 pixels.");
    }
    // The close request names the box itself.
    EXPECT_EQ(close_requests(), c.closes ? std::vector<void*>{&box} : std::vector<void*>{}) << c.name;
  }
}

TEST_F(Buttons, ClickOnAFieldMakesItActive) {
  const int lh = al_get_font_line_height(font_);
  LevelSizeGetter box(font_);
  box.x = 100;
  box.y = 50;
  box.widthText = "7";
  box.heightText = "123";
  // A click in the height box makes it active with the caret at the end, 3 for "123"; the width
  // box then gets caret 1 for "7".
  box.handle_mouse_down(100 + 150, 50 + lh + 30);  // the height box
  EXPECT_EQ(box.field, 1);
  EXPECT_EQ(box.cursor, 3);
  box.handle_mouse_down(100 + 150, 50 + 20);  // the width box
  EXPECT_EQ(box.field, 0);
  EXPECT_EQ(box.cursor, 1);
  EXPECT_TRUE(close_requests().empty());
}

}  // namespace
