/*
 * Implements the shared call log and the QuibTest fixture. SetUp gives each test a fresh toolkit
 * on an 800 x 600 memory bitmap at scale 1 with no offset, no held keys and an empty log, and
 * TearDown shuts the toolkit down and frees the bitmap. The input helpers fill zeroed Allegro
 * events and hand them straight to quib::handleEvent, so events are routed without a display or an
 * event queue.
 */
#include "probe.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

namespace quibtest {

std::vector<std::string>& callLog() {
  // A function-local static, made on first use and shared by every Probe; SetUp clears it for each
  // test.
  static std::vector<std::string> log;
  return log;
}

std::vector<std::string> logged(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& s : callLog())
    if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
  return out;
}

void QuibTest::SetUp() {
  ASSERT_TRUE(al_init());
  ASSERT_TRUE(al_init_primitives_addon());
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  target = al_create_bitmap(800, 600);
  ASSERT_NE(target, nullptr);
  al_set_target_bitmap(target);
  quib::init(nullptr);
  quib::setScreenSize(800, 600);
  quib::setScale(1, 1);
  quib::setOffset(0, 0);
  quib::setNewWidgetParent(nullptr);
  quib::clearKeyState();
  quib::flush();
  callLog().clear();
}

void QuibTest::TearDown() {
  quib::shutdown();
  quib::setFocus(nullptr);
  quib::setFocusOrder({});
  quib::setScreenSize(0, 0);
  al_set_target_bitmap(nullptr);
  al_destroy_bitmap(target);
}

static void mouseEvent(ALLEGRO_EVENT_TYPE type, int x, int y, int button, int dz) {
  ALLEGRO_EVENT e = {};
  e.mouse.type = type;
  e.mouse.x = x;
  e.mouse.y = y;
  e.mouse.dz = dz;
  e.mouse.button = button;
  quib::handleEvent(e);
}

void QuibTest::press(int x, int y, int button) { mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, x, y, button, 0); }
void QuibTest::release(int x, int y, int button) { mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_UP, x, y, button, 0); }
void QuibTest::motion(int x, int y, int dz) { mouseEvent(ALLEGRO_EVENT_MOUSE_AXES, x, y, 0, dz); }

void QuibTest::key(ALLEGRO_EVENT_TYPE type, int keycode, int unichar) {
  ALLEGRO_EVENT e = {};
  e.keyboard.type = type;
  e.keyboard.keycode = keycode;
  e.keyboard.unichar = unichar;
  quib::handleEvent(e);
}

std::vector<quib::QUIBWidget*> QuibTest::layerList() {
  // Widgets of layer 0, or none once the stack is empty, as after shutdown.
  return quib::stack.empty() ? std::vector<quib::QUIBWidget*>() : quib::stack[0]->widgets;
}

}  // namespace quibtest
