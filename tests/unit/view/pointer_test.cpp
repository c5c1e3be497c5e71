// The pointer globals from pointer events over and off the level pane.
#include <gtest/gtest.h>

#include "editor/general.h"
#include "editor/view/view_state.h"

namespace {

TEST(PointerGlobals, LevelPixelsOnThePaneAndMinusOneOffIt) {
  reset_general_settings();  // tile size 16
  struct Row {
    const char* what;
    int px, py, offset_x, offset_y;
    int mx, my, lx, ly;
  };
  // The pane: (100, 50), 300 x 200, scroll bars included.
  const Row rows[] = {
      {"top-left pixel", 100, 50, 0, 0, 0, 0, 0, 0},
      {"inside, scrolled", 150, 90, 200, 33, 250, 73, 15, 4},
      {"on the scroll bar", 399, 249, 0, 0, 299, 199, 18, 12},
      {"right of the pane", 400, 60, 0, 0, -1, -1, -1, -1},
      {"above the pane", 120, 49, 0, 0, -1, -1, -1, -1},
  };
  for (const Row& r : rows) {
    track_level_pointer(r.px, r.py, 100, 50, 300, 200, r.offset_x, r.offset_y);
    EXPECT_EQ(mouse_x, r.mx) << r.what;
    EXPECT_EQ(mouse_y, r.my) << r.what;
    EXPECT_EQ(levelX, r.lx) << r.what;
    EXPECT_EQ(levelY, r.ly) << r.what;
  }
  mouse_x = mouse_y = levelX = levelY = -1;
}

}  // namespace
