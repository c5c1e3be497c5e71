// Title bar close requests and drags; label line cutting.
#include "quib/titlebar.h"

#include "probe.h"
#include "quib/close_request.h"
#include "quib/label.h"

using namespace quibtest;

class TitlebarTest : public QuibTest {
 protected:
  void SetUp() override {
    QuibTest::SetUp();
    al_init_user_event_source(&source);
    queue = al_create_event_queue();
    al_register_event_source(queue, &source);
    quib::setEventSource(&source);
    window = add(new Probe("window", 100, 100, 200, 150));
    bar = add(new Iv_Titlebar(), window);
    bar->owner = window;
    bar->closeBox = 1;
    bar->width = 200;
    bar->height = 28;
    bar->x = 100;
    bar->y = 100;
  }
  void TearDown() override {
    quib::setEventSource(nullptr);
    al_destroy_event_queue(queue);
    al_destroy_user_event_source(&source);
    QuibTest::TearDown();
  }
  // The widgets of the close requests waiting in the queue.
  std::vector<void*> requests() {
    std::vector<void*> found;
    ALLEGRO_EVENT e;
    while (al_get_next_event(queue, &e)) found.push_back(quib::closeRequestWidget(e));
    return found;
  }
  ALLEGRO_EVENT_SOURCE source;
  ALLEGRO_EVENT_QUEUE* queue = nullptr;
  Probe* window = nullptr;
  Iv_Titlebar* bar = nullptr;
};

TEST_F(TitlebarTest, CloseBoxAndEscapePostACloseRequest) {
  press(100 + 200 - 10, 100 + 10, 3);
  EXPECT_TRUE(requests().empty()) << "not with the right button";
  EXPECT_FALSE(bar->dragging);
  press(100 + 200 - 10, 100 + 10);
  EXPECT_EQ(requests(), (std::vector<void*>{bar}));
  key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE);
  EXPECT_EQ(requests(), (std::vector<void*>{bar}));
}

// The owner is a Probe whose translate does nothing; a frame moves itself.
class Movable : public Probe {
 public:
  using Probe::Probe;
  void translate(int dx, int dy) override {
    x += dx;
    y += dy;
  }
};

TEST_F(TitlebarTest, DragMovesTheOwnerButKeepsItReachable) {
  auto* frame = add(new Movable("frame", 100, 100, 200, 150));
  frame->lower();  // the window's title bar stays on top
  bar->owner = frame;
  press(110, 110);
  ASSERT_TRUE(bar->dragging);
  motion(150, 130);
  EXPECT_EQ(frame->x, 140);
  EXPECT_EQ(frame->y, 120);
  motion(150 - 300, 130);  // outside the display: the drag ends
  EXPECT_FALSE(bar->dragging);
  EXPECT_EQ(frame->x, 140);
  press(110, 110);
  motion(110 - 300, 110);  // would leave less than 32 pixels: refused, and lost
  EXPECT_EQ(frame->x, 140);
  release(0, 0);
  EXPECT_FALSE(bar->dragging);
}

TEST(LabelTest, LinesAreCutAtLineFeeds) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  for (const Case& c : {Case{"a\nb\n", {"a", "b"}}, Case{"\nP\n", {"", "P"}}, Case{"a\n\nb", {"a", "", "b"}},
                        Case{"\nP\nF", {"", "P", "F"}}, Case{"", {}}, Case{"\n", {""}}}) {
    Iv_Label label("x", al_map_rgb(0, 0, 0));
    label.setLines(c.text);
    EXPECT_EQ(label.lines, c.lines) << c.text;
  }
}
