// Test widgets for the toolkit: a Probe records every handler call it gets
// into one shared log, as "name.call(args)", so a test can check who
// received what, in which order, with which coordinates.
#pragma once

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "quib/dispatch.h"
#include "quib/draw.h"
#include "quib/focus.h"
#include "quib/keystate.h"
#include "quib/state.h"
#include "quib/widget.h"

namespace quibtest {

std::vector<std::string>& callLog();
// Entries of the log that start with `prefix`.
std::vector<std::string> logged(const std::string& prefix);

class Probe : public quib::QUIBWidget {
 public:
  std::string name;
  bool focusable = false;
  bool eatsChars = false;
  // Runs inside mouseDown (a direct press, rx >= 0), after logging.
  std::function<void()> onPress;
  int* deletions = nullptr;  // counts destructor runs when set

  Probe(std::string n, float x_, float y_, float w, float h) : name(std::move(n)) {
    x = x_;
    y = y_;
    width = w;
    height = h;
  }
  ~Probe() override {
    if (deletions) (*deletions)++;
  }

  void log(const std::string& s) { callLog().push_back(name + "." + s); }
  static std::string args(std::initializer_list<int> v) {
    std::string s = "(";
    for (int i : v) s += (s.size() > 1 ? "," : "") + std::to_string(i);
    return s + ")";
  }

  void draw(int x_, int y_) override { log("draw" + args({x_, y_})); }
  void preDraw(int x_, int y_) override { log("preDraw" + args({x_, y_})); }
  void postDraw(int x_, int y_) override { log("postDraw" + args({x_, y_})); }
  void mouseMove(int rx, int ry, int ax, int ay) override { log("move" + args({rx, ry, ax, ay})); }
  void mouseScroll(int z, int w, int dz, int dw) override { log("scroll" + args({z, w, dz, dw})); }
  void mouseDown(int rx, int ry, int ax, int ay, int b) override {
    log("down" + args({rx, ry, ax, ay, b}));
    if (rx >= 0 && onPress) onPress();
  }
  void mouseUp(int rx, int ry, int ax, int ay, int b) override { log("up" + args({rx, ry, ax, ay, b})); }
  void keyDown(int k) override { log("keyDown" + args({k})); }
  void keyUp(int k) override { log("keyUp" + args({k})); }
  bool keyChar(int k, int u) override {
    log("keyChar" + args({k, u}));
    return eatsChars;
  }
  void joyButtonDown(int b) override { log("joyDown" + args({b})); }
  void joyButtonDownRepeat(int b) override { log("joyRepeat" + args({b})); }
  void joyButtonUp(int b) override { log("joyUp" + args({b})); }
  bool acceptsFocus() override { return focusable; }
  void losingFocus() override { log("losing"); }
  void gainingFocus() override { log("gaining"); }
};

// A single-child container placing its child at (dx, dy) from its own corner.
class Box : public Probe {
 public:
  int dx, dy;
  Box(std::string n, float x_, float y_, float w, float h, int dx_, int dy_)
      : Probe(std::move(n), x_, y_, w, h), dx(dx_), dy(dy_) {}
  bool getAbsoluteChildPosition(quib::QUIBWidget* w, int* ax, int* ay) override {
    if (!child) return false;
    if (w != child) return child->getAbsoluteChildPosition(w, ax, ay);
    quib::determineAbsolutePosition(this, ax, ay);
    *ax += dx;
    *ay += dy;
    return true;
  }
};

// A fresh toolkit with one layer and an 800 x 600 screen, no display; an
// 800 x 600 memory bitmap is the drawing target.
class QuibTest : public ::testing::Test {
 protected:
  ALLEGRO_BITMAP* target = nullptr;
  void SetUp() override;
  void TearDown() override;
  // Adds `w` under `parent` (null = top-level) and returns it.
  template <class W>
  W* add(W* w, quib::QUIBWidget* parent = nullptr) {
    quib::QUIBWidget* saved = quib::getNewWidgetParent();
    quib::setNewWidgetParent(parent);
    quib::addWidget(w);
    quib::setNewWidgetParent(saved);
    return w;
  }
  static void press(int x, int y, int button = 1);
  static void release(int x, int y, int button = 1);
  static void motion(int x, int y, int dz = 0);
  static void key(ALLEGRO_EVENT_TYPE type, int keycode, int unichar = 0);
  static std::vector<quib::QUIBWidget*> layerList();
};

}  // namespace quibtest
