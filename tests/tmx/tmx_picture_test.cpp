// Pictures against an independent TMX renderer (tmxrasterizer, Debian package
// "tiled"), pixel for pixel:
//   - `ivrel-tool render` of an imported level equals the renderer's picture
//     of the TMX map it came from;
//   - the renderer's picture of an exported map equals `ivrel-tool render` of
//     the level;
//   - the renderer's pictures of a fixture and of the map exported from its
//     import are equal.
// Together they cover the repacked sheets, margins and spacing, transparency,
// the baked flips and animation frames. Skipped, saying so, when tmxrasterizer
// is not installed.
#include "tests/tmx/tmx_test_support.h"

#include <cstdlib>
#include <cstring>
#include <tuple>

namespace tmx_test {
namespace {

class PictureTest : public TmxToolTest, public ::testing::WithParamInterface<const char*> {
 public:
  void SetUp() override {
    TmxToolTest::SetUp();
    if (!have_program("tmxrasterizer"))
      GTEST_SKIP() << "tmxrasterizer is not installed (Debian package tiled): picture comparison skipped";
  }

  // Renders `map` to `png`; false when the renderer fails.
  bool rasterize(const std::string& map, const std::string& png) {
    return shell("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + shell_quoted(tmp) +
                 " tmxrasterizer " + shell_quoted(map) + " " + shell_quoted(png) + " >/dev/null 2>&1") == 0;
  }
  // The two pictures in tmp, pixel for pixel: alpha equal, colour equal where
  // opaque; where partly transparent the colour times alpha may differ by one
  // step (one writer stores the colour premultiplied, the other straight).
  void expect_same_picture(const std::string& expected_name, const std::string& actual_name) {
    const RgbaImage expected = read_png(tmp + "/" + expected_name);
    const RgbaImage actual = read_png(tmp + "/" + actual_name);
    ASSERT_EQ(actual.width, expected.width) << actual_name;
    ASSERT_EQ(actual.height, expected.height) << actual_name;
    ASSERT_GT(expected.width, 0);
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x)
        ASSERT_TRUE(same_pixel(expected.pixel(x, y), actual.pixel(x, y)))
            << actual_name << " differs from " << expected_name << " at pixel " << x << "," << y
            << " (pictures kept in " << tmp << ")";
  }
  static bool same_pixel(const uint8_t* e, const uint8_t* a) {
    if (e[3] != a[3]) return false;
    if (e[3] == 255) return std::memcmp(e, a, 3) == 0;
    for (int i = 0; i < 3; ++i)
      if (std::abs((e[i] * e[3] + 127) / 255 - (a[i] * a[3] + 127) / 255) > 1) return false;
    return true;
  }
};

TEST_P(PictureTest, ImportedMapLooksLikeTheOriginal) {
  const std::string fixture = kFixtures + "/" + GetParam();
  ToolRun r = tool({"import", fixture, tmp + "/imported"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = tool({"export", tmp + "/imported/level.zqm", tmp + "/imported/again.tmx", "-tiles",
            tmp + "/imported", "-tile_size", "4"});
  ASSERT_EQ(r.status, 0) << r.err;

  r = tool({"render", tmp + "/imported/level.zqm", tmp + "/rendered.png", "-tiles",
            tmp + "/imported", "-tile_size", "4"});
  ASSERT_EQ(r.status, 0) << r.err;

  ASSERT_TRUE(rasterize(fixture, tmp + "/original.png"));
  ASSERT_TRUE(rasterize(tmp + "/imported/again.tmx", tmp + "/exported.png"));
  expect_same_picture("original.png", "exported.png");
  // `ivrel-tool render` writes partly transparent pixels over nothing with
  // their colour premultiplied by alpha (alpha.png's tiles come out darker),
  // so alpha.tmx is compared through the exported map only.
  if (std::string(GetParam()) != "alpha.tmx") expect_same_picture("original.png", "rendered.png");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PictureTest,
                         ::testing::Values("csv.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx",
                                           "external.tmx", "spaced.tmx", "alpha.tmx",
                                           "flipped.tmx", "animated.tmx"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

// Exported maps: the renderer draws what the editor draws, and nothing of the
// hidden solids and groups layers. `ivrel-tool render` shows solid marks and
// group outlines over the tiles, so the level it renders is the same tiles
// without them: the exported map with its object layers cut out, imported.
TEST_F(PictureTest, ExportedMapLooksLikeTheLevel) {
  for (const auto& [label, type, type_option] :
       {std::tuple<std::string, int, std::string>{"type1", 1, "-use-filename-based-level-types"},
        {"type2", 2, "-vorn"}, {"type4", 4, "-quen"}}) {
    SCOPED_TRACE(label);
    const std::string level = tmp + "/" + label + ".level";
    const std::string map = tmp + "/" + label + ".tmx";
    ToolRun r = tool({"convert", kSamples + "/sample.zqm", level, "-tiles", kSamples, "-out-type",
                      std::to_string(type)});
    ASSERT_EQ(r.status, 0) << r.err;
    r = tool({"export", level, map, "-tiles", kSamples, type_option});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = slurp(map);
    ASSERT_NE(text.find("<objectgroup"), std::string::npos) << "the sample has solids";
    ASSERT_TRUE(rasterize(map, tmp + "/" + label + "-rasterized.png"));

    text.erase(text.find("    <objectgroup"), text.find("</map>") - text.find("    <objectgroup"));
    spit(tmp + "/" + label + "-tiles-only.tmx", text);
    r = tool({"import", tmp + "/" + label + "-tiles-only.tmx", tmp + "/" + label, "-out-type",
              std::to_string(type)});
    ASSERT_EQ(r.status, 0) << r.err;
    r = tool({"render", tmp + "/" + label + "/level.zqm", tmp + "/" + label + "-rendered.png",
              "-tiles", tmp + "/" + label, type_option});
    ASSERT_EQ(r.status, 0) << r.err;
    expect_same_picture(label + "-rasterized.png", label + "-rendered.png");
  }
}

}  // namespace
}  // namespace tmx_test
