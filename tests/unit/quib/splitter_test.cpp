// Splitters: sizes, layout after a resize, the divider drag with its
// 32-pixel limit, the wheel, and pane-relative coordinates.
#include "quib/splitter.h"

#include <cmath>

#include "probe.h"

using namespace quibtest;
using Log = std::vector<std::string>;

// Each test builds through build, which sets the screen size before adding the splitter, so the
// next quib::resize lays it out to w x h; first and second point at the probes placed in its
// panes.
class SplitterTest : public QuibTest {
 protected:
  // A top-level splitter with a probe in each pane.
  Iv_Splitter* build(int orientation, int w, int h, bool resizable = false) {
    quib::setScreenSize(w, h);
    auto* s = add(new Iv_Splitter(orientation));
    s->resizable = resizable;
    first = new Probe("first", 0, 0, 0, 0);
    second = new Probe("second", 0, 0, 0, 0);
    s->addToFirstPane(first);
    s->addToSecondPane(second);
    return s;
  }
  // A wheel turn is sent as a motion event whose third argument is the z change dz.
  static void wheel(int x, int y, int dz) { motion(x, y, dz); }
  Probe* first = nullptr;
  Probe* second = nullptr;
};

TEST_F(SplitterTest, SharedSizesLeaveTheDividerBetween) {
  Iv_Splitter* s = build(0, 300, 200, true);
  quib::resize(nullptr);
  s->setSplitSize(-1, -1);
  quib::resize(nullptr);
  // The resizable splitter leaves 5 pixels for the divider, so each shared size is (200 - 5) / 2 =
  // 97.5.
  EXPECT_FLOAT_EQ(s->firstSize, 97.5f);
  EXPECT_FLOAT_EQ(s->secondSize, 97.5f);
  int x = 0, y = 0;
  quib::determineAbsolutePosition(s->secondPane, &x, &y);
  // The second pane starts at 97.5 + 5 = 102.5, and the absolute position truncates that to 102.
  EXPECT_EQ(y, 102);
  quib::determineAbsolutePosition(second, &x, &y);
  EXPECT_EQ(y, 102) << "content sits at its pane's corner";
  EXPECT_EQ(first->width, 300);
  // Orientation 0 stacks the panes, so the probe gets the full 300 across and 97.5 cut to 97 down.
  EXPECT_EQ(first->height, 97);
}

TEST_F(SplitterTest, AFixedFirstPaneKeepsItsSizeWhenTheWindowGrows) {
  Iv_Splitter* s = build(0, 600, 800);
  s->setSplitSize(51, -1);  // before the splitter has a size
  quib::resize(nullptr);
  // Not resizable here: the sizes 51 and 749 fill all 800 pixels with no divider space.
  EXPECT_EQ(s->firstSize, 51);
  EXPECT_EQ(s->secondSize, 749);
  quib::setScreenSize(600, 900);
  quib::resize(nullptr);
  EXPECT_EQ(s->firstSize, 51);
  EXPECT_EQ(s->secondSize, 849);
  s->setSplitSize(100, 50);
  quib::resize(nullptr);
  EXPECT_EQ(s->firstSize, 100);
  EXPECT_EQ(s->secondSize, 800) << "both given: the first stays, the second takes the rest";
}

TEST_F(SplitterTest, DividerDragStopsThirtyTwoPixelsFromEitherSide) {
  Iv_Splitter* s = build(1, 405, 300, true);
  quib::resize(nullptr);
  // Orientation 1 places the panes side by side: (405 - 5) / 2 = 200, so the divider spans x 200
  // to 205 and a press at 202 lands on it.
  ASSERT_FLOAT_EQ(s->firstSize, 200);
  press(202, 10);
  ASSERT_TRUE(s->dragging);
  // The size follows the pointer's offset from the press: 200 + (33 - 202) = 31 is below the
  // limit, so the move is refused and the size stays 200.
  motion(202 - 169, 10);  // first would be 31
  EXPECT_FLOAT_EQ(s->firstSize, 200);
  motion(202 - 168, 10);  // exactly 32
  EXPECT_FLOAT_EQ(s->firstSize, 32);
  EXPECT_FLOAT_EQ(s->secondSize, 368);
  EXPECT_FLOAT_EQ(s->ratio, 32.0f / 400);
  // First becomes 200 + (370 - 202) = 368, leaving 400 - 368 = 32 for the second.
  motion(202 - 168 + 336, 10);  // second exactly 32
  EXPECT_FLOAT_EQ(s->secondSize, 32);
  motion(202 - 168 + 337, 10);  // second would be 31
  EXPECT_FLOAT_EQ(s->secondSize, 32);
  release(500, 500);
  EXPECT_FALSE(s->dragging);
  quib::setScreenSize(805, 300);
  quib::resize(nullptr);
  // The stored ratio 368 / 400 is applied to the new 805 - 5 = 800 pixels, giving 736.
  EXPECT_FLOAT_EQ(s->firstSize, 368.0f / 400 * 800) << "a resize keeps the share";
}

TEST_F(SplitterTest, PressesReachPanesInTheirOwnCoordinates) {
  build(1, 405, 300, true);
  quib::resize(nullptr);
  press(250, 40);
  // The pane under the pointer gets the point relative to its corner, 250 - 205 = 45; the other
  // pane still gets the press, with -1, -1 as its local point.
  EXPECT_EQ(logged("second.down").front(), "second.down(45,40,250,40,1)");
  EXPECT_EQ(logged("first.down").front(), "first.down(-1,-1,250,40,1)");
  callLog().clear();
  press(20, 40);
  EXPECT_EQ(logged("first.down").front(), "first.down(20,40,20,40,1)");
  EXPECT_EQ(logged("second.down").front(), "second.down(-1,-1,20,40,1)");
}

TEST_F(SplitterTest, WheelGoesToThePaneUnderThePointerAndNotOverTheDivider) {
  // A top-level splitter holding an inner splitter in its second pane.
  Iv_Splitter* outer = add(new Iv_Splitter(0));
  Iv_Splitter* inner = new Iv_Splitter(1);
  outer->addToSecondPane(inner);
  inner->resizable = true;
  auto* left = new Probe("left", 0, 0, 0, 0);
  auto* right = new Probe("right", 0, 0, 0, 0);
  inner->addToFirstPane(left);
  inner->addToSecondPane(right);
  // On the fixture's 800 x 600 screen, a first size of 50 leaves the rest to the inner splitter,
  // whose panes share 800 - 5 = 795 pixels as 397.5 each.
  outer->setSplitSize(50, -1);
  quib::resize(nullptr);
  ASSERT_FLOAT_EQ(inner->firstSize, 397.5f);
  // The inner divider runs from 397.5 to 402.5, so 397 is left of it, 400 on it and 403 beyond it.
  wheel(397, 100, 1);
  EXPECT_EQ(logged("left.scroll"), (Log{"left.scroll(0,0,1,0)"}));
  callLog().clear();
  wheel(400, 100, 1);  // on the divider: the inner splitter is the receiver
  EXPECT_EQ(logged("left.scroll"), (Log{}));
  EXPECT_EQ(logged("right.scroll"), (Log{}));
  callLog().clear();
  wheel(403, 100, 1);
  EXPECT_EQ(logged("right.scroll"), (Log{"right.scroll(0,0,1,0)"}));
  callLog().clear();
  auto* top = new Probe("top", 0, 0, 0, 0);
  outer->addToFirstPane(top);
  quib::resize(nullptr);
  wheel(10, 10, 1);
  EXPECT_EQ(logged("top.scroll"), (Log{})) << "the top-level splitter receives it and passes it nowhere";
}

TEST_F(SplitterTest, ATopLevelSplitterTakesNoWheel) {
  Iv_Splitter* s = build(0, 300, 200, true);
  quib::resize(nullptr);
  // 97.5 + 2 = 99.5 is cut to 99 when passed as an int, inside the divider span 97.5 to 102.5.
  wheel(10, s->firstSize + 2, 1);  // on the divider: the splitter itself receives it
  EXPECT_EQ(logged("first.scroll"), (Log{}));
  EXPECT_EQ(logged("second.scroll"), (Log{}));
}

TEST_F(SplitterTest, TooSmallSplittersAndZeroSizesLayOutWithoutHarm) {
  // Screens of zero, negative and too small sizes for the requested 51 and 30 pixels; every layout
  // must keep probe sizes at zero or more.
  for (auto size : {std::pair{0, 0}, std::pair{-20, -5}, std::pair{40, 30}, std::pair{3, 3}}) {
    Iv_Splitter* s = build(0, size.first, size.second, true);
    s->setSplitSize(51, 30);
    quib::resize(nullptr);
    EXPECT_GE(first->height, 0);
    EXPECT_GE(second->height, 0);
    EXPECT_GE(first->width, 0);
    s->setSplitSize(-1, -1);
    quib::resize(nullptr);
    // Shared sizes on a splitter of zero or negative length must still leave the ratio a number.
    EXPECT_FALSE(std::isnan(s->ratio));
    quib::draw();
    press(5, 5);
    // A drag to a point far outside the screen in both directions.
    motion(-100000, 100000);
    release(5, 5);
    // Each size starts on a fresh quib state, so the splitter of the previous pass does not stay
    // in the tree.
    quib::shutdown();
    quib::init(nullptr);
  }
}

TEST_F(SplitterTest, KeysReachBothPanes) {
  build(0, 300, 200);
  key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_Q);
  EXPECT_EQ(logged("first.keyDown").size(), 1u);
  EXPECT_GE(logged("second.keyDown").size(), 1u);
}
