// Pictures: an imported map looks as the TMX map it came from, as drawn by an
// independent TMX renderer (tmxrasterizer, Debian package "tiled"): the
// original fixture and the map exported from the imported level are rendered
// and compared pixel for pixel. That covers the repacked sheets, margins and
// spacing, transparency, the baked flips and animation frames at once.
// Skipped, saying so, when tmxrasterizer is not installed.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include "tests/tmx/tmx_test_support.h"
#include "tool/tmx/tmx_images.h"

namespace tmx_test {
namespace {

class PictureTest : public TmxToolTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Renders `map` to `png`; false when the renderer fails.
  bool rasterize(const std::string& map, const std::string& png) {
    return shell("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + shell_quoted(tmp) +
                 " tmxrasterizer " + shell_quoted(map) + " " + shell_quoted(png) + " >/dev/null 2>&1") == 0;
  }
  RgbaImage read(const std::string& png) {
    static const bool ready = al_init() && al_init_image_addon();
    EXPECT_TRUE(ready);
    TmxImage image;
    image.path = png;
    RgbaImage out;
    std::string error;
    EXPECT_TRUE(load_tileset_image(image, out, error)) << error;
    return out;
  }
};

TEST_P(PictureTest, ImportedMapLooksLikeTheOriginal) {
  if (!have_program("tmxrasterizer"))
    GTEST_SKIP() << "tmxrasterizer is not installed (Debian package tiled): picture comparison skipped";
  const std::string fixture = kFixtures + "/" + GetParam();
  ToolRun r = tool({"import", fixture, tmp + "/imported"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = tool({"export", tmp + "/imported/level.zqm", tmp + "/imported/again.tmx", "-tiles",
            tmp + "/imported", "-tile_size", "4"});
  ASSERT_EQ(r.status, 0) << r.err;

  ASSERT_TRUE(rasterize(fixture, tmp + "/original.png"));
  ASSERT_TRUE(rasterize(tmp + "/imported/again.tmx", tmp + "/imported.png"));
  const RgbaImage expected = read(tmp + "/original.png");
  const RgbaImage actual = read(tmp + "/imported.png");
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  ASSERT_GT(expected.width, 0);
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      ASSERT_EQ(0, std::memcmp(actual.pixel(x, y), expected.pixel(x, y), 4))
          << "pixel " << x << "," << y << " differs (pictures kept in " << tmp << ")";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PictureTest,
                         ::testing::Values("csv.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx",
                                           "external.tmx", "spaced.tmx", "alpha.tmx",
                                           "flipped.tmx", "animated.tmx"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace tmx_test
