// Seeded random soak of the editing operations on a small level: tools,
// selection gestures, keys (with random modifiers), structure edits, layer
// changes, undo, redo, copy, cut and paste. After every step the level
// invariants hold; along the way, undo followed by redo gives back exactly
// the same state. A failure names its seed and step; IVREL_SOAK_SEED=n runs
// that seed alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "editor/level_state.h"
#include "tests/support/editing_fixture.h"
#include "tests/support/invariants.h"

namespace {

class EditingSoak : public EditingFixture {
 protected:
  void run(unsigned seed, int steps);

  std::mt19937 rng;
  int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  bool chance(int percent) { return pick(100) < percent; }
};

const int kKeys[] = {ALLEGRO_KEY_I,      ALLEGRO_KEY_A,     ALLEGRO_KEY_D,    ALLEGRO_KEY_S,
                     ALLEGRO_KEY_Z,      ALLEGRO_KEY_Y,     ALLEGRO_KEY_T,    ALLEGRO_KEY_UP,
                     ALLEGRO_KEY_DOWN,   ALLEGRO_KEY_R,     ALLEGRO_KEY_C,    ALLEGRO_KEY_X,
                     ALLEGRO_KEY_DELETE, ALLEGRO_KEY_F,     ALLEGRO_KEY_G,    ALLEGRO_KEY_K,
                     ALLEGRO_KEY_L,      ALLEGRO_KEY_M,     ALLEGRO_KEY_P,    ALLEGRO_KEY_Q,
                     ALLEGRO_KEY_V,      ALLEGRO_KEY_W,     ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT,
                     ALLEGRO_KEY_E};
const int kModifiers[] = {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_ALT};

void EditingSoak::run(unsigned seed, int steps) {
  rng.seed(seed);
  new_level(7, 6, 3);
  one_solids_layer = seed % 2 == 0;
  General::can_add_and_delete_layers = seed % 3 != 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 7; ++c)
      if (chance(60)) put(c, r, pick(3), pick(4));
  test_host::state().level_pane_view_w = 200;
  test_host::state().level_pane_view_h = 150;
  // Ctrl+S: every save chooser is cancelled (the queue stays empty).

  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", step " << step);
    for (int m : kModifiers) quib::setKeyDown(m, chance(20));
    const int col = pick(10) - 1, row = pick(9) - 1;  // also off and past the level
    switch (pick(16)) {
      case 0:
      case 1:
        editor->keyDown(kKeys[pick(sizeof kKeys / sizeof kKeys[0])]);
        break;
      case 2:
        editor->tool = pick(9);  // as the tool bar does, ids 0..8
        break;
      case 3:
      case 4:
        if (col < 0)
          editor->mouseDown(-1, -1, 0, 0, 1);
        else
          press(col, row, 1 + pick(3));
        break;
      case 5:
      case 6:
      case 7:
        if (col < 0)
          editor->mouseMove(-1, -1, 0, 0);
        else
          move(col, row);
        break;
      case 8:
        release();
        break;
      case 9:
        if (chance(30))
          select_tile(pick(66) - 1);  // also -1, the transparent 63 and past the sheet
        else
          select_block(pick(8), pick(8), pick(5) - 2 == 0 ? 1 : pick(5) - 2, 1 + pick(2));
        break;
      case 10:
        editor->doUndo();
        break;
      case 11:
        editor->doRedo();
        break;
      case 12:  // the layer list or an F key changes the current layer
        editor->current_layer = pick(editor->layers);
        editor->moved_cells.clear();
        editor->update_layer_combo();
        if (editor->tool == TOOL_LAYER_MOVER) editor->mover_to_layer = pick(editor->layers);
        break;
      case 13:
        editor->group_flags = chance(30) ? 0 : static_cast<uint32_t>(rng());
        break;
      case 14:  // scroll the view
        test_host::state().level_pane_offset_x = static_cast<float>(pick(3) * 48);
        test_host::state().level_pane_offset_y = static_cast<float>(pick(3) * 48);
        break;
      case 15:
        if (chance(50)) editor->layer_visible[pick(editor->layers)] = chance(50);
        break;
    }
    expect_invariants(*editor);
    if (!editor->dragging && !editor->undo_stack.empty() && chance(15)) {
      const State before = state();
      editor->doUndo();
      expect_invariants(*editor);
      editor->doRedo();
      EXPECT_TRUE(state() == before) << "undo then redo";
      expect_invariants(*editor);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

TEST_F(EditingSoak, RandomOperationsKeepTheInvariants) {
  if (const char* only = std::getenv("IVREL_SOAK_SEED")) {
    run(static_cast<unsigned>(std::strtoul(only, nullptr, 10)), 20000);
    return;
  }
  for (unsigned seed = 1; seed <= 6 && !HasFailure(); ++seed) run(seed, 2000);
}

}  // namespace
