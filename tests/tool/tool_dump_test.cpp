// dump's JSON, streamed: byte for byte what the tree-building dump printed
// (tests/data/tool/dump/*.json were written by it), and a failed write is
// never a success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tool/tool_test_support.h"

namespace {

using namespace tool_test;

const std::string kGolden = kData + "/dump/";
const std::string kSamples = kGolden + "sample";  // a copy of the sample level and its sheets

struct DumpCase {
  const char* golden;  // file in tests/data/tool/dump
  std::vector<std::string> args;
};

TEST_F(ToolTest, DumpIsByteForByteThePreviousOutput) {
  const DumpCase cases[] = {
      {"level.json", {kData + "/level.zqm", "-tiles", kSheets}},
      {"level.no-sheets.json", {kData + "/level.zqm"}},  // tile numbers -777
      {"level.tile8.json", {kData + "/level.zqm", "-tiles", kSheets, "-tile_size", "8"}},
      {"level.type2.json", {kGolden + "level.type2.bin", "-vorn", "-tiles", kSheets}},
      {"level.type3.json", {kGolden + "level.type3.bin", "-zell", "-tiles", kSheets}},
      {"level.type4.json", {kGolden + "level.type4.bin", "-quen", "-tiles", kSheets}},
      {"sample.json", {kSamples + "/sample.zqm", "-tiles", kSamples}},
  };
  for (const DumpCase& c : cases) {
    std::vector<std::string> args = {"dump"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun r = tool(args);
    EXPECT_EQ(r.status, 0) << c.golden << ": " << r.err;
    EXPECT_TRUE(r.out == slurp(kGolden + c.golden)) << c.golden << " differs";
  }
}

TEST_F(ToolTest, DumpToAFullDeviceFails) {
  const ToolRun r = shell("exec \"$TOOL\" dump '" + kSamples + "/sample.zqm' > /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ivrel-tool: " + kSamples +
                       "/sample.zqm: cannot write the dump to standard output: No space left "
                       "on device\n");
}

TEST_F(ToolTest, DumpToAClosedOutputFails) {
  const ToolRun r = shell("exec \"$TOOL\" dump '" + kData + "/level.zqm' >&-");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("level.zqm: cannot write the dump"), std::string::npos) << r.err;
}

}  // namespace
