// Messages a batch user can act on: a tile folder or sheet that cannot be
// read is reported once, naming it; convert says what the level type could
// not hold and how much.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tool/tool_test_support.h"

namespace {

using namespace tool_test;

TEST_F(ToolTest, UnreadableTileFolderOrSheetIsReportedOnce) {
  ToolRun r = tool({"dump", kData + "/level.zqm", "-tiles", tmp + "/nonexistent"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "failed to list directory '" + tmp +
                       "/nonexistent': No such file or directory\n");

  std::filesystem::create_directory(tmp + "/sheets");
  std::ofstream(tmp + "/sheets/tiles0.png") << "not a picture";
  r = tool({"info", kData + "/level.zqm", "-tiles", tmp + "/sheets"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "failed to load tile sheet '" + tmp + "/sheets/tiles0.png'\n");
  EXPECT_NE(r.out.find("no tile sheet loaded"), std::string::npos) << r.out;
}

// level.zqm: one tile on sheet 1, one group, solid marks on layer 0 only.
TEST_F(ToolTest, ConvertSaysWhatTheLevelTypeDropped) {
  const struct {
    const char* type;
    std::string expected;  // after "ivrel-tool: OUT: "
  } cases[] = {
      {"1", ""},
      {"2", "dropped sheet numbers of 1 tile (read back as sheet 0)\n"
            "ivrel-tool: OUT: dropped 1 group\n"},
      {"3", "dropped sheet numbers of 1 tile (read back as sheet 0)\n"
            "ivrel-tool: OUT: dropped 1 group\n"},
      {"4", "dropped 1 group\n"},
  };
  for (const auto& c : cases) {
    const std::string out = tmp + "/out" + c.type + ".bin";
    const ToolRun r =
        tool({"convert", kData + "/level.zqm", out, "-out-type", c.type, "-tiles", kSheets});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string expected = c.expected.empty() ? "" : "ivrel-tool: OUT: " + c.expected;
    for (size_t at; (at = expected.find("OUT")) != std::string::npos;) expected.replace(at, 3, out);
    EXPECT_EQ(r.err, expected) << "type " << c.type;
  }
}

// Solid marks above layer 0 merge into layer 0 (types 1, 2) or are lost
// (type 3); type 3 also stores only its fixed number of layers.
TEST_F(ToolTest, ConvertCountsSolidsAndLayersItCannotStore) {
  // type 4, 1 x 1 cell, 5 layers: tile 3 on every layer, layer 1 solid.
  std::string map = std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00", 12);
  for (int layer = 0; layer < 5; ++layer)
    map += std::string("\x03\x00\x00\x00\x00", 5) + (layer == 1 ? '\x01' : '\x00');
  std::ofstream(tmp + "/five.area", std::ios::binary) << map;

  ToolRun r = tool({"convert", tmp + "/five.area", tmp + "/out.zqm", "-quen", "-out-type", "1",
                    "-tiles", kSheets});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "ivrel-tool: " + tmp +
                       "/out.zqm: dropped 1 solid mark on layers above 0 (merged into layer 0)\n");

  r = tool({"convert", tmp + "/five.area", tmp + "/out.bin", "-quen", "-out-type", "3", "-tiles",
            kSheets});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string name = "ivrel-tool: " + tmp + "/out.bin: dropped ";
  EXPECT_EQ(r.err, name + "1 tile on layers 4 and above (the type stores 4 layers)\n" + name +
                       "1 solid mark on layers above 0\n");
}

}  // namespace
