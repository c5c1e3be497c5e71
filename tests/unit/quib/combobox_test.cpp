// The combo box: opening centred on the chosen item, arrows, picking,
// closing, the double-press guard, and what it does to its splitter.
#include "quib/combobox.h"

#include "probe.h"
#include "quib/splitter.h"

using namespace quibtest;

static std::vector<int> picks;
static void record(int index) { picks.push_back(index); }

class ComboboxTest : public QuibTest {
 protected:
  void SetUp() override {
    QuibTest::SetUp();
    picks.clear();
    root = add(new Iv_Splitter(0));
    combo = new Iv_Combobox();
    below = new Probe("below", 0, 0, 0, 0);
    root->addToFirstPane(combo);
    root->addToSecondPane(below);
    root->setSplitSize(28, -1);
    combo->callback = record;
    quib::resize(nullptr);
  }
  // Presses at a point of the box, past the double-press guard.
  void click(int x, int y, int button = 1) {
    combo->nextClickTime = 0;
    press(x, y, button);
  }
  Iv_Splitter* root;
  Iv_Combobox* combo;
  Probe* below;
};

TEST_F(ComboboxTest, OpeningCentresTheChosenItemAndGrowsThePane) {
  struct Case {
    int items, selected, top;
  };
  for (Case c : {Case{12, 10, 5}, Case{12, 4, 1}, Case{12, 0, 0}, Case{3, 2, 0}, Case{0, 0, 0}, Case{12, -5, 0}}) {
    combo->setNumItems(c.items);
    combo->selected = c.selected;
    click(10, 10);
    ASSERT_TRUE(combo->open);
    EXPECT_EQ(combo->topItem, c.top) << c.items << " items, selected " << c.selected;
    const int rows = std::min(7, c.items) + 2;
    EXPECT_EQ(root->firstSize, rows * 28);
    EXPECT_EQ(combo->height, rows * 28);
    int x = 0, y = 0;
    quib::determineAbsolutePosition(below, &x, &y);
    EXPECT_EQ(y, rows * 28) << "the pane below moves down";
    quib::draw();
    combo->close_combo();
    EXPECT_EQ(root->firstSize, 28);
  }
}

TEST_F(ComboboxTest, ArrowsScrollItemsPickAndOutsideCloses) {
  combo->setNumItems(12);
  combo->selected = 10;
  click(10, 10);  // items 5..11 shown
  click(10, 5);   // up arrow
  EXPECT_EQ(combo->topItem, 4);
  EXPECT_TRUE(combo->open);
  click(10, 8 * 28 + 5);  // down arrow
  click(10, 8 * 28 + 5);  // already at the end
  EXPECT_EQ(combo->topItem, 5);
  click(800, 28 + 5);  // dx = width still counts as inside: first item row
  EXPECT_FALSE(combo->open);
  EXPECT_EQ(combo->selected, 5);
  EXPECT_EQ(picks, (std::vector<int>{5}));
  EXPECT_EQ(root->firstSize, 28);

  click(10, 10);
  const int below_list = 9 * 28;  // one pixel below the last row
  click(10, below_list);
  EXPECT_FALSE(combo->open);
  EXPECT_EQ(combo->selected, 5) << "a press outside closes without picking";
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(ComboboxTest, UpArrowAtTheTopAndTheRightButtonChangeNothing) {
  combo->setNumItems(3);
  click(10, 10);
  click(10, 5);
  EXPECT_TRUE(combo->open);
  EXPECT_EQ(combo->topItem, 0);
  click(10, 28 + 5, 2);
  EXPECT_TRUE(combo->open) << "the right button neither picks nor closes";
  combo->close_combo();
  click(10, 10, 3);
  EXPECT_FALSE(combo->open) << "nor opens";
}

TEST_F(ComboboxTest, ASecondPressWithinTheGuardIsIgnored) {
  combo->setNumItems(3);
  click(10, 10);
  ASSERT_TRUE(combo->open);
  press(10, 28 + 5);  // at once: ignored
  EXPECT_TRUE(combo->open);
  EXPECT_TRUE(picks.empty());
}

TEST_F(ComboboxTest, OpeningRaisesTheTopLevelWidget) {
  Probe* later = add(new Probe("later", 0, 500, 10, 10));
  combo->setNumItems(2);
  click(10, 10);
  EXPECT_EQ(layerList().front(), later) << "the tree moved above the later widget";
}

TEST_F(ComboboxTest, HoverFollowsThePointer) {
  combo->setNumItems(12);
  combo->selected = 10;
  motion(10, 10);
  EXPECT_EQ(combo->hover, -3);
  motion(10, 300);
  EXPECT_EQ(combo->hover, -4);
  click(10, 10);
  motion(10, 5);
  EXPECT_EQ(combo->hover, -1);
  motion(10, 8 * 28 + 1);
  EXPECT_EQ(combo->hover, -2);
  motion(10, 2 * 28 + 1);
  EXPECT_EQ(combo->hover, 6);
}

// In the window the box sits in splitters nested in splitters, so after the
// real motion it also hears of the same motion "elsewhere": the pointer on
// the box still lights it.
class ComboboxNestedTest : public QuibTest {};

TEST_F(ComboboxNestedTest, HoverLightsTheClosedBoxDeepInTheTree) {
  auto* outer = add(new Iv_Splitter(0));
  auto* middle = new Iv_Splitter(1);
  auto* inner = new Iv_Splitter(0);
  auto* combo = new Iv_Combobox();
  outer->addToFirstPane(middle);
  outer->setSplitSize(100, -1);
  middle->addToSecondPane(inner);
  middle->setSplitSize(50, -1);
  inner->addToFirstPane(combo);
  inner->setSplitSize(28, -1);
  combo->setNumItems(3);
  quib::resize(nullptr);
  motion(60, 10);
  EXPECT_EQ(combo->hover, -3);
  motion(60, 60);
  EXPECT_EQ(combo->hover, -4);
  motion(10, 10);
  EXPECT_EQ(combo->hover, -4) << "beside the box, in the middle splitter's first pane";
}

TEST_F(ComboboxTest, ItemsChangedWhileOpenAndSelectedOutOfRange) {
  combo->setNumItems(12);
  combo->selected = 11;
  click(10, 10);
  combo->setNumItems(2);  // topItem 5 is now beyond the list
  combo->selected = 40;
  quib::draw();
  motion(10, 28 + 3);
  click(10, 28 + 3);
  EXPECT_EQ(combo->selected, 0);
  combo->selected = -3;
  quib::draw();
  combo->items.clear();
  quib::draw();
}
