// What `ivrel-tool export` refuses: one line naming the map it would write,
// exit status 1, and a map already there kept byte for byte.
#include <unistd.h>

#include "tests/tmx/tmx_test_support.h"

namespace tmx_test {
namespace {

struct ExportCase {
  const char* label;
  std::string sheet_folder;  // under the test's folder; the test's sheets are copied there
  std::vector<std::string> options;
  std::string message;  // after "cannot export to OUT: "; SHEETS stands for the sheet folder
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.label; }

const ExportCase kCases[] = {
    {"sheet_narrower_than_a_tile", "sheets", {"-tile_size", "65"},
     "sheet 0 (SHEETS/tiles0.png) is 64 pixels wide, narrower than one tile of 65 pixels (-tile_size)"},
    {"sheet_folder_not_utf8", "sheets\xff", {},
     "the path of sheet 0 (SHEETS/tiles0.png) cannot stand in a TMX map"},
    {"sheet_folder_with_a_tab", "tab\there", {},
     "the path of sheet 0 (SHEETS/tiles0.png) cannot stand in a TMX map"},
};

// A level of 4097 x 4096 empty cells, one layer (type 1, sparse on disk):
// one row more than import takes.
TEST_F(TmxToolTest, ExportRefusesALevelLargerThanImportReads) {
  const std::string level = tmp + "/wide.zqm";
  spit(level, std::string("ZQ3!\x01\x10\x00\x10\x01", 9));
  ASSERT_EQ(truncate(level.c_str(), 9 + 4097LL * 4096 * 2 + 2), 0);
  const std::string out = tmp + "/out.tmx";
  spit(out, "old map");
  const ToolRun r = tool({"export", level, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ivrel-tool: cannot export to " + out +
                       ": the map has more than 16777216 cells (the limit import reads to)\n");
  EXPECT_EQ(slurp(out), "old map");
}

class ExportRefusalTest : public TmxToolTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportRefusalTest, ExitsWithOneAndKeepsTheOldMap) {
  const ExportCase& c = GetParam();
  const std::string sheets = tmp + "/" + c.sheet_folder;
  std::filesystem::create_directory(sheets);
  std::filesystem::copy_file(kToolData + "/sheets/tiles0.png", sheets + "/tiles0.png");
  const std::string out = tmp + "/out.tmx";
  spit(out, "old map");
  std::vector<std::string> args = {"export", kToolData + "/level.zqm", out, "-tiles", sheets};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const ToolRun r = tool(args);
  std::string message = c.message;
  message.replace(message.find("SHEETS"), 6, sheets);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("ivrel-tool: cannot export to " + out + ": " + message, 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(slurp(out), "old map");
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportRefusalTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tmx_test
