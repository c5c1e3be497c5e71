// Drawing on memory bitmaps against golden pictures in tests/data/quib:
// clipping with a transform, a splitter with margins and lines, the combo box
// closed and open, a frame with a title bar and a label.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include "probe.h"
#include "quib/blank.h"
#include "quib/combobox.h"
#include "quib/frame.h"
#include "quib/label.h"
#include "quib/splitter.h"
#include "quib/titlebar.h"
#include "tests/support/golden.h"

using namespace quibtest;

// Fills its rectangle and, to show the clip, 10 pixels more on every side.
class Fill : public quib::QUIBWidget {
 public:
  // Colour of the rectangle and of its 10-pixel overflow.
  ALLEGRO_COLOR color;
  explicit Fill(ALLEGRO_COLOR c) : color(c) {}
  void draw(int x, int y) override {
    // Painting past every edge shows how far the clip lets colour through; the outline at
    // half-pixel offsets marks the widget's own edge pixels.
    al_draw_filled_rectangle(x - 10, y - 10, x + width + 10, y + height + 10, color);
    al_draw_rectangle(x + 0.5f, y + 0.5f, x + width - 0.5f, y + height - 0.5f, al_map_rgb(0, 0, 0), 1);
  }
};

// Adds the image, font and TrueType addons and a 16 px font to the base fixture, so widgets with
// text can be drawn and compared with golden pictures.
class DrawingTest : public QuibTest {
 protected:
  void SetUp() override {
    QuibTest::SetUp();
    ASSERT_TRUE(al_init_image_addon());
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    font = al_load_ttf_font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16, 0);
    // Without this system font the test stops here rather than drawing text with no font.
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core (scripts/install-deps)";
    quib::setFont(font);
  }
  void TearDown() override {
    // The toolkit's font is unset before the font is destroyed, and the picture is freed before
    // the base TearDown frees the target.
    quib::setFont(nullptr);
    al_destroy_font(font);
    if (picture) al_destroy_bitmap(picture);
    QuibTest::TearDown();
  }
  // A w x h picture of the whole tree on white.
  ALLEGRO_BITMAP* frame(int w, int h) {
    // Freeing an earlier picture lets one test call frame more than once, as the combo box test
    // does.
    if (picture) al_destroy_bitmap(picture);
    picture = al_create_bitmap(w, h);
    al_set_target_bitmap(picture);
    // The screen size is set to the picture size and the layout redone, so the tree is laid out
    // for this w x h instead of the 800 x 600 of SetUp.
    quib::setScreenSize(w, h);
    quib::resize(nullptr);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    quib::draw();
    al_set_target_bitmap(target);
    return picture;
  }
  ALLEGRO_FONT* font = nullptr;
  ALLEGRO_BITMAP* picture = nullptr;
};

TEST_F(DrawingTest, NestedClippingUnderATransform) {
  picture = al_create_bitmap(120, 80);
  al_set_target_bitmap(picture);
  al_clear_to_color(al_map_rgb(255, 255, 255));
  ALLEGRO_TRANSFORM t;
  al_identity_transform(&t);
  al_translate_transform(&t, 20, 10);
  // The translation checks that the clip helpers take the current transform into account.
  al_use_transform(&t);
  {
    quib::ClipGuard saved;
    quib::setClip(0, 0, 60, 40);  // bitmap (20, 10) to (80, 50)
    al_draw_filled_rectangle(-50, -50, 200, 200, al_map_rgb(0, 120, 255));
    quib::ClipGuard inner;
    ASSERT_TRUE(quib::intersectClip(30, 20, 100, 100));  // bitmap (50, 30) to (80, 50)
    al_draw_filled_rectangle(-50, -50, 200, 200, al_map_rgb(255, 200, 0));
    // A rectangle disjoint from the current clip gives false.
    EXPECT_FALSE(quib::intersectClip(500, 500, 10, 10));
  }
  al_identity_transform(&t);
  al_use_transform(&t);
  int x, y, w, h;
  quib::getClip(&x, &y, &w, &h);
  EXPECT_EQ(w, 120) << "the guards put the whole bitmap back";
  al_draw_rectangle(0.5f, 0.5f, 119.5f, 79.5f, al_map_rgb(0, 0, 0), 1);
  al_set_target_bitmap(target);
  golden::expect_matches(picture, "quib/nested_clip");
}

TEST_F(DrawingTest, SplitterWithMarginsAndLines) {
  // [margin | line] [red | divider | green] [line | margin], as the main row.
  auto* outer = add(new Iv_Splitter(1));
  auto* inner = new Iv_Splitter(1);
  auto* panes = new Iv_Splitter(1);
  auto* leftMargin = new Iv_Blank();
  leftMargin->drawLine = leftMargin->lineOnRight = true;
  auto* rightMargin = new Iv_Blank();
  rightMargin->drawLine = true;
  outer->addToFirstPane(leftMargin);
  outer->addToSecondPane(inner);
  inner->addToFirstPane(panes);
  inner->addToSecondPane(rightMargin);
  panes->resizable = true;
  panes->addToFirstPane(new Fill(al_map_rgb(255, 90, 90)));
  panes->addToSecondPane(new Fill(al_map_rgb(90, 200, 90)));
  // setSplitSize(8, -1) fixes the first pane at 8 px and (-1, 8) the second, so the 160 px picture
  // keeps 144 px for the red and green panes and their divider.
  outer->setSplitSize(8, -1);
  inner->setSplitSize(-1, 8);
  golden::expect_matches(frame(160, 60), "quib/splitter_margins");
}

TEST_F(DrawingTest, ComboBoxClosedAndOpen) {
  auto* root = add(new Iv_Splitter(0));
  auto* combo = new Iv_Combobox();
  root->addToFirstPane(combo);
  root->addToSecondPane(new Fill(al_map_rgb(230, 230, 230)));
  root->setSplitSize(28, -1);
  combo->setNumItems(10);
  combo->selected = 3;
  golden::expect_matches(frame(160, 300), "quib/combo_closed");
  // Opening lists min(7, 10) + 2 = 9 rows of 28 px, 252 px, which fits the 300 px picture; with
  // selected 3 the list starts at item 0.
  press(10, 10);
  ASSERT_TRUE(combo->open);
  // 89 = 3 x 28 + 5 lies in the fourth 28 px row of the box, the first being the up arrow.
  motion(20, 3 * 28 + 5);  // hover over the third row shown
  golden::expect_matches(frame(160, 300), "quib/combo_open");
}

TEST_F(DrawingTest, FrameWithTitleBarAndLabel) {
  auto* frameWidget = add(new Iv_Frame());
  frameWidget->x = 10;
  frameWidget->y = 10;
  frameWidget->width = 200;
  frameWidget->height = 190;
  auto* split = new Iv_Splitter(0);
  // The split becomes the frame's child; the parent is reset so later adds go to the top level
  // again.
  quib::setNewWidgetParent(frameWidget);
  quib::addWidget(split);
  quib::setNewWidgetParent(nullptr);
  auto* bar = new Iv_Titlebar();
  bar->caption = "Keys";
  bar->closeBox = 1;
  // The leading newline makes the first of the label's lines empty.
  auto* label = new Iv_Label("\nUndo\nRedo\n\nCopy\nPaste\nCut", al_map_rgb(0, 0, 0));
  label->indent = 30;
  frameWidget->rowLabel = label;
  split->addToFirstPane(bar);
  split->addToSecondPane(label);
  split->setSplitSize(28, -1);
  // 230 x 220 leaves 20 px of white right of and below the 200 x 190 frame at (10, 10).
  golden::expect_matches(frame(230, 220), "quib/frame_titlebar_label");
}

TEST_F(DrawingTest, StatusLabelWithTopRuleAndBlank) {
  auto* row = add(new Iv_Splitter(1));
  auto* label = new Iv_Label("Status", al_map_rgb(0, 0, 0));
  label->topRule = true;
  auto* blank = new Iv_Blank();
  row->addToFirstPane(label);
  row->addToSecondPane(blank);
  // The label takes the rest of the 120 px row and the blank the last 20 px.
  row->setSplitSize(-1, 20);
  golden::expect_matches(frame(120, 30), "quib/status_label");
}
