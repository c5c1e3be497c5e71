// The tool bar: its buttons' clicks, lit buttons and the hover caption; and
// the tile selector's press, drag and release.
#include "editor/view/toolbar.h"

#include <allegro5/allegro_font.h>

#include "tests/unit/view/view_fixture.h"

namespace {

// An editor that records the keys it is sent.
class KeyRecorder : public Iv_Leveleditor {
 public:
  // Only keyDown is replaced, so a click can be checked as the key code it sends without the
  // editor acting on it.
  explicit KeyRecorder(int layers) : Iv_Leveleditor(layers) {}
  void keyDown(int keycode) override { keys.push_back(keycode); }
  std::vector<int> keys;
};

// Made once on first use and shared by every test.
ALLEGRO_FONT* builtin_font() {
  static ALLEGRO_FONT* font = al_create_builtin_font();
  return font;
}

// Bumped by the bar's onScreenshot hook and reset in each SetUp, so a test sees only its own
// screenshot clicks.
int screenshots = 0;
void count_screenshot() { screenshots++; }

class ToolbarTest : public ViewFixture {
 protected:
  // The levelEditor global is pointed at the recorder, so the bar's key presses land in its log.
  // draw_solids gets one true flag per layer.
  void SetUp() override {
    ViewFixture::SetUp();
    al_init_font_addon();
    recorder = std::make_unique<KeyRecorder>(General::startLayers);
    levelEditor = recorder.get();
    draw_solids.assign(recorder->layers, true);
    // The array is sized BUTTONS, so more initialisers than buttons fail to compile. The icons
    // must be listed in button order.
    const struct {
      const unsigned char* data;
      unsigned int size;
    } pngs[Iv_Toolbar::BUTTONS] = {
        {pencil_png, pencil_png_len},         {fill_png, fill_png_len},
        {clone_png, clone_png_len},           {clear_png, clear_png_len},
        {solids_png, solids_png_len},         {marquee_png, marquee_png_len},
        {magic_wand_png, magic_wand_png_len}, {mover_png, mover_png_len},
        {macro_png, macro_png_len},           {record_png, record_png_len},
        {toggle_layer_png, toggle_layer_png_len}, {toggle_solids_png, toggle_solids_png_len},
        {screenshot_png, screenshot_png_len},
    };
    for (int i = 0; i < Iv_Toolbar::BUTTONS; i++) icons[i] = view_test::decode(pngs[i].data, pngs[i].size);
    // A 700-pixel bar whose buttons the tests place 50 pixels apart, button b covering x 50*b to
    // 50*b+49.
    bar = std::make_unique<Iv_Toolbar>(icons, builtin_font);
    bar->width = 700;
    bar->height = 51;
    bar->onScreenshot = count_screenshot;
    screenshots = 0;
  }
  // The bar goes before the icons it was given. levelEditor is switched back to the fixture's
  // editor before the recorder is freed, so the global never points at a freed editor.
  void TearDown() override {
    bar.reset();
    for (ALLEGRO_BITMAP* icon : icons) al_destroy_bitmap(icon);
    levelEditor = editor.get();
    recorder.reset();
    ViewFixture::TearDown();
  }

  ALLEGRO_BITMAP* icons[Iv_Toolbar::BUTTONS] = {};
  std::unique_ptr<KeyRecorder> recorder;
  std::unique_ptr<Iv_Toolbar> bar;
};

TEST_F(ToolbarTest, AClickOnAButtonIsItsKeyOnTheEditor) {
  // Presses the middle of the first eleven buttons (x = 25, 75, ..., 525). Their keys must arrive
  // in this order.
  for (int b = 0; b <= 10; b++) bar->mouseDown(50 * b + 25, 20, 0, 0, 1);
  EXPECT_EQ(recorder->keys,
            (std::vector<int>{ALLEGRO_KEY_P, ALLEGRO_KEY_F, ALLEGRO_KEY_K, ALLEGRO_KEY_C, ALLEGRO_KEY_S,
                              ALLEGRO_KEY_Q, ALLEGRO_KEY_W, ALLEGRO_KEY_V, ALLEGRO_KEY_M, ALLEGRO_KEY_R,
                              ALLEGRO_KEY_T}));
  // Button 12 spans 600 to 649, and mouse button 3 still triggers it.
  bar->mouseDown(649, 5, 0, 0, 3);  // the last column of the screenshot button, any button
  EXPECT_EQ(screenshots, 1);
  // Neither press may reach the hook or send a key.
  bar->mouseDown(650, 5, 0, 0, 1);  // beyond the buttons
  bar->mouseDown(-1, -1, 0, 0, 1);  // elsewhere
  EXPECT_EQ(screenshots, 1);
  EXPECT_EQ(recorder->keys.size(), 11u);
}

// Button 11 starts at x 550. With the default level type, the flag flipped is layer 0's even
// though layer 2 is current.
TEST_F(ToolbarTest, ToggleSolidsFlipsTheFlagOfTheLevelTypesLayer) {
  recorder->current_layer = 2;
  bar->mouseDown(11 * 50 + 1, 1, 0, 0, 1);
  EXPECT_EQ(draw_solids, (std::vector<bool>{false, true, true, true}));  // layer 0's, whatever is current
  // A named area flips the current layer's flag instead, so index 2 turns false.
  recorder->level_type = LEVEL_TYPE_NAMED_AREA;
  bar->mouseDown(11 * 50 + 1, 1, 0, 0, 1);
  EXPECT_EQ(draw_solids, (std::vector<bool>{false, true, false, true}));  // the current layer's
  EXPECT_TRUE(recorder->keys.empty());
}

TEST_F(ToolbarTest, LitButtonsAndTheCaptionAfterASecondOfRest) {
  recorder->tool = TOOL_MAGIC_WAND;
  recorder->recording = true;
  recorder->current_layer = 1;
  recorder->layer_visible[1] = true;
  draw_solids[0] = false;  // the solids toggle is dark
  // Sets the time the test clock reports. The caption needs a full second of rest, so at 10.9 it
  // is absent and at 11.0 it is drawn.
  view_test::fixed_time = 10;
  bar->mouseMove(60, 20, 60, 20);  // rests on Fill
  EXPECT_EQ(bar->hoverButton, 1);
  auto frame = [&] {
    return picture(700, 90, 0, 0, 700, 90, [&] {
      al_clear_to_color(al_map_rgb(255, 255, 255));
      bar->draw(0, 0);
      bar->postDraw(0, 0);
    });
  };
  view_test::fixed_time = 10.9;
  ALLEGRO_BITMAP* early = frame();
  view_test::fixed_time = 11.0;
  ALLEGRO_BITMAP* shown = frame();
  golden::expect_matches(shown, "view/toolbar_caption");
  // A pixel inside the caption area stays white before the second has passed.
  EXPECT_EQ(rgba(early, 60 + 30, 20 + 24 + 5), 0xffffffff);  // no caption yet
  // Comparing the same point under the button in the two frames shows the caption changed what is
  // drawn there.
  EXPECT_NE(rgba(early, 50 + 5, 20 + 24), rgba(shown, 50 + 5, 20 + 24));
  // The move restarts the wait, so a frame at 11.0 again shows no caption.
  bar->mouseMove(61, 20, 61, 20);  // a one-pixel move hides it for another second
  EXPECT_EQ(rgba(frame(), 60 + 30, 20 + 24 + 5), 0xffffffff);
  bar->mouseMove(-1, -1, -1, -1);
  EXPECT_EQ(bar->hoverButton, -1);
}

// At scale 2 a palette tile covers 32 display pixels. Each press picks an anchor tile, and the
// release extent counts the anchor and is negative leftward or upward. For the first step, a press
// at (163, 65) gives tile (5, 2) and a release at (105, 158) gives tile (3, 4), so the width is -3
// (tiles 5 to 3) and the height is 3.
TEST_F(ViewFixture, TileSelectorPressDragAndRelease) {
  General::scale = 2;
  const int ts = 32;  // display pixels per palette tile
  struct Step {
    const char* what;
    int press_x, press_y, release_x, release_y;
    int x, y, w, h;
  };
  const Step steps[] = {
      {"drag left and down", 5 * ts + 3, 2 * ts + 1, 3 * ts + 9, 4 * ts + 30, 5, 2, -3, 3},
      {"one tile", 7, 7, 20, 20, 0, 0, 1, 1},
      {"back to the anchor", 2 * ts, ts, 2 * ts + 5, ts + 5, 2, 1, 1, 1},
      {"beyond the sheet", 40 * ts, 3 * ts, 41 * ts, 2 * ts, 40, 3, 2, -2},
  };
  for (const Step& s : steps) {
    selector.mouseDown(s.press_x, s.press_y, 0, 0, 1);
    EXPECT_TRUE(selector.selecting);
    // The last in-pane move sets the extent, because moves elsewhere leave it unchanged. A release
    // elsewhere still ends the selection.
    selector.mouseMove(s.press_x + 100, s.press_y + 100, 0, 0);
    selector.mouseMove(-1, -1, 0, 0);  // elsewhere: the extent keeps its value
    selector.mouseMove(s.release_x, s.release_y, 0, 0);
    selector.mouseUp(-1, -1, 0, 0, 1);
    EXPECT_FALSE(selector.selecting) << s.what;
    EXPECT_EQ(selector.selectionX, s.x) << s.what;
    EXPECT_EQ(selector.selectionY, s.y) << s.what;
    EXPECT_EQ(selector.selectionW, s.w) << s.what;
    EXPECT_EQ(selector.selectionH, s.h) << s.what;
  }
  // The comma expression sets a leftward selection and then asks for the block. A width of -3
  // anchored at x 5 covers tiles 3 to 5, so x comes out as 3.
  const TileBlock b = (selector.selectionX = 5, selector.selectionY = 2, selector.selectionW = -3,
                       selector.selectionH = 3, selector.selected_block());
  EXPECT_EQ(b.x, 3);
  EXPECT_EQ(b.y, 2);
  selector.mouseMove(0, 0, 0, 0);  // not selecting: a move changes nothing
  EXPECT_EQ(selector.selectionW, -3);
  // A press elsewhere does not start a selection.
  selector.mouseDown(-1, -1, 0, 0, 1);
  EXPECT_FALSE(selector.selecting);
}

}  // namespace
