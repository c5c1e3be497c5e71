// ivrel-tool as a user runs it: dump, info and convert on small map files,
// exit statuses and messages, usage errors.
//
// tests/data/tool/level.zqm: type 1, 3 columns x 2 rows, 2 layers, one group;
// tiles (0,0) sheet 0 at row 0 column 0 and (3,1) sheet 0 at row 1 column 1 on
// layer 0, (2,0) sheet 1 at row 0 column 2 on layer 1; solid grid bytes 1 at
// (0,0) and (1,2), 2 (not solid) at (1,1). truncated.zqm: its first 15 bytes.
// sheets/tiles0.png: 64 x 32 pixels, 4 tiles per row at tile size 16.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/tool/tool_test_support.h"

namespace {

using namespace tool_test;

TEST_F(ToolTest, DumpPrintsTheLevelAsJson) {
  const ToolRun r = tool({"dump", kData + "/level.zqm", "-tiles", kSheets});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string e = "[-1,-1,0,255,255]";
  EXPECT_EQ(r.out,
            "{\"type\":1,\"width\":3,\"height\":2,\"layers\":2,\"tile_size\":16,"
            "\"tiles_per_row\":4,\"cells\":["
            "[[[0,0,1,0,0]," + e + "],[" + e + "," + e + "],[" + e + ",[2,1,0,2,0]]],"
            "[[" + e + "," + e + "],[[7,0,0,3,1]," + e + "],[[-1,-1,1,255,255]," + e + "]]],"
            "\"groups\":[{\"flags\":3,\"x\":1,\"y\":0,\"w\":2,\"h\":2}]}\n");
}

TEST_F(ToolTest, DumpFollowsTheLevelTypeOptions) {
  // -tile_size 8 makes the sheet 8 tiles wide; -vorn reads the file as type 2:
  // "ZQ3!" and the next byte are a 20826 x 8499 level of 3 layers, far more
  // than the file holds.
  ToolRun r = tool({"dump", kData + "/level.zqm", "-tiles", kSheets, "-tile_size", "8"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["tile_size"], 8);
  EXPECT_EQ(j["tiles_per_row"], 8);
  EXPECT_EQ(j["cells"][1][1][0][0], 1 * 8 + 3);

  r = tool({"dump", kData + "/level.zqm", "-vorn"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ivrel-tool: " + kData + "/level.zqm: Invalid tile x pos!\n");
}

TEST_F(ToolTest, InfoSummarisesTheLevel) {
  const ToolRun r = tool({"info", kData + "/level.zqm", "-tiles", kSheets});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("type: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("size: 3 x 2 cells"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("layers: 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("groups: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tiles used: 3 cell layers, 3 distinct tiles"), std::string::npos) << r.out;
}

// More distinct tiles than the counting table first holds, solid marks that
// do not make a tile distinct, tiles kept by position (number unknown) and
// records without a tile.
TEST_F(ToolTest, InfoCountsEveryTileAndEveryDistinctOne) {
  // type 4, 100 x 60 cells, 2 layers. Cell i, layer 0: tile i % 2000 of sheet
  // i % 3 (6000 distinct pairs), solid every fifth. Layer 1: every seventh
  // cell the unknown number on sheet 1 (858 cells, one distinct tile), the
  // others number -1 on sheet 255 or 0 (no tile).
  std::string map;
  auto i32 = [&map](int32_t v) {
    for (int b = 0; b < 4; ++b) map += static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF);
  };
  i32(100);
  i32(60);
  i32(2);
  for (int i = 0; i < 6000; ++i) {
    i32(i % 2000);
    map += static_cast<char>(i % 3);
    map += static_cast<char>(i % 5 == 0 ? 1 : 0);
  }
  for (int i = 0; i < 6000; ++i) {
    i32(i % 7 == 0 ? -777 : -1);
    map += static_cast<char>(i % 7 == 0 ? 1 : i % 2 == 0 ? 255 : 0);
    map += '\0';
  }
  std::ofstream(tmp + "/many.area", std::ios::binary) << map;
  const ToolRun r = tool({"info", tmp + "/many.area", "-quen"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("tiles used: 6858 cell layers, 6001 distinct tiles"), std::string::npos)
      << r.out;
}

// Every message names its file, so that a loop over many maps says which one failed.
TEST_F(ToolTest, FailedLoadExitsWithOneAndTheLoadersMessage) {
  for (const char* command : {"dump", "info"}) {
    ToolRun r = tool({command, kData + "/truncated.zqm"});
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_EQ(r.out, "") << command;
    EXPECT_EQ(r.err, "ivrel-tool: " + kData + "/truncated.zqm: Premature end of file!\n")
        << command;
  }
  ToolRun r = tool({"convert", tmp + "/missing.zqm", tmp + "/out.zqm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ivrel-tool: " + tmp + "/missing.zqm: Error opening file!\n");
  EXPECT_FALSE(std::filesystem::exists(tmp + "/out.zqm"));
}

struct UsageCase {
  const char* label;
  std::vector<std::string> args;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.label; }

class ToolUsageTest : public ToolTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ToolUsageTest, ExitsWithTwoAndTheUsage) {
  const ToolRun r = tool(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Usage:"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolUsageTest,
    ::testing::Values(UsageCase{"no_arguments", {}}, UsageCase{"unknown_command", {"show", "x"}},
                      UsageCase{"dump_without_map", {"dump"}},
                      UsageCase{"dump_two_maps", {"dump", "a", "b"}},
                      UsageCase{"convert_one_path", {"convert", "a"}},
                      UsageCase{"out_type_out_of_range", {"convert", "a", "b", "-out-type", "5"}},
                      UsageCase{"out_type_for_dump", {"dump", "a", "-out-type", "2"}},
                      UsageCase{"tile_size_not_a_number", {"dump", "a", "-tile_size", "big"}},
                      UsageCase{"tile_size_zero", {"dump", "a", "-tile_size", "0"}},
                      UsageCase{"tile_size_above_the_editors", {"render", "a", "b", "-tile_size", "257"}},
                      UsageCase{"tile_size_beyond_int_arithmetic", {"dump", "a", "-tile_size", "5000000"}},
                      UsageCase{"option_without_value", {"dump", "a", "-tiles"}},
                      UsageCase{"unknown_option", {"dump", "a", "-fast"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ToolTest, HelpAndVersion) {
  ToolRun r = tool({"--help"});
  EXPECT_EQ(r.status, 0);
  // The columns are as wide as the longest command word and operands.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("ivrel-tool convert +IN OUT "))) << r.out;
  r = tool({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("ivrel-tool ", 0), 0u) << r.out;
}

// Converted to each type and dumped as that type: every tile stays where it
// was; the layouts lose sheets (types 2, 3), groups (2, 3, 4) and give empty
// type-4 cells sheet 255.
struct ConvertCase {
  const char* label;
  std::vector<std::string> convert_options;
  const char* out_name;
  std::vector<std::string> dump_options;
  int type;
  bool keeps_sheets;
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.label; }

class ToolConvertTest : public ToolTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ToolConvertTest, KeepsTheTiles) {
  const ConvertCase& c = GetParam();
  const std::string out = tmp + "/" + c.out_name;
  std::vector<std::string> args = {"convert", kData + "/level.zqm", out, "-tiles", kSheets,
                                   "-tile_size", "16"};
  args.insert(args.end(), c.convert_options.begin(), c.convert_options.end());
  ToolRun r = tool(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");

  args = {"dump", out, "-tiles", kSheets, "-tile_size", "16"};
  args.insert(args.end(), c.dump_options.begin(), c.dump_options.end());
  r = tool(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["type"], c.type);
  EXPECT_EQ(j["width"], 3);
  EXPECT_EQ(j["height"], 2);
  const auto& cells = j["cells"];
  EXPECT_EQ(cells[0][0][0][0], 0);
  EXPECT_EQ(cells[1][1][0][0], 7);
  EXPECT_EQ(cells[0][2][1][0], 2);
  EXPECT_EQ(cells[0][2][1][1], c.keeps_sheets ? 1 : 0);
  EXPECT_EQ(cells[0][0][0][2], 1) << "solid";
  EXPECT_EQ(cells[1][1][0][2], 0) << "grid byte 2 was not solid";
  EXPECT_EQ(cells[0][1][0][0], -1) << "empty";
  EXPECT_EQ(cells[0][1][0][1], c.type == 4 ? 255 : -1);
  EXPECT_EQ(j["groups"].size(), c.type == 1 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolConvertTest,
    ::testing::Values(
        ConvertCase{"to_default", {}, "out.zqm", {}, 1, true},
        ConvertCase{"to_map_by_out_type", {"-out-type", "2"}, "out.bin", {"-vorn"}, 2, false},
        ConvertCase{"to_area_by_out_type", {"-out-type", "3"}, "out.bin", {"-zell"}, 3, false},
        ConvertCase{"to_named_area_by_name",
                    {"-use-filename-based-level-types"}, "area",
                    {"-use-filename-based-level-types"}, 4, true},
        ConvertCase{"to_map_by_name", {"-use-filename-based-level-types"}, "out.map",
                    {"-use-filename-based-level-types"}, 2, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ToolConvertTest, WithoutSheetsTypes1And2KeepTheirTiles) {
  // No sheet in "." : tile numbers are unknown, sheet positions are kept, so
  // the file is what a conversion with the sheet writes.
  ToolRun r = tool({"convert", kData + "/level.zqm", tmp + "/with.zqm", "-tiles", kSheets});
  ASSERT_EQ(r.status, 0) << r.err;
  r = tool({"convert", kData + "/level.zqm", tmp + "/without.zqm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(tmp + "/without.zqm"), slurp(tmp + "/with.zqm"));
  // Types 3 and 4 store numbers, which cannot be known: refused, nothing written.
  r = tool({"convert", kData + "/level.zqm", tmp + "/out.bin", "-out-type", "4"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tile sheet"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tmp + "/out.bin"));
}

TEST_F(ToolTest, ConvertIntoAMissingFolderFails) {
  const ToolRun r = tool({"convert", kData + "/level.zqm", tmp + "/no/such/out.zqm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

}  // namespace
