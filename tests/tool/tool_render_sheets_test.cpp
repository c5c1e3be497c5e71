// render without the sheets its level's tiles are on: refused when none is
// loaded (a picture of the marks alone is not the level), a warning naming
// the missing ones otherwise.
//
// tests/data/tool/level.zqm has tiles on sheets 0 and 1; sheets/ holds
// tiles0.png only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/map_bytes.h"
#include "tests/tool/tool_test_support.h"

namespace {

using namespace tool_test;

struct SheetCase {
  const char* label;
  std::vector<std::string> args;  // after "render MAP out.png"
  const char* map;                // in tests/data/tool, or "" for a level without tiles
  int status;
  std::string err;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.label; }

const SheetCase kCases[] = {
    {"no_tiles_option", {}, "level.zqm", 1,
     "ivrel-tool: cannot render out.png: the level has tiles on sheets 0 and 1 and no tile sheet "
     "is loaded from . (-tiles DIR)\n"},
    {"empty_folder", {"-tiles", "empty"}, "level.zqm", 1,
     "ivrel-tool: cannot render out.png: the level has tiles on sheets 0 and 1 and no tile sheet "
     "is loaded from empty (-tiles DIR)\n"},
    {"one_sheet_missing", {"-tiles", kSheets}, "level.zqm", 0,
     "ivrel-tool: out.png: sheet 1 is not loaded from " + std::string(kSheets) +
         ": the tiles on it are not drawn\n"},
    {"level_without_tiles", {"-quen"}, "", 0, ""},
};

class RenderSheetsTest : public ToolTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(RenderSheetsTest, RefusesOrWarns) {
  const SheetCase& c = GetParam();
  std::filesystem::create_directory(tmp + "/empty");
  std::string map = kData + "/" + c.map;
  if (!*c.map) {  // type 4, 2 x 1 cells, one layer, no tile
    MapBytes bytes;
    bytes.i32(2).i32(1).i32(1).i32(-1).u8(255).u8(0).i32(-1).u8(255).u8(0);
    map = tmp + "/blank.area";
    ASSERT_TRUE(bytes.write_to(map));
  }
  std::vector<std::string> args = {"render", map, "out.png"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ToolRun r = tool(args);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(std::filesystem::exists(tmp + "/out.png"), c.status == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderSheetsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
