// Input that is not a regular file and input larger than memory: a pipe is
// read as its bytes arrive and gives what the same bytes in a file give;
// running out of memory is a message and status 1, never a signal.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/tool/tool_test_support.h"

namespace {

using namespace tool_test;

// Address space for the runs that must run out of memory: the start of the
// tool fits easily, a 2 GiB level does not.
const std::string kLimit = "ulimit -v 1048576";  // KiB

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(ToolTest, PipeGivesWhatTheSameBytesInAFileGive) {
  // A whole map, one cut short, one cut inside its header, and nothing at all.
  std::ofstream(tmp + "/header_only.zqm", std::ios::binary) << "ZQ3!\x03";
  std::ofstream(tmp + "/empty.zqm", std::ios::binary);
  for (const std::string& file : {kData + "/level.zqm", kData + "/truncated.zqm",
                                 tmp + "/header_only.zqm", tmp + "/empty.zqm"}) {
    for (const char* command : {"dump", "info"}) {
      const ToolRun from_file = tool({command, file, "-tiles", kSheets});
      const ToolRun from_pipe = shell("cat '" + file + "' | \"$TOOL\" " + command +
                                      " /dev/stdin -tiles '" + kSheets + "'");
      EXPECT_EQ(from_pipe.status, from_file.status) << command << " " << file;
      EXPECT_EQ(from_pipe.out, from_file.out) << command << " " << file;
      EXPECT_EQ(from_pipe.err, replace_all(from_file.err, file, "/dev/stdin"))
          << command << " " << file;
    }
  }
}

// The header promises the largest level type 1 can hold and the pipe never
// ends: memory follows what arrives until it runs out.
TEST_F(ToolTest, EndlessPipeRunsOutOfMemoryWithAMessage) {
  const ToolRun r = shell(kLimit + " && (printf 'ZQ3!\\377\\177\\377\\177\\377'; cat /dev/zero) | " +
                          "exec \"$TOOL\" dump /dev/stdin");
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ivrel-tool: Out of Memory while loading /dev/stdin\n");
}

// A valid 8000 x 8000 x 4 map of empty cells (320 MB, sparse on disk): its
// 2 GiB of records do not fit. Every command says so; convert writes nothing.
TEST_F(ToolTest, MapLargerThanMemoryRunsOutOfMemoryWithAMessage) {
  const std::string big = tmp + "/big.zqm";
  {
    std::ofstream out(big, std::ios::binary);
    out << "ZQ3!" << '\x40' << '\x1f' << '\x40' << '\x1f' << '\x04';  // 8000 x 8000, 4 layers
  }
  ASSERT_EQ(truncate(big.c_str(), 9 + 8000LL * 8000 * 5 + 2), 0);
  for (const char* command : {"dump", "info", "convert"}) {
    std::string script = kLimit + " && exec \"$TOOL\" " + command + " big.zqm";
    if (std::string(command) == "convert") script += " out.zqm";
    const ToolRun r = shell(script);
    EXPECT_EQ(r.signal, 0) << command;
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_EQ(r.err, "ivrel-tool: Out of Memory while loading big.zqm\n") << command;
  }
  EXPECT_FALSE(std::filesystem::exists(tmp + "/out.zqm"));
}

}  // namespace
