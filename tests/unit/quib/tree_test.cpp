// The widget tree: registration, chains, raise and lower, remove, geometry.
#include "probe.h"

using namespace quibtest;
using quib::QUIBWidget;

using TreeTest = QuibTest;

TEST_F(TreeTest, AddWidgetLinksParentAndChildAndKeepsAGivenParent) {
  Probe* p = add(new Probe("p", 0, 0, 10, 10));
  Probe* a = add(new Probe("a", 0, 0, 1, 1), p);
  Probe* b = add(new Probe("b", 0, 0, 1, 1), p);
  EXPECT_EQ(a->parent, p);
  EXPECT_EQ(b->parent, p);
  EXPECT_EQ(p->child, b) << "the later widget replaces the earlier child";

  Probe* other = add(new Probe("other", 0, 0, 1, 1));
  Probe* c = new Probe("c", 0, 0, 1, 1);
  c->parent = other;
  // c already has a parent, so add keeps it, yet p's child link still moves to c.
  add(c, p);
  EXPECT_EQ(c->parent, other) << "a parent set beforehand stays";
  EXPECT_EQ(p->child, c);
  // The layer list holds widgets in the order they were added, whatever their parents.
  EXPECT_EQ(layerList(), (std::vector<QUIBWidget*>{p, a, b, other, c}));
}

TEST_F(TreeTest, TopLevelParentAndDeepChild) {
  Probe* a = add(new Probe("a", 0, 0, 1, 1));
  Probe* b = add(new Probe("b", 0, 0, 1, 1), a);
  Probe* c = add(new Probe("c", 0, 0, 1, 1), b);
  // A top-level widget has no top-level parent; for c the chain c, b, a ends at a.
  EXPECT_EQ(quib::getTopLevelParent(a), nullptr);
  EXPECT_EQ(quib::getTopLevelParent(c), a);
  EXPECT_TRUE(quib::isDeepChild(c, a));
  // isDeepChild is not reflexive and only looks downward from its second argument.
  EXPECT_FALSE(quib::isDeepChild(a, a));
  EXPECT_FALSE(quib::isDeepChild(a, c));
  // findChildren walks the whole subtree, grandchildren included, giving b then c.
  EXPECT_EQ(quib::findChildren(a), (std::vector<QUIBWidget*>{b, c}));
}

TEST_F(TreeTest, RaiseAndLowerMoveTheWholeChain) {
  Probe* a = add(new Probe("a", 0, 0, 1, 1));
  Probe* b = add(new Probe("b", 0, 0, 1, 1), a);
  Probe* c = add(new Probe("c", 0, 0, 1, 1), b);
  Probe* d = add(new Probe("d", 0, 0, 1, 1));
  a->raise();
  // Raising a moves it and its chain b, c above d, keeping their order.
  EXPECT_EQ(layerList(), (std::vector<QUIBWidget*>{d, a, b, c}));
  a->lower();
  // Lowering puts the chain below d, but the order comes out reversed: c, b, a.
  EXPECT_EQ(layerList(), (std::vector<QUIBWidget*>{c, b, a, d}));
}

TEST_F(TreeTest, RemoveTakesTheChainOutOfEveryListAndTheFocus) {
  Probe* a = new Probe("a", 0, 0, 1, 1);  // never added: not in the layer
  add(a);
  // Clearing the top layer leaves a out of the layer list, so remove must also cope with a chain
  // head that is not in it.
  quib::stack[0]->widgets.clear();
  Probe* b = add(new Probe("b", 0, 0, 1, 1), a);
  Probe* keep = add(new Probe("keep", 0, 0, 1, 1));
  b->focusable = true;
  quib::setFocus(b);
  quib::addPreDrawWidget(b);
  quib::addPostDrawWidget(b);
  a->remove();
  EXPECT_EQ(layerList(), (std::vector<QUIBWidget*>{keep}));
  EXPECT_TRUE(quib::preDrawWidgets.empty());
  EXPECT_TRUE(quib::postDrawWidgets.empty());
  EXPECT_EQ(quib::getFocussedWidget(), nullptr);
  EXPECT_EQ(a->child, b) << "links stay";
  // remove unlinks but frees nothing, so the test deletes both.
  delete a;
  delete b;
}

TEST_F(TreeTest, AbsolutePositionComesFromTheContainer) {
  Box* outer = add(new Box("outer", 100, 50, 300, 300, 10, 20));
  Box* inner = add(new Box("inner", 999, 999, 200, 200, 5, 5), outer);
  Probe* leaf = add(new Probe("leaf", 777, 777, 50, 50), inner);
  int x = 0, y = 0;
  // The leaf's own 777 and the inner box's 999 are ignored: x = 100 + 10 + 5 = 115 and y = 50 + 20
  // + 5 = 75, from the outer box's place and the last two Box arguments of each container.
  quib::determineAbsolutePosition(leaf, &x, &y);
  EXPECT_EQ(x, 115);
  EXPECT_EQ(y, 75);
  Probe* loose = add(new Probe("loose", -0.5f, 3.9f, 5, 5));
  quib::determineAbsolutePosition(loose, &x, &y);
  // Fractional places are truncated toward zero: -0.5 gives 0, 3.9 gives 3.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 3);
  EXPECT_TRUE(quib::pointOnWidget(leaf, 115, 75));
  // The 50 x 50 leaf covers 115 to 164 across and 75 to 124 down.
  EXPECT_FALSE(quib::pointOnWidget(leaf, 165, 75)) << "right edge excluded";
  EXPECT_FALSE(quib::pointOnWidget(leaf, 115, 125)) << "bottom edge excluded";
}

TEST_F(TreeTest, ScreenSizeOverrideAndNoDisplay) {
  int w = 0, h = 0;
  quib::getScreenSize(&w, &h);
  // The fixture's screen is 800 wide; after 0 x 0, getScreenSize reports -1 for both, and null
  // out-pointers are accepted.
  EXPECT_EQ(w, 800);
  quib::setScreenSize(0, 0);
  quib::getScreenSize(&w, &h);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);
  quib::getScreenSize(nullptr, nullptr);
}

TEST_F(TreeTest, BaseResizeFillsParentOrScreen) {
  Probe* top = add(new Probe("top", 7, 9, 0, 0));
  Probe* kid = add(new Probe("kid", 0, 0, 0, 0), top);
  quib::resize(nullptr);
  EXPECT_EQ(top->width, 800);
  EXPECT_EQ(top->height, 600);
  EXPECT_EQ(top->x, 7) << "position is kept";
  // A child fills its parent rather than the screen.
  EXPECT_EQ(kid->width, 800);
  top->width = 99.9f;
  kid->resize();
  // The parent's 99.9 is cut to 99.
  EXPECT_EQ(kid->width, 99);
}

TEST_F(TreeTest, SmallGeometryHelpers) {
  Probe* w = add(new Probe("w", 3, 4, 51, 20));
  quib::centerWidget(w, 100, -1);
  // x = 75 puts the centre of the 51-wide widget at 100; -1 leaves y at 4.
  EXPECT_EQ(w->x, 75);
  EXPECT_EQ(w->y, 4);
  EXPECT_TRUE(quib::checkBoxCollision(0, 0, 10, 10, 10, 0, 20, 10)) << "a shared edge overlaps";
  EXPECT_FALSE(quib::checkBoxCollision(0, 0, 10, 10, 11, 0, 20, 10));
  quib::setScale(2, 2);
  quib::setOffset(10, 0);
  int x = 45, y = 8;
  quib::convertMousePosition(&x, &y);
  EXPECT_EQ(x, 12);  // 45 / 2 = 22.5 -> 22, minus 10
  EXPECT_EQ(y, 4);
  quib::bufferToScreenPos(&x, &y, 0, 0);
  // bufferToScreenPos scales and then adds the offset: 12 * 2 + 10 = 34 and 4 * 2 + 0 = 8, so 45
  // does not come back.
  EXPECT_EQ(x, 34);
  EXPECT_EQ(y, 8);
}
