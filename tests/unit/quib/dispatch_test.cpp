// Event routing with synthetic events: owners, chains, the (-1, -1) calls,
// keys, focus, touch and joystick paths.
#include "probe.h"

using namespace quibtest;
using quib::QUIBWidget;
using Log = std::vector<std::string>;

using DispatchTest = QuibTest;

// The tree added later lies on top and takes a press where two trees overlap; every other widget
// gets the same call with (-1, -1) as its relative point.
TEST_F(DispatchTest, PressGoesToTheLaterOfTwoOverlappingWidgetsAndElsewhereToTheRest) {
  Box* a = add(new Box("a", 0, 0, 100, 100, 0, 0));
  Probe* a2 = add(new Probe("a2", 0, 0, 100, 100), a);
  Probe* b = add(new Probe("b", 50, 50, 100, 100));
  // (60, 70) is inside a, a2 and b; b gets it relative to its corner, 60-50 = 10 and 70-50 = 20,
  // and is logged before the elsewhere calls.
  press(60, 70, 1);
  EXPECT_EQ(callLog(), (Log{"b.down(10,20,60,70,1)", "a.down(-1,-1,60,70,1)", "a2.down(-1,-1,60,70,1)"}));
  callLog().clear();
  // After lowering b, a's tree is on top at this point, and a Box with dx = dy = 0 puts a2 right
  // over a.
  b->lower();
  press(60, 70, 1);
  EXPECT_EQ(logged("a2.down"), (Log{"a2.down(60,70,60,70,1)"})) << "the child, not its parent, gets it";
  EXPECT_EQ(logged("a.down"), (Log{"a.down(-1,-1,60,70,1)"})) << "the parent hears of it as elsewhere";
  EXPECT_EQ(logged("b.down"), (Log{"b.down(-1,-1,60,70,1)"}));
  (void)a2;
}

TEST_F(DispatchTest, PressOnEmptySpaceTellsEveryWidgetAndKeepsTheFocus) {
  Probe* a = add(new Probe("a", 0, 0, 10, 10));
  add(new Probe("k", 0, 0, 10, 10), a);
  a->focusable = true;
  quib::setFocus(a);
  // (500, 500) is outside both widgets, so each gets only the (-1, -1) call, and the focus is
  // kept.
  press(500, 500, 2);
  EXPECT_EQ(callLog(), (Log{"a.down(-1,-1,500,500,2)", "k.down(-1,-1,500,500,2)"}));
  EXPECT_EQ(quib::getFocussedWidget(), a);
}

TEST_F(DispatchTest, ChildOutsideItsParentStillGetsPresses) {
  Probe* a = add(new Probe("a", 0, 0, 100, 100));
  Probe* c = add(new Probe("c", 150, 0, 50, 50), a);  // no container: own x, y
  Probe* g = add(new Probe("g", 300, 0, 50, 50), c);
  press(160, 10);
  EXPECT_EQ(logged("c.down"), (Log{"c.down(10,10,160,10,1)"}));
  callLog().clear();
  // (310, 10) is inside g's own rectangle, x 300 to 350, yet only the elsewhere call is expected.
  press(310, 10);
  EXPECT_EQ(logged("g.down"), (Log{"g.down(-1,-1,310,10,1)"}))
      << "a grandchild outside its own parent gets no press there";
  (void)g;
}

TEST_F(DispatchTest, MotionScrollsTheReceiverAndTellsTheOthers) {
  Probe* a = add(new Probe("a", 0, 0, 100, 100));
  add(new Probe("b", 200, 0, 100, 100));
  // The widget under the pointer gets its move, 210-200 = 10 relative, then a scroll call; the
  // others get the move with (-1, -1).
  motion(210, 5);
  EXPECT_EQ(callLog(), (Log{"b.move(10,5,210,5)", "b.scroll(0,0,0,0)", "a.move(-1,-1,210,5)"}));
  callLog().clear();
  motion(210, 5, -1);
  EXPECT_EQ(logged("b.scroll"), (Log{"b.scroll(0,0,-1,0)"}));
  callLog().clear();
  motion(900, 900);
  EXPECT_EQ(callLog(), (Log{"a.move(-1,-1,900,900)", "b.move(-1,-1,900,900)"})) << "no scroll without an owner";
  (void)a;
}

TEST_F(DispatchTest, EventsFarOutsideTheWindowReachNobodyDirectly) {
  add(new Probe("a", 0, 0, 800, 600));
  // 600 is one past the last row of the 800 x 600 screen; the other values are negative or far too
  // large.
  for (int v : {-2147483647, -1, 600, 1 << 30}) {
    callLog().clear();
    press(v, v);
    release(v, v);
    motion(v, v);
    for (const std::string& s : callLog()) EXPECT_NE(s.find("(-1,-1,"), std::string::npos) << s;
  }
}

TEST_F(DispatchTest, MouseCoordinatesAreConvertedBeforeRouting) {
  add(new Probe("a", 0, 0, 100, 100));
  quib::setScale(2, 2);
  quib::setOffset(10, 0);
  // The expected (12, 20) matches halving the window point and taking the x offset of 10 off:
  // 45/2-10 = 12.5, truncated to 12, and 40/2 = 20.
  press(45, 40);
  EXPECT_EQ(callLog(), (Log{"a.down(12,20,12,20,1)"}));
}

TEST_F(DispatchTest, KeysReachEveryChainAndCharactersStopAtTheFirstConsumer) {
  Probe* a = add(new Probe("a", 0, 0, 1, 1));
  add(new Probe("a1", 0, 0, 1, 1), a);
  Probe* b = add(new Probe("b", 0, 0, 1, 1));
  Probe* c = add(new Probe("c", 0, 0, 1, 1));
  // 215 is Allegro's left-shift code; a key down goes to every widget in list order, with a1 right
  // after its parent a.
  key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LSHIFT);
  EXPECT_TRUE(quib::isKeyDown(ALLEGRO_KEY_LSHIFT));
  EXPECT_EQ(callLog(), (Log{"a.keyDown(215)", "a1.keyDown(215)", "b.keyDown(215)", "c.keyDown(215)"}));
  callLog().clear();
  b->eatsChars = true;
  // b returns true from keyChar, so c, later in the list, is never asked.
  key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_A, 'a');
  EXPECT_EQ(callLog(), (Log{"a.keyChar(1,97)", "a1.keyChar(1,97)", "b.keyChar(1,97)"}));
  callLog().clear();
  key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LSHIFT);
  EXPECT_FALSE(quib::isKeyDown(ALLEGRO_KEY_LSHIFT));
  key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_X);
  callLog().clear();
  // Left shift is already up, so X (code 24) is the only held key; releasing sends its keyUp,
  // checked here on c.
  quib::releaseKeysAndButtons();
  EXPECT_FALSE(quib::isKeyDown(ALLEGRO_KEY_X));
  EXPECT_EQ(logged("c."), (Log{"c.keyUp(24)"}));
  (void)c;
}

TEST_F(DispatchTest, FocusFollowsPressesAndArrowKeys) {
  Probe* left = add(new Probe("left", 0, 0, 100, 100));
  Probe* right = add(new Probe("right", 200, 0, 100, 100));
  Probe* plain = add(new Probe("plain", 0, 300, 100, 100));
  left->focusable = right->focusable = true;
  quib::setFocus(plain);
  EXPECT_EQ(quib::getFocussedWidget(), nullptr) << "a widget that refuses is not focussed";
  press(10, 10);
  EXPECT_EQ(quib::getFocussedWidget(), left);
  callLog().clear();
  // The right arrow moves the focus to the widget 200 px to the right, with one losing and one
  // gaining call.
  key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_RIGHT);
  EXPECT_EQ(quib::getFocussedWidget(), right);
  EXPECT_EQ(logged("left.losing").size(), 1u);
  EXPECT_EQ(logged("right.gaining").size(), 1u);
  EXPECT_EQ(quib::getWidgetInDirection(right, 0, 1), nullptr);
  quib::setFocusOrder({left, right});
  quib::focusNext();
  EXPECT_EQ(quib::getFocussedWidget(), right) << "no wrap at the end";
  quib::focusPrevious();
  EXPECT_EQ(quib::getFocussedWidget(), left);
  press(10, 310);
  EXPECT_EQ(quib::getFocussedWidget(), left) << "a widget refusing the focus leaves it where it was";
}

TEST_F(DispatchTest, TouchBecomesAMousePress) {
  add(new Probe("a", 0, 0, 100, 100));
  ALLEGRO_EVENT e = {};
  e.touch.type = ALLEGRO_EVENT_TOUCH_BEGIN;
  // Touch coordinates are floats; 12.7 and 30.2 arrive truncated as 12 and 30, as a press of
  // button 1.
  e.touch.x = 12.7f;
  e.touch.y = 30.2f;
  quib::handleEvent(e);
  EXPECT_EQ(callLog(), (Log{"a.down(12,30,12,30,1)"}));
}

TEST_F(DispatchTest, JoystickButtonRepeatsWhileHeld) {
  add(new Probe("a", 0, 0, 1, 1));
  ALLEGRO_EVENT e = {};
  e.joystick.type = ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN;
  e.joystick.button = 3;
  quib::handleEvent(e);
  EXPECT_EQ(callLog(), (Log{"a.joyDown(3)", "a.joyRepeat(3)"}));
  callLog().clear();
  quib::update();
  EXPECT_EQ(callLog(), (Log{})) << "the first repeat waits 0.3 s";
  // Moving the recorded down time back makes update see 0.31 s elapsed, past the first 0.3 s
  // delay, without a real wait.
  quib::joyButtonDownTime -= 0.31;
  quib::update();
  EXPECT_EQ(callLog(), (Log{"a.joyRepeat(3)"}));
  quib::joyButtonDownTime -= 0.16;
  quib::update();
  EXPECT_EQ(quib::joyButtonDownCount, 2);
  e.joystick.type = ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
  quib::handleEvent(e);
  EXPECT_FALSE(quib::joyButtonDown);
}
