// ivrel-tool render as a user runs it: the picture of a fixture level
// compared with a golden, and the ways it refuses or fails.
//
// tests/data/render (see make_fixture.py there): two sheets of different
// sizes with magenta parts, a 6 x 4 x 3 level using tiles of both, a tile of
// a sheet that is not loaded, a tile beyond its sheet, magenta tiles over
// tiles and over empty cells, solid cells and a group.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/map_bytes.h"
#include "tests/support/unprivileged_child.h"

namespace {

const std::string kFixture = std::string(IVREL_TEST_DATA) + "/render";
const std::string kLevel = kFixture + "/level.zqm";

struct ToolRun {
  int status = -1;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
  }
  void SetUp() override {
    char name[] = "/tmp/ivrel-render-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    tmp = name;
  }
  void TearDown() override {
    chmod(tmp.c_str(), 0700);
    std::filesystem::remove_all(tmp);
  }

  ToolRun tool(const std::vector<std::string>& args) {
    std::string cmd = "cd '" + tmp + "' && '" + IVREL_TOOL + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " >/dev/null 2>'" + tmp + "/.err'";
    ToolRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = slurp(tmp + "/.err");
    return r;
  }

  ALLEGRO_BITMAP* load(const std::string& path) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    return al_load_bitmap(path.c_str());
  }

  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp))
      if (entry.path().filename() != ".err") names.push_back(entry.path().filename());
    return names;
  }

  std::string tmp;
};

TEST_F(RenderTest, DrawsEveryLayerAtScaleOneWithTransparentEmptyCells) {
  const ToolRun r = tool({"render", kLevel, "out.png", "-tiles", kFixture});
  ASSERT_EQ(r.status, 0) << r.err;
  // The fixture's tile on a sheet that is not loaded is named, not drawn.
  EXPECT_EQ(r.err, "ivrel-tool: out.png: sheet 2 is not loaded from " + kFixture +
                       ": the tiles on it are not drawn\n");
  ALLEGRO_BITMAP* picture = load(tmp + "/out.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(al_get_bitmap_width(picture), 6 * 16);
  EXPECT_EQ(al_get_bitmap_height(picture), 4 * 16);
  // An empty cell of every layer stays fully transparent: no background.
  unsigned char red, green, blue, alpha;
  al_unmap_rgba(al_get_pixel(picture, 2 * 16 + 8, 3 * 16 + 8), &red, &green, &blue, &alpha);
  EXPECT_EQ(alpha, 0);
  golden::expect_matches(picture, "render/level.render");
  al_destroy_bitmap(picture);
}

// A sheet with partial alpha: the file holds the tile's own colour over an
// empty cell, and the blend of the two tiles over an opaque one.
TEST_F(RenderTest, PartlyTransparentTilesKeepTheirColourOverNothing) {
  const ALLEGRO_COLOR half_red = al_map_rgba(200, 40, 40, 128);
  const ALLEGRO_COLOR blue = al_map_rgba(20, 40, 200, 255);
  std::filesystem::create_directory(tmp + "/tiles");
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
  ALLEGRO_BITMAP* sheet = al_create_bitmap(32, 16);
  ASSERT_NE(sheet, nullptr);
  al_set_target_bitmap(sheet);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) al_put_pixel(x, y, x < 16 ? half_red : blue);
  ASSERT_TRUE(al_save_bitmap((tmp + "/tiles/tiles0.png").c_str(), sheet));
  al_destroy_bitmap(sheet);
  // 2 x 1 cells, 2 layers: layer 0 holds blue in cell 1, layer 1 the
  // half-transparent red in both cells.
  MapBytes map;
  map.text("ZQ3!").i16(2).i16(1).u8(2).fill(2, 0);
  map.u8(0).u8(1).u8(1).u8(0).u8(0);
  map.u8(1).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0);
  map.i16(0);
  ASSERT_TRUE(map.write_to(tmp + "/alpha.zqm"));

  const ToolRun r = tool({"render", "alpha.zqm", "alpha.png", "-tiles", tmp + "/tiles"});
  ASSERT_EQ(r.status, 0) << r.err;
  ALLEGRO_BITMAP* picture = load(tmp + "/alpha.png");
  ASSERT_NE(picture, nullptr);
  struct Expected {
    int x;
    int r, g, b, a;
  };
  // Over blue: 200 x 128/255 + 20 x 127/255 = 110, and so on.
  for (const Expected& e : {Expected{8, 200, 40, 40, 128}, Expected{24, 110, 40, 120, 255}}) {
    unsigned char red, green, blue_, alpha;
    al_unmap_rgba(al_get_pixel(picture, e.x, 8), &red, &green, &blue_, &alpha);
    EXPECT_NEAR(red, e.r, 1) << "x " << e.x;
    EXPECT_NEAR(green, e.g, 1) << "x " << e.x;
    EXPECT_NEAR(blue_, e.b, 1) << "x " << e.x;
    EXPECT_NEAR(alpha, e.a, 1) << "x " << e.x;
  }
  al_destroy_bitmap(picture);
}

TEST_F(RenderTest, TileSizeDecidesThePictureAndTilesLargerThanTheSheetsDrawNothing) {
  // At tile size 40 no sheet holds a whole tile: only marks and the group show.
  const ToolRun r = tool({"render", kLevel, "big.png", "-tiles", kFixture, "-tile_size", "40"});
  ASSERT_EQ(r.status, 0) << r.err;
  ALLEGRO_BITMAP* picture = load(tmp + "/big.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(al_get_bitmap_width(picture), 6 * 40);
  EXPECT_EQ(al_get_bitmap_height(picture), 4 * 40);
  golden::expect_matches(picture, "render/level.tile40");
  al_destroy_bitmap(picture);
}

TEST_F(RenderTest, RefusesAPictureLargerThanCanBeMade) {
  // Type 4, 200 x 100 empty cells, at the largest tile size.
  MapBytes map;
  map.i32(200).i32(100).i32(1);
  for (int cell = 0; cell < 200 * 100; ++cell) map.i32(-1).u8(255).u8(0);
  ASSERT_TRUE(map.write_to(tmp + "/wide.area"));
  const ToolRun r =
      tool({"render", "wide.area", "huge.png", "-quen", "-tiles", kFixture, "-tile_size", "256"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("51200 x 25600 pixels"), std::string::npos) << r.err;
  EXPECT_EQ(files(), std::vector<std::string>{"wide.area"});
}

TEST_F(RenderTest, AWriteIntoAMissingFolderFailsAndMakesNothing) {
  const std::string out = tmp + "/no/such/folder/out.png";
  const ToolRun r = tool({"render", kLevel, out, "-tiles", kFixture});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ivrel-tool: cannot render " + out), std::string::npos) << r.err;
  EXPECT_TRUE(files().empty());
}

// Permissions do not stop root, so the render runs as nobody; the tool, the
// level and its sheets are copied where nobody can read them.
TEST_F(RenderTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  ASSERT_EQ(chmod(tmp.c_str(), 0755), 0);
  for (const char* name : {"level.zqm", "tiles0.png", "tiles1.png"})
    std::filesystem::copy_file(kFixture + "/" + name, tmp + "/" + name);
  std::filesystem::copy_file(IVREL_TOOL, tmp + "/ivrel-tool");
  std::filesystem::create_directory(tmp + "/locked");
  std::ofstream(tmp + "/locked/old.png") << "old picture";
  chmod((tmp + "/locked").c_str(), 0555);

  const std::string cmd = "cd '" + tmp + "' && ./ivrel-tool render level.zqm locked/old.png -tiles . 2>/dev/null";
  const int status = unprivileged::run_as_nobody([&] {
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 200;
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(slurp(tmp + "/locked/old.png"), "old picture");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tmp + "/locked")) entries += !entry.is_directory();
  EXPECT_EQ(entries, 1);
}

TEST_F(RenderTest, ReplacingADirectoryFailsAndKeepsIt) {
  std::filesystem::create_directory(tmp + "/taken.png");
  const ToolRun r = tool({"render", kLevel, "taken.png", "-tiles", kFixture});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot render taken.png"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(tmp + "/taken.png"));
  EXPECT_EQ(files(), std::vector<std::string>{"taken.png"});
}

TEST_F(RenderTest, UsageAndLoadErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"render", kLevel}, 2, "render needs MAP and OUT"},
      {{"render", kLevel, "a.png", "b.png"}, 2, "render needs MAP and OUT"},
      {{"render", kLevel, "a.png", "-out-type", "2"}, 2, "-out-type is only for convert"},
      {{"render", tmp + "/missing.zqm", "a.png"}, 1, ""},
  };
  for (const Case& c : cases) {
    const ToolRun r = tool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_TRUE(files().empty());
}

}  // namespace
