// The editor's key table: which row takes a key under which modifiers.
#include <gtest/gtest.h>

#include "editor/menu_ids.h"
#include "tests/support/editing_fixture.h"
#include "tests/support/invariants.h"

namespace {

using Keys = EditingFixture;

TEST_F(Keys, ToolKeysSelectTheirToolWhateverTheModifiers) {
  struct Case {
    int key;
    std::vector<int> modifiers;
    int tool;
  } cases[] = {
      {ALLEGRO_KEY_F, {ALLEGRO_KEY_LCTRL}, TOOL_FILL},
      {ALLEGRO_KEY_C, {ALLEGRO_KEY_ALT}, TOOL_CLEAR},
      {ALLEGRO_KEY_S, {ALLEGRO_KEY_LSHIFT}, TOOL_SOLIDS},
      {ALLEGRO_KEY_M, {}, TOOL_MACRO},
      {ALLEGRO_KEY_P, {}, TOOL_PENCIL},
      {ALLEGRO_KEY_Q, {}, TOOL_MARQUEE},
      {ALLEGRO_KEY_W, {ALLEGRO_KEY_ALT}, TOOL_MAGIC_WAND},
      {ALLEGRO_KEY_V, {}, TOOL_LAYER_MOVER},
      {ALLEGRO_KEY_K, {}, TOOL_CLONE},
  };
  // The pointer goes over cell (1, 1) first, because K only picks its tool while the pointer is
  // over the pane, as the check at the end of this test shows.
  move(1, 1);
  for (const auto& c : cases) {
    // Each case starts from -1. A key that does nothing then leaves -1, instead of the previous
    // case's tool, which could happen to equal the expected one.
    editor->tool = -1;
    for (int m : c.modifiers) hold(m);
    key(c.key);
    // The modifiers are released after each key so they cannot reach the next case's key.
    for (int m : c.modifiers) let_go(m);
    EXPECT_EQ(editor->tool, c.tool) << "key " << c.key;
  }
  editor->tool = TOOL_PENCIL;
  editor->mouseMove(-1, -1, 0, 0);
  key(ALLEGRO_KEY_K);
  EXPECT_EQ(editor->tool, TOOL_PENCIL) << "K needs the pointer over the pane";
}

TEST_F(Keys, RowAndColumnKeysActOnTheCellUnderThePointer) {
  new_level(4, 3, 2);
  // With the pointer on the last cell, Ctrl+Right and Ctrl+Down append. The level goes from 4 x 3
  // to 5 x 3, then to 5 x 4.
  move(3, 2);  // the last column and row
  key(ALLEGRO_KEY_RIGHT, {ALLEGRO_KEY_LCTRL});
  EXPECT_EQ(editor->width(), 5) << "appended";
  key(ALLEGRO_KEY_DOWN, {ALLEGRO_KEY_LCTRL});
  EXPECT_EQ(editor->height(), 4);
  put(0, 0, 0, 1);
  move(0, 0);
  // Trace: Ctrl+Up inserts a row (height 5) and Ctrl+Left inserts a column (width 6), so the tile
  // put at (0, 0) moves to (0, 1) and then to (1, 1). Alt+X and Alt+Y then delete one column and
  // one row, giving back 5 x 4.
  key(ALLEGRO_KEY_UP, {ALLEGRO_KEY_LCTRL});
  EXPECT_EQ(number_at(0, 1, 0), 1) << "a row inserted at the pointer";
  // Right Ctrl is expected to act as Ctrl, the same as the left key.
  key(ALLEGRO_KEY_LEFT, {ALLEGRO_KEY_RCTRL});
  EXPECT_EQ(number_at(1, 1, 0), 1);
  key(ALLEGRO_KEY_X, {ALLEGRO_KEY_ALT});
  key(ALLEGRO_KEY_Y, {ALLEGRO_KEY_ALT});
  EXPECT_EQ(editor->width(), 5);
  EXPECT_EQ(editor->height(), 4);
  EXPECT_INVARIANTS(*editor);

  editor->mouseMove(-1, -1, 0, 0);  // off the pane: nothing
  key(ALLEGRO_KEY_RIGHT, {ALLEGRO_KEY_LCTRL});
  key(ALLEGRO_KEY_Y, {ALLEGRO_KEY_ALT});
  EXPECT_EQ(editor->width(), 5);
  EXPECT_EQ(editor->height(), 4);
  // A pointer past the level's last cell is treated like one off the pane, so the insert does
  // nothing.
  move(9, 9);  // past the level: no cell either
  key(ALLEGRO_KEY_UP, {ALLEGRO_KEY_LCTRL});
  EXPECT_EQ(editor->height(), 4);
}

TEST_F(Keys, CtrlAltYRedoesAndAltYDeletesTheRow) {
  new_level(3, 3, 1);
  // The click places a tile with the starting pencil, so undo leaves -1 there. The undo is also
  // expected to close the layer combo exactly once.
  click(1, 1);
  key(ALLEGRO_KEY_Z, {ALLEGRO_KEY_LCTRL});
  EXPECT_EQ(number_at(1, 1, 0), -1);
  EXPECT_EQ(test_host::state().layer_combo_closes, 1);
  move(1, 1);
  // With Alt held as well, Ctrl+Y is redo, not row deletion, so the height stays 3 until Alt+Y
  // alone deletes the row under the pointer.
  key(ALLEGRO_KEY_Y, {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_ALT});
  EXPECT_EQ(number_at(1, 1, 0), 0) << "redone";
  EXPECT_EQ(editor->height(), 3);
  key(ALLEGRO_KEY_Y, {ALLEGRO_KEY_ALT});
  EXPECT_EQ(editor->height(), 2);
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Keys, LayerKeysFollowTheLevelType) {
  new_level(3, 3, 2);
  // Alt+Down adds a layer (2 becomes 3) and makes layer 1 current, and Alt+L deletes one. Once
  // can_add_and_delete_layers is false, neither Alt+Up nor Alt+L changes the count.
  key(ALLEGRO_KEY_DOWN, {ALLEGRO_KEY_ALT});
  EXPECT_EQ(editor->layers, 3);
  EXPECT_EQ(editor->current_layer, 1);
  key(ALLEGRO_KEY_L, {ALLEGRO_KEY_ALT});
  EXPECT_EQ(editor->layers, 2);
  General::can_add_and_delete_layers = false;
  key(ALLEGRO_KEY_UP, {ALLEGRO_KEY_ALT});
  key(ALLEGRO_KEY_L, {ALLEGRO_KEY_ALT});
  EXPECT_EQ(editor->layers, 2);
  // T hides the current layer. Ctrl+T is left to the shell, so it must not toggle the layer back.
  key(ALLEGRO_KEY_T);
  EXPECT_FALSE(editor->layer_visible[editor->current_layer]);
  key(ALLEGRO_KEY_T, {ALLEGRO_KEY_LCTRL});  // the shell's key
  EXPECT_FALSE(editor->layer_visible[editor->current_layer]);
  EXPECT_INVARIANTS(*editor);
}

TEST_F(Keys, CtrlSSavesAndRefreshesTheTitle) {
  // The empty queued path cancels the chooser. Even then the title is expected to be set once and
  // events flushed once.
  test_host::state().save_paths.push_back("");  // the chooser is cancelled
  key(ALLEGRO_KEY_S, {ALLEGRO_KEY_LCTRL});
  EXPECT_EQ(editor->tool, TOOL_PENCIL) << "Ctrl+S is not the Solids key";
  EXPECT_EQ(test_host::state().chooser_starts.size(), 1u);
  EXPECT_TRUE(test_host::state().boxes.empty()) << "a cancelled save shows nothing";
  EXPECT_EQ(test_host::state().titles_set, 1);
  EXPECT_EQ(test_host::state().event_flushes, 1);
}

}  // namespace
