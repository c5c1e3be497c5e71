// Every level type through `ivrel-tool export` and `ivrel-tool import` gives
// back the same level: `ivrel-tool dump` of the imported level equals that of
// the original, solids and groups included.
#include "tests/support/map_bytes.h"
#include "tests/tmx/tmx_test_support.h"

namespace tmx_test {
namespace {

struct RoundTripCase {
  const char* label;
  int type;
  std::string tiles;                     // sheet folder of the original
  std::vector<std::string> type_options;  // how the tool reads this type
  // Writes the original into `dir` and returns its path.
  std::string (*make)(TmxToolTest& t, const std::string& dir);
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.label; }

// The sample level converted to `type` by the tool itself.
std::string converted_sample(TmxToolTest& t, const std::string& dir, int type, const char* name) {
  const std::string out = dir + "/" + name;
  const ToolRun r = t.tool({"convert", kSamples + "/sample.zqm", out, "-tiles", kSamples,
                            "-out-type", std::to_string(type)});
  EXPECT_EQ(r.status, 0) << r.err;
  return out;
}

// Type 4, 3 x 2 cells, 3 layers: tiles of both sample sheets, solid marks on
// layers 0 and 2 (each layer keeps its own), empty cells.
std::string named_area(TmxToolTest&, const std::string& dir) {
  MapBytes m;
  m.i32(3).i32(2).i32(3);
  const int cells[3][6][3] = {
      {{0, 0, 1}, {17, 1, 0}, {-1, 255, 0}, {127, 0, 0}, {5, 1, 1}, {-1, 255, 1}},
      {{-1, 255, 0}, {-1, 255, 0}, {64, 1, 0}, {-1, 255, 0}, {-1, 255, 0}, {-1, 255, 0}},
      {{3, 0, 0}, {-1, 255, 1}, {-1, 255, 1}, {-1, 255, 0}, {9, 1, 0}, {-1, 255, 1}},
  };
  for (const auto& layer : cells)
    for (const auto& cell : layer) m.i32(cell[0]).u8(cell[1]).u8(cell[2]);
  const std::string path = dir + "/level.area4";
  EXPECT_TRUE(m.write_to(path));
  return path;
}

class RoundTripTest : public TmxToolTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, DumpOfTheImportedLevelEqualsTheOriginal) {
  const RoundTripCase& c = GetParam();
  const std::string original = c.make(*this, tmp);
  std::vector<std::string> read_original = c.type_options;
  read_original.insert(read_original.end(), {"-tiles", c.tiles});
  const nlohmann::json before = dump(original, read_original);
  ASSERT_FALSE(before.is_null());

  std::vector<std::string> args = {"export", original, tmp + "/level.tmx"};
  args.insert(args.end(), read_original.begin(), read_original.end());
  ToolRun r = tool(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string tmx = slurp(tmp + "/level.tmx");
  EXPECT_NE(tmx.find("<property name=\"ivrel-level-type\" type=\"int\" value=\"" +
                     std::to_string(c.type) + "\"/>"),
            std::string::npos);
  EXPECT_NE(tmx.find("name=\"Layer 0\""), std::string::npos);
  EXPECT_NE(tmx.find("encoding=\"csv\""), std::string::npos);
  EXPECT_NE(tmx.find("trans=\"ff00ff\""), std::string::npos);

  r = tool({"import", tmp + "/level.tmx", tmp + "/imported", "-out-type", std::to_string(c.type)});
  ASSERT_EQ(r.status, 0) << r.err;
  // Types 2 and 3 number the tiles of one sheet: the second sample sheet goes.
  EXPECT_EQ(r.err, c.type == 2 || c.type == 3
                       ? "ivrel-tool: tileset 'Sheet 1' is left out: no cell uses it and level type " +
                             std::to_string(c.type) + " holds tiles of 1 sheet\n"
                       : "");

  std::vector<std::string> read_imported = c.type_options;
  read_imported.insert(read_imported.end(), {"-tiles", tmp + "/imported"});
  const nlohmann::json after = dump(tmp + "/imported/level.zqm", read_imported);
  EXPECT_EQ(after, before);

  // The case is worth something only when it carries solids (and groups where kept).
  int solids = 0;
  for (const auto& row : before["cells"])
    for (const auto& cell : row)
      for (const auto& rec : cell) solids += rec[2].get<int>();
  EXPECT_GT(solids, 0);
  if (c.type == 1) {
    EXPECT_FALSE(before["groups"].empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Types, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"type1_sample", 1, kSamples, {},
                      [](TmxToolTest&, const std::string&) { return kSamples + "/sample.zqm"; }},
        RoundTripCase{"type1_group_flags", 1, kSamples, {},
                      [](TmxToolTest&, const std::string&) { return kToolData + "/level.zqm"; }},
        RoundTripCase{"type2", 2, kSamples, {"-vorn"},
                      [](TmxToolTest& t, const std::string& d) {
                        return converted_sample(t, d, 2, "sample.map");
                      }},
        RoundTripCase{"type3", 3, kSamples, {"-zell"},
                      [](TmxToolTest& t, const std::string& d) {
                        return converted_sample(t, d, 3, "sample.area");
                      }},
        RoundTripCase{"type4", 4, kSamples, {"-quen"}, named_area}),
    [](const auto& info) { return std::string(info.param.label); });

// Solids of every layer, groups with their numbers, hidden so that a viewer
// draws only the tiles.
TEST_F(TmxToolTest, ExportWritesSolidsAndGroupsAsHiddenObjectLayers) {
  const ToolRun r = tool({"export", kToolData + "/level.zqm", tmp + "/level.tmx", "-tiles",
                          kSamples});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string tmx = slurp(tmp + "/level.tmx");
  EXPECT_NE(tmx.find("<objectgroup id=\"3\" name=\"Solids (Layer 0)\" visible=\"0\">"),
            std::string::npos) << tmx;
  EXPECT_NE(tmx.find("<object id=\"1\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>"),
            std::string::npos) << tmx;
  EXPECT_NE(tmx.find("<objectgroup id=\"4\" name=\"Groups\" visible=\"0\">"), std::string::npos);
  EXPECT_NE(tmx.find("<property name=\"groups\" value=\"1,2\"/>"), std::string::npos) << tmx;
  // The sheet is referenced relative to the map.
  EXPECT_NE(tmx.find("source=\"" + std::filesystem::relative(kSamples + "/tiles1.png", tmp)
                                       .generic_string() + "\""),
            std::string::npos) << tmx;
}

TEST_F(TmxToolTest, ImportWithoutOutTypeWritesTypeOneAndNamesTheExportedType) {
  const std::string level = named_area(*this, tmp);
  ToolRun r = tool({"export", level, tmp + "/level.tmx", "-quen", "-tiles", kSamples});
  ASSERT_EQ(r.status, 0) << r.err;
  r = tool({"import", tmp + "/level.tmx", tmp + "/imported"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("the map was exported from a level of type 4: -out-type 4 gives that type back"),
            std::string::npos) << r.out;
  const nlohmann::json imported = dump(tmp + "/imported/level.zqm", {"-tiles", tmp + "/imported"});
  EXPECT_EQ(imported["type"], 1);
  EXPECT_EQ(imported["cells"][0][1][0][0], 17);  // tiles and sheets kept
  EXPECT_EQ(imported["cells"][0][1][0][1], 1);
}

// Types 1 to 3 count layer 0's solid marks only; a mark on another layer of
// the map moves there (type 3 stores layer 0's alone).
TEST_F(TmxToolTest, SolidsOfUpperLayersLandOnLayerZeroForTypesWithOneSolidsLayer) {
  MapBytes m;
  m.i32(2).i32(1).i32(2);
  m.i32(1).u8(0).u8(0).i32(2).u8(0).u8(0);     // layer 0: nothing solid
  m.i32(-1).u8(255).u8(0).i32(3).u8(0).u8(1);  // layer 1: column 1 solid
  ASSERT_TRUE(m.write_to(tmp + "/upper.level"));
  ToolRun r = tool({"export", tmp + "/upper.level", tmp + "/upper.tmx", "-quen", "-tiles", kSamples});
  ASSERT_EQ(r.status, 0) << r.err;
  r = tool({"import", tmp + "/upper.tmx", tmp + "/imported", "-out-type", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("ivrel-tool: level type 3 has 4 layers: the map's 2 come first, the others stay empty\n"),
            std::string::npos) << r.err;
  const nlohmann::json level = dump(tmp + "/imported/level.zqm", {"-zell", "-tiles", tmp + "/imported"});
  EXPECT_EQ(level["cells"][0][0][0][2], 0);
  EXPECT_EQ(level["cells"][0][1][0][2], 1) << "the layer-1 mark, on layer 0";
  EXPECT_EQ(level["cells"][0][1][1][2], 0);
  EXPECT_EQ(level["cells"][0][1][1][0], 3);
}

TEST_F(TmxToolTest, ExportRefusesTilesOfSheetsThatAreNotLoaded) {
  // Without -tiles the level's tile numbers are unknown.
  ToolRun r = tool({"export", kToolData + "/level.zqm", tmp + "/a.tmx"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no tile sheet is loaded"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tmp + "/a.tmx"));
  // Type 4 reads sheet numbers as stored: sheet 1 is missing from a one-sheet folder.
  const std::string level = named_area(*this, tmp);
  r = tool({"export", level, tmp + "/b.tmx", "-quen", "-tiles", kToolData + "/sheets"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("is on sheet 1, which is not loaded"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tmp + "/b.tmx"));
}

}  // namespace
}  // namespace tmx_test
