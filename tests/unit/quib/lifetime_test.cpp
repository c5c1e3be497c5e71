// Deleted widgets leave every list, the focus and the saved focus; widgets
// removed or popped inside their own handlers. Also built with
// AddressSanitizer (quib_lifetime_asan), where a dangling pointer is fatal.
#include "probe.h"

using namespace quibtest;
using quib::QUIBWidget;

using LifetimeTest = QuibTest;

// push starts a new layer and clears the focus; pop must delete that layer's widgets and drop them
// from every list that still points at them.
TEST_F(LifetimeTest, PopDeletesTheLayerAndLeavesNothingDangling) {
  Probe* base = add(new Probe("base", 0, 0, 800, 600));
  base->focusable = true;
  quib::setFocus(base);
  quib::push();
  EXPECT_EQ(quib::getFocussedWidget(), nullptr);
  int deletions = 0;
  Probe* dialog = add(new Probe("dialog", 10, 10, 100, 100));
  Probe* inner = add(new Probe("inner", 10, 10, 10, 10), dialog);
  dialog->deletions = inner->deletions = &deletions;
  inner->focusable = true;
  quib::setFocus(inner);
  quib::addPreDrawWidget(dialog);
  quib::addPostDrawWidget(inner);
  // inner is in the post-draw list twice, and pop must leave no copy.
  quib::addPostDrawWidget(inner);
  quib::setFocusOrder({base, inner});
  // The new-widget parent also points into the layer being popped.
  quib::setNewWidgetParent(inner);
  ASSERT_TRUE(quib::pop());
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(quib::getFocussedWidget(), base) << "the focus saved by push comes back";
  EXPECT_TRUE(quib::preDrawWidgets.empty());
  EXPECT_TRUE(quib::postDrawWidgets.empty());
  EXPECT_EQ(quib::focusOrderList, (std::vector<QUIBWidget*>{base}));
  EXPECT_EQ(quib::getNewWidgetParent(), nullptr);
  // Drawing, pressing and moving the focus after pop would touch any pointer left behind, which
  // AddressSanitizer reports.
  quib::draw();
  press(20, 20);
  quib::focusNext();
}

TEST_F(LifetimeTest, PopOfAFocusHolderThatRefusesStillClearsTheFocus) {
  Probe* base = add(new Probe("base", 0, 0, 800, 600));
  quib::push();
  Probe* dialog = add(new Probe("dialog", 0, 0, 10, 10));
  dialog->focusable = true;
  // base never accepted the focus, so push saved none; pop still has to drop the dialog it deletes
  // from the focus.
  quib::setFocus(dialog);
  ASSERT_TRUE(quib::pop());
  EXPECT_EQ(quib::getFocussedWidget(), nullptr);
  (void)base;
}

TEST_F(LifetimeTest, ShutdownAndPopOnAnEmptyStack) {
  int deletions = 0;
  Probe* a = add(new Probe("a", 0, 0, 1, 1));
  a->deletions = &deletions;
  quib::addPostDrawWidget(a);
  quib::focusOrderList = {a};
  quib::push();
  Probe* b = add(new Probe("b", 0, 0, 1, 1));
  b->deletions = &deletions;
  // shutdown deletes the widgets of both layers, a and b, and empties the focus order.
  quib::shutdown();
  EXPECT_EQ(deletions, 2);
  EXPECT_FALSE(quib::pop());
  EXPECT_TRUE(quib::focusOrderList.empty());
  quib::draw();
  press(0, 0);
  // Gives the fixture's TearDown a fresh toolkit to shut down again.
  quib::init(nullptr);
}

TEST_F(LifetimeTest, AWidgetAddedTwiceIsDeletedOnce) {
  int deletions = 0;
  Probe* a = add(new Probe("a", 0, 0, 1, 1));
  a->deletions = &deletions;
  // a is in the layer list twice, yet shutdown deletes it once.
  add(a);
  quib::shutdown();
  EXPECT_EQ(deletions, 1);
  quib::init(nullptr);
}

TEST_F(LifetimeTest, ApplicationDeleteUnlinksParentAndChild) {
  Probe* a = add(new Probe("a", 0, 0, 100, 100));
  Probe* b = add(new Probe("b", 0, 0, 50, 50), a);
  Probe* c = add(new Probe("c", 0, 0, 10, 10), b);
  b->remove();  // takes c with it
  delete b;
  // Deleting b unlinks it from both a and c, leaving no pointer to freed memory.
  EXPECT_EQ(a->child, nullptr);
  EXPECT_EQ(c->parent, nullptr);
  press(5, 5);
  quib::draw();
  // c left the layer with b, so the test deletes it itself.
  delete c;
}

TEST_F(LifetimeTest, AWidgetRemovingItselfInItsHandler) {
  Probe* a = add(new Probe("a", 0, 0, 100, 100));
  Probe* b = add(new Probe("b", 0, 0, 100, 100));
  Probe* kid = add(new Probe("kid", 0, 0, 100, 100), b);
  // kid removes its own parent while the press to kid is being routed; routing must still reach a.
  kid->onPress = [&] { b->remove(); };
  press(5, 5);
  EXPECT_EQ(layerList(), (std::vector<QUIBWidget*>{a}));
  EXPECT_EQ(logged("a.down").size(), 1u);
  delete kid;
  delete b;
}

TEST_F(LifetimeTest, ALayerPoppedByItsOwnWidgetsHandler) {
  Probe* base = add(new Probe("base", 0, 0, 800, 600));
  quib::push();
  int deletions = 0;
  Probe* dialog = add(new Probe("dialog", 0, 0, 100, 100));
  Probe* button = add(new Probe("button", 0, 0, 50, 50), dialog);
  Probe* after = add(new Probe("after", 0, 0, 10, 10), button);  // deeper on the chain
  dialog->deletions = button->deletions = after->deletions = &deletions;
  // after is the deepest widget under (5, 5), so its handler pops while the dialog tree is still
  // being routed to.
  after->onPress = [] { quib::pop(); };
  press(5, 5);
  EXPECT_EQ(deletions, 3) << "deleted once the event is routed";
  EXPECT_EQ(logged("base.down").size(), 0u) << "the layer below receives nothing of this event";
  callLog().clear();
  // With the layer gone, the next press reaches base directly.
  press(5, 5);
  EXPECT_EQ(logged("base.down"), (std::vector<std::string>{"base.down(5,5,5,5,1)"}));
  (void)base;
}
