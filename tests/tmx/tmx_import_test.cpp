// `ivrel-tool import` of the hand-made fixtures in tests/data/tmx (see
// make_fixtures.py there): every encoding and tileset form gives the same
// cells, the repacked sheets hold the right pixels, flips become baked
// variants, animated tiles their first frame, skipped things one line each.
#include "tests/tmx/tmx_test_support.h"
#include "tool/tmx/tmx_sheet_plan.h"

namespace tmx_test {
namespace {

constexpr int T = 4;  // tile edge of the fixtures

// Pixel (x, y) of fixture tile k, as make_fixtures.py draws it. `alpha`: the
// alpha.png variant (alpha 60y+30, no transparent colour).
std::array<uint8_t, 4> fixture_pixel(int k, int x, int y, bool alpha = false) {
  if (alpha) return {uint8_t(60 * k + 10), uint8_t(60 * x + 10), uint8_t(60 * y + 10), uint8_t(60 * y + 30)};
  if (k == 1 && x == 0 && y == 0) return {0, 0, 0, 0};  // magenta made transparent
  return {uint8_t(60 * k + 10), uint8_t(60 * x + 10), uint8_t(60 * y + 10), 255};
}

std::array<uint8_t, 4> at(const RgbaImage& img, int x, int y) {
  const uint8_t* p = img.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// Sheet tile `number` (2 tiles per row) against a picture function of (x, y).
template <typename Picture>
void expect_tile(const RgbaImage& sheet, int number, Picture picture, const std::string& what) {
  const int ox = (number % 2) * T, oy = (number / 2) * T;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x)
      ASSERT_EQ(at(sheet, ox + x, oy + y), picture(x, y)) << what << " pixel " << x << "," << y;
}

// [number, sheet] of each cell of the 3 x 2 x 2 fixtures' layers.
std::vector<std::pair<int, int>> numbers(const nlohmann::json& level, int layer) {
  std::vector<std::pair<int, int>> out;
  for (const auto& row : level["cells"])
    for (const auto& cell : row) out.emplace_back(cell[layer][0], cell[layer][1]);
  return out;
}

const std::vector<std::pair<int, int>> kLayer0 = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {-1, -1}, {0, 0}};
const std::vector<std::pair<int, int>> kLayer1 = {{-1, -1}, {-1, -1}, {3, 0}, {-1, -1}, {1, 0}, {-1, -1}};

struct FixtureCase {
  const char* file;
  bool alpha;  // alpha.png instead of the magenta-keyed tiles
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

class ImportFixtureTest : public TmxToolTest, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(ImportFixtureTest, GivesTheSameCellsAndSheet) {
  const FixtureCase& c = GetParam();
  const ToolRun r = tool({"import", kFixtures + "/" + c.file, tmp + "/out"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("open it with -tile_size 4"), std::string::npos) << r.out;

  const nlohmann::json level = dump(tmp + "/out/level.zqm", {"-tiles", tmp + "/out", "-tile_size", "4"});
  ASSERT_FALSE(level.is_null());
  EXPECT_EQ(level["type"], 1);
  EXPECT_EQ(level["width"], 3);
  EXPECT_EQ(level["height"], 2);
  EXPECT_EQ(level["layers"], 2);
  EXPECT_EQ(numbers(level, 0), kLayer0);
  EXPECT_EQ(numbers(level, 1), kLayer1);

  const RgbaImage sheet = read_png(tmp + "/out/tiles0.png");
  ASSERT_EQ(sheet.width, 2 * T);  // margin and spacing gone, no variants
  ASSERT_EQ(sheet.height, 2 * T);
  for (int k = 0; k < 4; ++k)
    expect_tile(sheet, k, [&](int x, int y) { return fixture_pixel(k, x, y, c.alpha); },
                "tile " + std::to_string(k));
  EXPECT_FALSE(std::filesystem::exists(tmp + "/out/tiles1.png"));
}

INSTANTIATE_TEST_SUITE_P(
    EncodingsAndTilesets, ImportFixtureTest,
    ::testing::Values(FixtureCase{"csv.tmx", false}, FixtureCase{"base64.tmx", false},
                      FixtureCase{"zlib.tmx", false}, FixtureCase{"gzip.tmx", false},
                      FixtureCase{"external.tmx", false}, FixtureCase{"spaced.tmx", false},
                      FixtureCase{"alpha.tmx", true}),
    [](const auto& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

// flipped.tmx: layer 0 = 1|H, 2|V, 3|D / 4|H|D, 1, 1|H; layer 1 = -, 2|V|H, - / -, -, 3|V|D.
TEST_F(TmxToolTest, FlippedTilesBecomeVariantsAfterTheTileset) {
  const ToolRun r = tool({"import", kFixtures + "/flipped.tmx", tmp + "/out"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json level = dump(tmp + "/out/level.zqm", {"-tiles", tmp + "/out", "-tile_size", "4"});
  // Variants in order of first use from number 4 on (row 2 of a 2-wide sheet);
  // the second 1|H reuses the first.
  const std::vector<std::pair<int, int>> layer0 = {{4, 0}, {5, 0}, {6, 0}, {7, 0}, {0, 0}, {4, 0}};
  const std::vector<std::pair<int, int>> layer1 = {{-1, -1}, {8, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {9, 0}};
  EXPECT_EQ(numbers(level, 0), layer0);
  EXPECT_EQ(numbers(level, 1), layer1);

  const RgbaImage sheet = read_png(tmp + "/out/tiles0.png");
  ASSERT_EQ(sheet.width, 2 * T);
  ASSERT_EQ(sheet.height, 5 * T);  // 2 rows of tiles, 3 rows for 6 variants
  const int e = T - 1;
  auto tile = [](int k) { return [k](int x, int y) { return fixture_pixel(k, x, y); }; };
  for (int k = 0; k < 4; ++k) expect_tile(sheet, k, tile(k), "original " + std::to_string(k));
  // Mirror images, a transpose, and the two rotations they compose to.
  expect_tile(sheet, 4, [&](int x, int y) { return tile(0)(e - x, y); }, "tile 0 mirrored left-right");
  expect_tile(sheet, 5, [&](int x, int y) { return tile(1)(x, e - y); }, "tile 1 mirrored top-bottom");
  expect_tile(sheet, 6, [&](int x, int y) { return tile(2)(y, x); }, "tile 2 transposed");
  expect_tile(sheet, 7, [&](int x, int y) { return tile(3)(y, e - x); }, "tile 3 turned clockwise");
  expect_tile(sheet, 8, [&](int x, int y) { return tile(1)(e - x, e - y); }, "tile 1 turned half way");
  expect_tile(sheet, 9, [&](int x, int y) { return tile(2)(e - y, x); }, "tile 2 turned anticlockwise");
}

TEST_F(TmxToolTest, AnimatedTileBecomesItsFirstFrame) {
  const ToolRun r = tool({"import", kFixtures + "/animated.tmx", tmp + "/out"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "ivrel-tool: animated tiles show their first frame\n");
  const nlohmann::json level = dump(tmp + "/out/level.zqm", {"-tiles", tmp + "/out", "-tile_size", "4"});
  std::vector<std::pair<int, int>> layer0 = kLayer0;
  layer0[0] = layer0[5] = {3, 0};  // tile 0 is animated; its first frame is tile 3
  EXPECT_EQ(numbers(level, 0), layer0);
}

TEST_F(TmxToolTest, SkippedThingsAreNamedOneLineEach) {
  const ToolRun r = tool({"import", kFixtures + "/skipped.tmx", tmp + "/out", "-out-type", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "ivrel-tool: image layer 'Sky' is skipped\n"
            "ivrel-tool: object layer 'Spawns' is skipped\n"
            "ivrel-tool: map properties are skipped\n");
  const nlohmann::json level = dump(tmp + "/out/level.zqm", {"-quen", "-tiles", tmp + "/out", "-tile_size", "4"});
  EXPECT_EQ(level["type"], 4);
  EXPECT_EQ(level["cells"][0][1][0][0], 1);
}

// Tile layers inside layer groups come in document order; a hidden one is
// imported all the same; a layer without a size has the map's.
TEST_F(TmxToolTest, LayerGroupsAreFlattenedAndHiddenLayersKept) {
  std::filesystem::copy_file(kFixtures + "/tiles.png", tmp + "/tiles.png");
  spit(tmp + "/groups.tmx",
       "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"4\" tileheight=\"4\">"
       "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"4\" tileheight=\"4\"><image source=\"tiles.png\"/></tileset>"
       "<layer name=\"Bottom\"><data encoding=\"csv\">1,0</data></layer>"
       "<group name=\"G\" visible=\"0\"><layer name=\"Inner\" width=\"2\" height=\"1\">"
       "<data encoding=\"csv\">0,4</data></layer></group>"
       "<layer name=\"Top\" width=\"2\" height=\"1\"><data encoding=\"csv\">2,0</data></layer></map>");
  const ToolRun r = tool({"import", tmp + "/groups.tmx", tmp + "/out"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "ivrel-tool: layer groups are flattened\n"
            "ivrel-tool: layer 'Inner' is hidden in the map; it is imported all the same\n");
  const nlohmann::json level = dump(tmp + "/out/level.zqm", {"-tiles", tmp + "/out", "-tile_size", "4"});
  EXPECT_EQ(level["layers"], 3);
  EXPECT_EQ(level["cells"][0][0][0][0], 0);
  EXPECT_EQ(level["cells"][0][1][1][0], 3);
  EXPECT_EQ(level["cells"][0][0][2][0], 1);
}

// Groups and solids lie on cells of the map or are skipped: a level stores
// cell positions in 16 bits, where one outside would come back elsewhere.
TEST_F(TmxToolTest, GroupsAndSolidsOutsideTheMapAreSkippedWithANote) {
  std::filesystem::copy_file(kFixtures + "/tiles.png", tmp + "/tiles.png");
  auto rect = [](int x, int y, int w, int h, const char* groups) {
    std::string o = "<object x=\"" + std::to_string(x * 4) + "\" y=\"" + std::to_string(y * 4) +
                    "\" width=\"" + std::to_string(w * 4) + "\" height=\"" + std::to_string(h * 4) + "\"";
    if (!groups) return o + "/>";
    return o + "><properties><property name=\"groups\" value=\"" + groups + "\"/></properties></object>";
  };
  spit(tmp + "/outside.tmx",
       "<map orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"4\" tileheight=\"4\">"
       "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"4\" tileheight=\"4\"><image source=\"tiles.png\"/></tileset>"
       "<layer name=\"L\"><data encoding=\"csv\">1,0,0,0,0,0</data></layer>"
       "<objectgroup name=\"Groups\"><properties><property name=\"ivrel\" value=\"groups\"/></properties>" +
           rect(100000, 100000, 1, 1, "1") + rect(-1, 0, 2, 1, "2") + rect(2, 1, 2, 1, "3") +
           rect(1, 0, 2, 2, "4,5") + "</objectgroup>"
       "<objectgroup name=\"Solids\"><properties><property name=\"ivrel\" value=\"solids\"/>"
       "<property name=\"layer\" type=\"int\" value=\"0\"/></properties>" +
           rect(0, 1, 1, 1, nullptr) + rect(3, 0, 1, 1, nullptr) + "</objectgroup></map>");
  const ToolRun r = tool({"import", tmp + "/outside.tmx", tmp + "/out"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "ivrel-tool: objects of 'Groups' that are not rectangles on whole cells of the map are skipped\n"
            "ivrel-tool: objects of 'Solids' that are not rectangles on whole cells of the map are skipped\n");
  const nlohmann::json level = dump(tmp + "/out/level.zqm", {"-tiles", tmp + "/out", "-tile_size", "4"});
  EXPECT_EQ(level["groups"], nlohmann::json::parse(R"([{"flags":24,"x":1,"y":0,"w":2,"h":2}])"));
  EXPECT_EQ(level["cells"][1][0][0][2], 1) << "the solid inside the map";
}

// Many tilesets: each cell finds the last tileset whose firstgid is not above
// its gid, at the edges of every tileset's range.
TEST(SheetPlanTest, ManyTilesetsAreFoundByGid) {
  TmxMap map;
  map.width = 6;
  map.height = 1;
  const int kSets = 2000;
  std::vector<TilesetGrid> grids;
  for (int s = 0; s < kSets; ++s) {
    TmxTileset ts;
    ts.firstgid = 5 + 3 * s;  // tiles 0 and 1 of each tileset; a gid gap after each
    map.tilesets.push_back(ts);
    grids.push_back(TilesetGrid{2, 1});
  }
  TmxTileLayer layer;
  layer.gids = {5, 6, 5 + 3 * 1234, 6 + 3 * 1234, 5 + 3 * 1999, 6 + 3 * 1999};
  map.layers.push_back(layer);
  SheetPlan plan;
  std::string error;
  ASSERT_TRUE(plan_sheets(map, grids, 1, plan, error)) << error;
  const int sheets[6] = {0, 0, 1234, 1234, 1999, 1999};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(plan.grid.at(0, c, 0).sheet, sheets[c]) << "column " << c;
    EXPECT_EQ(plan.grid.at(0, c, 0).number, c % 2) << "column " << c;
  }
  for (uint32_t outside : {4u, 7u, 7u + 3 * 1999}) {
    map.layers[0].gids[0] = outside;
    EXPECT_FALSE(plan_sheets(map, grids, 1, plan, error)) << outside;
    EXPECT_NE(error.find("gid " + std::to_string(outside) + " is beyond every tileset"), std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace tmx_test

namespace tmx_test {
namespace {

// Each format Allegro writes, saved under a name that says another: the
// header is read by the content, and the image decodes to that size.
TEST_F(TmxToolTest, ImageFormatAndSizeComeFromTheContentWhateverTheName) {
  ASSERT_TRUE(al_init() && al_init_image_addon());
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  ALLEGRO_BITMAP* bitmap = al_create_bitmap(24, 8);
  ASSERT_NE(bitmap, nullptr);
  al_set_target_bitmap(bitmap);
  al_clear_to_color(al_map_rgb(200, 100, 50));
  for (const char* format : {".png", ".tga", ".bmp", ".jpg"}) {
    const std::string real = tmp + "/image" + format;
    ASSERT_TRUE(al_save_bitmap(real.c_str(), bitmap)) << format;
    const std::string misnamed = tmp + "/image" + format + (std::string(format) == ".png" ? ".tga" : ".png");
    std::filesystem::rename(real, misnamed);
    TmxImage image;
    image.path = misnamed;
    ImageHeader header;
    std::string error;
    ASSERT_TRUE(read_tileset_image_header(image, header, error)) << format << ": " << error;
    EXPECT_EQ(header.format, format);
    EXPECT_EQ(header.width, 24);
    EXPECT_EQ(header.height, 8);
    RgbaImage pixels;
    ASSERT_TRUE(load_tileset_image(image, header, pixels, error)) << format << ": " << error;
    EXPECT_EQ(pixels.width, 24);
    EXPECT_EQ(pixels.height, 8);
  }
  al_destroy_bitmap(bitmap);
}

}  // namespace
}  // namespace tmx_test
