// ivrel-tool thumbnail as a file manager runs it: where the sheets come
// from, the fitted size, the pixels (the render path's, scaled), and the
// refusals that write nothing.
//
// The level is tests/data/render's (6 x 4 cells of 16 pixels: a 96 x 64
// picture; solid cells (0, 0), (2, 2), (5, 3)); level.render.png is its
// `render` picture.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tool/tool_test_support.h"

namespace {

namespace fs = std::filesystem;
using tool_test::ToolRun;

// The folder holds level.zqm, the sheets tiles0.png and tiles1.png, and level.render.png, which
// the tests copy or compare against.
const std::string kRender = std::string(IVREL_TEST_DATA) + "/render";

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

class ThumbnailTest : public tool_test::ToolTest {
 protected:
  // Allegro and its image addon are started once for the suite; load and at need them to read PNGs
  // and their pixels.
  static void SetUpTestSuite() {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
  }
  // The "alone" folder holds the map without sheets and config holds no settings, so every test
  // must supply sheets itself, and RefusalsWriteNothing relies on their absence.
  void SetUp() override {
    ToolTest::SetUp();
    // A user with no settings yet, and a folder holding the map alone.
    fs::create_directories(tmp + "/config");
    fs::create_directories(tmp + "/alone");
    fs::copy_file(kRender + "/level.zqm", tmp + "/alone/level.zqm");
  }
  // Every bitmap that load returned is destroyed here, so tests can stop early on an ASSERT
  // without leaking pictures.
  void TearDown() override {
    for (ALLEGRO_BITMAP* b : pictures) al_destroy_bitmap(b);
    ToolTest::TearDown();
  }

  // thumbnail with `args` after the word, XDG_CONFIG_HOME in the sandbox.
  ToolRun thumbnail(const std::vector<std::string>& args) {
    // XDG_CONFIG_HOME points the tool at the sandbox's config folder; each argument is wrapped in
    // single quotes so the shell passes it as one word.
    std::string cmd = "XDG_CONFIG_HOME='" + tmp + "/config' \"$TOOL\" thumbnail";
    for (const std::string& a : args) cmd += " '" + a + "'";
    return shell(cmd);
  }

  // Writes settings to the config.txt the tool reads under the sandbox config home, replacing any
  // earlier contents.
  void remember(const std::string& settings) {
    fs::create_directories(tmp + "/config/Brackwyn/Ivrel");
    std::ofstream(tmp + "/config/Brackwyn/Ivrel/config.txt") << settings;
  }

  // The picture at `path` with its colours as stored (not premultiplied).
  ALLEGRO_BITMAP* load(const std::string& path) {
    // Loading without premultiplied alpha keeps the stored channel values, so the exact
    // comparisons and the averaging checks below see the file's numbers; a failed load returns
    // null and is not kept.
    ALLEGRO_BITMAP* b = al_load_bitmap_flags(path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    if (b) pictures.push_back(b);
    return b;
  }

  static Rgba at(ALLEGRO_BITMAP* b, int x, int y) {
    unsigned char r, g, bl, a;
    al_unmap_rgba(al_get_pixel(b, x, y), &r, &g, &bl, &a);
    return {r, g, bl, a};
  }

  std::vector<ALLEGRO_BITMAP*> pictures;
};

// A size of 96 equals the picture's own width (6 cells of 16 pixels), so no scaling happens and
// every pixel outside the solid cells must match the render picture exactly.
TEST_F(ThumbnailTest, AtFullSizeItIsTheRenderPictureWithoutSolidMarks) {
  fs::copy_file(kRender + "/tiles0.png", tmp + "/alone/tiles0.png");
  fs::copy_file(kRender + "/tiles1.png", tmp + "/alone/tiles1.png");
  const ToolRun r = thumbnail({"alone/level.zqm", "full.png", "96"});
  ASSERT_EQ(r.status, 0) << r.err;
  ALLEGRO_BITMAP* thumb = load(tmp + "/full.png");
  ALLEGRO_BITMAP* render = load(kRender + "/level.render.png");
  ASSERT_TRUE(thumb && render);
  ASSERT_EQ(al_get_bitmap_width(thumb), 96);
  ASSERT_EQ(al_get_bitmap_height(thumb), 64);
  const int solid[][2] = {{0, 0}, {2, 2}, {5, 3}};  // column, row
  int differing_in_solid_cells = 0;
  for (int y = 0; y < 64; y++) {
    for (int x = 0; x < 96; x++) {
      bool in_solid = false;
      // A pixel lies in a solid cell when its cell coordinates match one entry, e.g. pixel (35,
      // 40) gives 35 / 16 = 2 and 40 / 16 = 2, cell (2, 2).
      for (const auto& c : solid) in_solid |= x / 16 == c[0] && y / 16 == c[1];
      if (in_solid) {
        differing_in_solid_cells += !(at(thumb, x, y) == at(render, x, y));
        continue;
      }
      ASSERT_EQ(at(thumb, x, y), at(render, x, y)) << "pixel " << x << ", " << y;
    }
  }
  // Solid-cell pixels are only counted, not required to match; at least one must differ to show
  // the render picture's solid marks are absent.
  EXPECT_GT(differing_in_solid_cells, 0) << "the solid marks should be left out";
}

// Size 48 halves the 96 x 64 picture to 48 x 32, keeping its 3:2 aspect, so each thumbnail pixel
// covers exactly one 2 x 2 block.
TEST_F(ThumbnailTest, SmallerSizesAverageTheFullPictureAndKeepItsAspect) {
  fs::copy_file(kRender + "/tiles0.png", tmp + "/alone/tiles0.png");
  fs::copy_file(kRender + "/tiles1.png", tmp + "/alone/tiles1.png");
  ASSERT_EQ(thumbnail({"alone/level.zqm", "full.png", "96"}).status, 0);
  ALLEGRO_BITMAP* full = load(tmp + "/full.png");
  const ToolRun r = thumbnail({"alone/level.zqm", "half.png", "48"});
  ASSERT_EQ(r.status, 0) << r.err;
  ALLEGRO_BITMAP* half = load(tmp + "/half.png");
  ASSERT_TRUE(full && half);
  ASSERT_EQ(al_get_bitmap_width(half), 48);
  ASSERT_EQ(al_get_bitmap_height(half), 32);
  // Each pixel: the mean of its 2 x 2 block, colours weighted by alpha.
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 48; x++) {
      // Alpha is the rounded mean of the four alphas and each colour the alpha-weighted mean, e.g.
      // alphas 255, 255, 0, 0 with reds 100 and 200 on the opaque pair give alpha (510 + 2) / 4 =
      // 128 and red (76500 + 255) / 510 = 150.
      int rgb[3] = {0, 0, 0}, alpha = 0;
      for (int dy = 0; dy < 2; dy++) {
        for (int dx = 0; dx < 2; dx++) {
          const Rgba p = at(full, 2 * x + dx, 2 * y + dy);
          rgb[0] += p.r * p.a;
          rgb[1] += p.g * p.a;
          rgb[2] += p.b * p.a;
          alpha += p.a;
        }
      }
      const Rgba got = at(half, x, y);
      EXPECT_EQ(got.a, (alpha + 2) / 4) << x << ", " << y;
      // A fully transparent block has no weighted colour to check, so only its alpha is compared.
      if (alpha) {
        EXPECT_EQ(got.r, (rgb[0] + alpha / 2) / alpha) << x << ", " << y;
        EXPECT_EQ(got.g, (rgb[1] + alpha / 2) / alpha) << x << ", " << y;
        EXPECT_EQ(got.b, (rgb[2] + alpha / 2) / alpha) << x << ", " << y;
      }
    }
  }
}

TEST_F(ThumbnailTest, SheetsComeFromTilesThenTheMapsFolderThenTheSettings) {
  const std::string sheets = tmp + "/sheets";
  fs::create_directories(sheets);
  fs::copy_file(kRender + "/tiles0.png", sheets + "/tiles0.png");
  fs::copy_file(kRender + "/tiles1.png", sheets + "/tiles1.png");
  struct Case {
    const char* name;
    std::string settings;           // config.txt, "" = none
    std::vector<std::string> args;  // after the word
    int width, height;              // of the picture written
  };
  // A size of 256 is above the picture's, and the expected sizes show the picture is written at
  // its own size, not enlarged: 96 x 64 at tile size 16, 192 x 128 at 32; size 40 gives 40 x 27,
  // 64 * 40 / 96 = 26.67 rounded.
  const Case cases[] = {
      {"remembered tile folder", "tile_path=" + sheets + "\n", {"alone/level.zqm", "out.png", "256"}, 96, 64},
      {"remembered tile size", "tile_size=32\ntile_path=" + sheets + "\n",
       {"alone/level.zqm", "out.png", "256"}, 192, 128},
      {"-tile_size over the remembered one", "tile_size=32\ntile_path=" + sheets + "\n",
       {"alone/level.zqm", "out.png", "256", "-tile_size", "16"}, 96, 64},
      {"-tiles", "", {"alone/level.zqm", "out.png", "256", "-tiles", sheets}, 96, 64},
      {"sheets beside the map", "tile_path=/nowhere\n", {"sheets/level.zqm", "out.png", "256"}, 96, 64},
      {"a size below the picture's", "", {"sheets/level.zqm", "out.png", "40", "-tiles", sheets}, 40, 27},
  };
  // The cases that open sheets/level.zqm find the map in the same folder as the sheets, even when
  // the remembered tile_path names a folder that does not exist.
  fs::copy_file(kRender + "/level.zqm", sheets + "/level.zqm");
  for (const Case& c : cases) {
    // Each case starts with no settings and no picture, so nothing left by an earlier case can
    // make it pass.
    fs::remove_all(tmp + "/config");
    fs::remove(tmp + "/out.png");
    if (!c.settings.empty()) remember(c.settings);
    const ToolRun r = thumbnail(c.args);
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    ALLEGRO_BITMAP* b = load(tmp + "/out.png");
    ASSERT_TRUE(b) << c.name;
    EXPECT_EQ(al_get_bitmap_width(b), c.width) << c.name;
    EXPECT_EQ(al_get_bitmap_height(b), c.height) << c.name;
  }
  // Nothing here creates the settings folder: a thumbnailer only reads.
  fs::remove_all(tmp + "/config");
  // This run has no config folder at all and must still succeed without creating one.
  ASSERT_EQ(thumbnail({"sheets/level.zqm", "out.png", "64"}).status, 0);
  EXPECT_FALSE(fs::exists(tmp + "/config/Brackwyn"));
}

TEST_F(ThumbnailTest, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;  // part of standard error
  };
  // Status 1 marks failures to find the map or any sheet, status 2 a bad or missing size; "alone"
  // has no sheets and the config is empty, so the first case finds none.
  const Case cases[] = {
      {"no sheets anywhere", {"alone/level.zqm", "out.png", "128"}, 1, "no tile sheets"},
      {"a map that is not there", {"alone/missing.zqm", "out.png", "128"}, 1, "missing.zqm"},
      {"size 0", {"alone/level.zqm", "out.png", "0"}, 2, "SIZE"},
      {"size too large", {"alone/level.zqm", "out.png", "4097"}, 2, "SIZE"},
      {"size not a number", {"alone/level.zqm", "out.png", "12px"}, 2, "SIZE"},
      {"no size", {"alone/level.zqm", "out.png"}, 2, "thumbnail needs"},
  };
  for (const Case& c : cases) {
    const ToolRun r = thumbnail(c.args);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    // Each refusal must leave out.png absent, not even an empty or partial file.
    EXPECT_FALSE(fs::exists(tmp + "/out.png")) << c.name;
  }
}

}  // namespace
