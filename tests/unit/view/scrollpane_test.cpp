// The scroll pane driven with synthetic mouse calls, as its panel delivers
// them: offsets, thumbs, paging, thumb drag, wheel, panning, edge scrolling,
// and content smaller than, as large as and larger than the view.
#include "editor/view/scrollpane.h"

#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/general.h"
#include "quib/keystate.h"
#include "tests/support/golden.h"

namespace {

// Content that records what reaches it and draws a checkerboard of 10-pixel
// squares in content coordinates.
class Probe : public Iv_Canvas {
 public:
  Probe() : Iv_Canvas(draw_checkers) {}
  void mouseDown(int x, int y, int, int, int) override { log.push_back("down " + pos(x, y)); }
  void mouseMove(int x, int y, int, int) override { log.push_back("move " + pos(x, y)); }
  void mouseUp(int x, int y, int, int, int) override { log.push_back("up " + pos(x, y)); }
  static std::string pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  static void draw_checkers(int ox, int oy, int sx, int sy, int w, int h, int) {
    for (int cy = oy / 10 * 10; cy < oy + h; cy += 10)
      for (int cx = ox / 10 * 10; cx < ox + w; cx += 10)
        if ((cx / 10 + cy / 10) % 2)
          al_draw_filled_rectangle(sx + cx - ox, sy + cy - oy, sx + cx - ox + 10, sy + cy - oy + 10,
                                   al_map_rgb(200, 120, 0));
  }
  std::vector<std::string> log;
};

std::vector<std::pair<int, int>> warps;
void record_warp(int x, int y) { warps.push_back({x, y}); }

class ScrollpaneTest : public ::testing::Test {
 protected:
  // A 220 x 120 pane at (30, 40): a 200 x 100 view.
  void SetUp() override {
    reset_general_settings();
    ASSERT_TRUE(al_init_primitives_addon());
    General::scale = 1;
    quib::clearKeyState();
    warps.clear();
    warp_pointer = record_warp;
    pane.x = 30;
    pane.y = 40;
    pane.width = 220;
    pane.height = 120;
    pane.addScrollable(&probe);
    content(800, 400);
  }
  void TearDown() override {
    pane.child = nullptr;
    probe.parent = nullptr;
    quib::clearKeyState();
  }
  void content(int w, int h) {
    pane.contentWidth = w;
    pane.contentHeight = h;
  }
  // A press and release at pane-relative (x, y).
  void click(int x, int y) {
    pane.mouseDown(x, y, 30 + x, 40 + y, 1);
    pane.mouseUp(x, y, 30 + x, 40 + y, 1);
  }

  Iv_Scrollpane pane;
  Probe probe;
};

TEST_F(ScrollpaneTest, ThumbGeometry) {
  struct Row {
    float extent;
    int content, track, thumb, free;
  };
  const Row rows[] = {
      {220, 800, 200, 50, 149},   // content four times the view
      {220, 200, 200, 199, 0},    // exactly the view: one pixel short of the track
      {220, 100, 200, 0, 199},    // smaller: no thumb
      {120, 400, 100, 25, 74},
      {20, 400, 0, 0, -1},        // no track at all
      {0, 400, -20, 0, -21},      // a pane of no size during a resize
  };
  for (const Row& r : rows) {
    const ThumbGeometry g = thumb_geometry(r.extent, r.content);
    EXPECT_EQ(g.track, r.track) << r.extent << " " << r.content;
    EXPECT_EQ(g.thumb, r.thumb) << r.extent << " " << r.content;
    EXPECT_EQ(g.free, r.free) << r.extent << " " << r.content;
  }
}

TEST_F(ScrollpaneTest, OffsetsFollowTheFractionsAndInputIsTranslated) {
  pane.scrollX = 0.5f;
  pane.scrollY = 0.25f;
  EXPECT_EQ(pane.offsetX(), 300);  // (800 - 200) * 0.5
  EXPECT_EQ(pane.offsetY(), 75);   // (400 - 100) * 0.25
  pane.mouseDown(10, 20, 40, 60, 1);
  pane.mouseMove(15, 22, 45, 62);
  pane.mouseUp(15, 22, 45, 62, 1);
  pane.mouseMove(-1, -1, 500, 500);     // elsewhere: the content hears it is off
  pane.mouseUp(-1, -1, 500, 500, 1);    // elsewhere: passed on, still elsewhere
  pane.mouseDown(10, 20, 40, 60, 1);
  pane.mouseMove(-1, -1, 500, 500);     // during the content's own drag: not passed on
  EXPECT_EQ(probe.log, (std::vector<std::string>{"down 310,95", "move 315,97", "up 315,97",
                                                 "move -1,-1", "up -1,-1", "down 310,95"}));
  pane.mouseUp(15, 22, 45, 62, 1);
  content(100, 50);  // smaller than the view: offset 0 whatever the fraction
  EXPECT_EQ(pane.offsetX(), 0);
  EXPECT_EQ(pane.offsetY(), 0);
}

TEST_F(ScrollpaneTest, PagingStepsAViewLessOneCellAndComesBack) {
  General::tileSize = 16;
  // Vertical thumb: 25 long, free 74. A click below it pages down: a thumb's
  // length of track, then one 16-pixel cell back.
  pane.scrollY = 0.5f;
  const int s = (int)(74 * pane.scrollY);
  click(205, s + 25 + 1);
  EXPECT_FLOAT_EQ(pane.scrollY, 0.5f + 25.0f / 74 - 16.0f / 300);
  click(205, s - 1);  // now above the thumb: page up comes back
  EXPECT_NEAR(pane.scrollY, 0.5f, 1e-6);
  // Horizontal: right of the thumb (0..50) pages right.
  click(150, 110);
  EXPECT_FLOAT_EQ(pane.scrollX, 50.0f / 149 - 16.0f / 600);
  // The bottom-right square counts as the vertical bar below its thumb.
  pane.scrollY = 0;
  click(215, 115);
  EXPECT_GT(pane.scrollY, 0);
  // Bar presses never reach the content; their releases do.
  for (const std::string& call : probe.log) EXPECT_EQ(call.rfind("up ", 0), 0u) << call;
  // Paging down at the end still steps one cell back.
  for (int i = 0; i < 20; i++) click(205, 99);
  EXPECT_EQ(pane.offsetY(), 300 - 16);
}

TEST_F(ScrollpaneTest, ThumbDragFollowsThePointerInTrackUnits) {
  pane.mouseDown(210, 10, 240, 50, 1);  // on the vertical thumb (0..25)
  EXPECT_TRUE(pane.draggingVBar);
  pane.mouseMove(210, 40, 240, 80);
  EXPECT_FLOAT_EQ(pane.scrollY, 30.0f / 74);
  pane.mouseMove(-1, -1, 240, 500);  // beyond the pane: clamped, still dragging
  EXPECT_EQ(pane.scrollY, 1.0f);
  pane.mouseUp(-1, -1, 240, 500, 1);
  EXPECT_FALSE(pane.draggingVBar);
  EXPECT_TRUE(probe.log.empty());  // the release ends the drag, nothing passed on
  pane.mouseDown(20, 105, 50, 145, 1);  // horizontal thumb at 0..50
  pane.mouseMove(0, 0, 50 + 149, 145);
  EXPECT_EQ(pane.scrollX, 1.0f);
  pane.mouseUp(0, 0, 199, 145, 1);
}

TEST_F(ScrollpaneTest, WheelScrollsFortyPixelsPerNotchTowardTheTop) {
  pane.scrollY = 0.5f;  // offset 150
  pane.mouseScroll(0, 0, 1, 0);  // a notch away from the user
  EXPECT_EQ(pane.offsetY(), 110);
  pane.mouseScroll(0, 0, -2, 0);
  EXPECT_EQ(pane.offsetY(), 190);
  pane.mouseScroll(0, 0, 0, 4);  // sideways: 25 a notch
  EXPECT_EQ(pane.offsetX(), 100);
}

TEST_F(ScrollpaneTest, SpaceDragPansUntilTheButtonIsReleased) {
  quib::setKeyDown(ALLEGRO_KEY_SPACE, true);
  pane.mouseDown(100, 50, 130, 90, 1);
  EXPECT_TRUE(pane.panning);
  quib::setKeyDown(ALLEGRO_KEY_SPACE, false);  // letting Space go does not end it
  pane.mouseMove(80, 30, 110, 70);
  EXPECT_FLOAT_EQ(pane.scrollX, 20.0f / 149);
  EXPECT_FLOAT_EQ(pane.scrollY, 20.0f / 74);
  pane.mouseUp(80, 30, 110, 70, 1);
  EXPECT_FALSE(pane.panning);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"up " + Probe::pos(80 + pane.offsetX(), 30 + pane.offsetY())}));
}

TEST_F(ScrollpaneTest, EdgeScrollingScrollsByTheDistancePushedAndPutsThePointerBack) {
  pane.mouseDown(190, 50, 220, 90, 1);
  pane.mouseMove(-1, -1, 30 + 200 + 30, 90);  // 30 past the view's right edge
  EXPECT_EQ(pane.offsetX(), 30);
  ASSERT_EQ(warps.size(), 1u);
  EXPECT_EQ(warps[0], std::make_pair(230, 90));
  pane.mouseMove(150, 50, 180, 90);  // back inside: no scroll, no warp
  EXPECT_EQ(pane.offsetX(), 30);
  EXPECT_EQ(warps.size(), 1u);
  pane.mouseMove(-1, -1, 10, 30);  // beyond the left and top edges at once: sign change
  EXPECT_FLOAT_EQ(pane.scrollX, 10.0f / 600);  // 30 - 20 pixels
  EXPECT_EQ(pane.offsetY(), 0);
  pane.mouseUp(-1, -1, 10, 30, 1);
  pane.mouseMove(-1, -1, 400, 90);  // released: no more edge scrolling
  EXPECT_FLOAT_EQ(pane.scrollX, 10.0f / 600);
}

TEST_F(ScrollpaneTest, ContentThatFitsNeverMovesAndEqualSizeNeverDividesByZero) {
  for (auto [w, h] : {std::pair{100, 50}, {200, 100}}) {
    content(w, h);
    pane.scrollX = pane.scrollY = 0;
    click(205, 50);
    click(100, 110);
    pane.mouseScroll(0, 0, -3, 3);
    quib::setKeyDown(ALLEGRO_KEY_SPACE, true);
    pane.mouseDown(100, 50, 130, 90, 1);
    pane.mouseMove(10, 10, 40, 50);
    pane.mouseUp(10, 10, 40, 50, 1);
    quib::setKeyDown(ALLEGRO_KEY_SPACE, false);
    EXPECT_EQ(pane.offsetX(), 0) << w;
    EXPECT_EQ(pane.offsetY(), 0) << w;
    EXPECT_TRUE(pane.scrollX >= 0 && pane.scrollX <= 1) << w;
    EXPECT_TRUE(pane.scrollY >= 0 && pane.scrollY <= 1) << w;
  }
}

TEST_F(ScrollpaneTest, PanesOfNoSizeTakeInputAndDrawWithoutHarm) {
  pane.width = pane.height = 0;
  click(0, 0);
  pane.mouseScroll(0, 0, 1, 1);
  pane.mouseDown(-1, -1, 0, 0, 1);
  pane.scrollBy(1000, 1000);
  EXPECT_TRUE(pane.scrollX >= 0 && pane.scrollX <= 1);
  ALLEGRO_BITMAP* b = al_create_bitmap(40, 40);
  al_set_target_bitmap(b);
  pane.draw(0, 0);
  al_destroy_bitmap(b);
}

TEST_F(ScrollpaneTest, DrawsBarsThumbsAndTheClippedContent) {
  ASSERT_TRUE(al_init_primitives_addon());
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP* b = al_create_bitmap(260, 180);
  al_set_target_bitmap(b);
  al_clear_to_color(al_map_rgb(255, 255, 255));
  pane.scrollX = 0.3f;
  pane.scrollY = 0.6f;
  pane.draw(30, 40);
  golden::expect_matches(b, "view/scrollpane");
  al_set_target_bitmap(nullptr);
  al_destroy_bitmap(b);
}

}  // namespace
