// The empty palette's hint: its lines, and that the palette draws them while
// no tile sheet is loaded.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "editor/general.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/level_draw.h"
#include "editor/view/palette_hint.h"
#include "quib/widget.h"

namespace {

// Returns the process's working folder, or an empty string when getcwd fails (for instance when
// the path is longer than PATH_MAX). The expected hint lines are built from it, because relative
// folders are expected to come out absolute.
std::string cwd() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Each case pairs a folder and a samples folder with the exact lines expected. An empty samples
// folder gives one line, and any other gives a second "Sample sheets" line. Dots and a trailing
// slash are expected to be resolved, so "/usr/../usr/" becomes "/usr".
TEST(PaletteHint, NamesTheFolderAbsoluteAndTheSamplesWhenKnown) {
  struct Case {
    const char* name;
    std::string folder, samples;
    std::vector<std::string> lines;
  };
  const std::string here = cwd();
  const Case cases[] = {
      {"the working folder", ".", "", {"No tile sheets in " + here + ": File > Load Tiles"}},
      {"a relative folder that is not there", "gone/away", "",
       {"No tile sheets in " + here + "/gone/away: File > Load Tiles"}},
      {"an absolute folder, with the samples", "/nowhere/tiles", "/usr/share/ivrel/samples",
       {"No tile sheets in /nowhere/tiles: File > Load Tiles",
        "Sample sheets: /usr/share/ivrel/samples"}},
      {"a folder given with dots", "/usr/../usr/", "", {"No tile sheets in /usr: File > Load Tiles"}},
  };
  for (const Case& c : cases) EXPECT_EQ(palette_hint_lines(c.folder, c.samples), c.lines) << c.name;
}

class PaletteHintDrawing : public ::testing::Test {
 protected:
  // The font addons must be up before the TTF loads, and the memory-bitmap flag is set first so
  // the glyphs need no display. The hint is expected only for an empty palette, so loaded sheets
  // would make every drawing check meaningless.
  void SetUp() override {
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    font = al_load_ttf_font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16, 0);
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core (scripts/install-deps)";
    quib::setFont(font);
    ASSERT_FALSE(tile_sheets_loaded());
  }
  // The font is detached from quib before it is freed. The samples folder and general settings are
  // reset so later tests start from defaults.
  void TearDown() override {
    quib::setFont(nullptr);
    al_destroy_font(font);
    palette_samples_folder.clear();
    reset_general_settings();
  }

  // The palette of an empty tile folder drawn on white; the right-most and
  // lowest dark pixels (-1 when none).
  void draw(int* right, int* bottom) {
    ALLEGRO_BITMAP* b = al_create_bitmap(900, 80);
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(b);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    tileDrawCallback(0, 0, 0, 0, 900, 80, -1);
    // Restores the previous target before the bitmap is read and destroyed.
    al_set_target_bitmap(previous);
    *right = *bottom = -1;
    for (int y = 0; y < 80; y++) {
      for (int x = 0; x < 900; x++) {
        unsigned char r, g, bl;
        al_unmap_rgb(al_get_pixel(b, x, y), &r, &g, &bl);
        // A pixel counts as dark when its channels sum to under 200 out of 765. This ignores the
        // white background and the light edges of anti-aliased glyphs.
        if (r + g + bl < 200) {
          *right = std::max(*right, x);
          *bottom = std::max(*bottom, y);
        }
      }
    }
    al_destroy_bitmap(b);
  }

  ALLEGRO_FONT* font = nullptr;
};

// Extents are compared instead of exact pixels, so the checks do not depend on how the font
// rasterises.
TEST_F(PaletteHintDrawing, OneLineForTheFolderAndOneForTheSamples) {
  int right_short, bottom_short, right_long, bottom_long, right_samples, bottom_samples;
  tile_load_path = "/t";
  draw(&right_short, &bottom_short);
  tile_load_path = "/a/much/longer/folder/name";
  draw(&right_long, &bottom_long);
  palette_samples_folder = "/usr/share/ivrel/samples";
  draw(&right_samples, &bottom_samples);

  ASSERT_GT(right_short, 100) << "no hint drawn";
  // With a single line at the top, the lowest dark pixel sits above an 8-pixel margin plus one
  // line height.
  EXPECT_LT(bottom_short, 8 + al_get_font_line_height(font)) << "one line, at the top";
  // Only the folder text changed between the first two draws, so a right edge at least 100 pixels
  // further out shows the path is printed.
  EXPECT_GT(right_long, right_short + 100) << "the folder is part of the line";
  // The samples line adds more than half a line height below the folder line.
  EXPECT_GT(bottom_samples, bottom_long + al_get_font_line_height(font) / 2) << "a second line";
}

}  // namespace
