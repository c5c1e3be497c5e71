// Where import writes: all of its files or none, never over a file that is
// there already (its own input among them), never mixed with another
// import's; a report that cannot be written is a failure.
#include <sys/resource.h>
#include <sys/stat.h>

#include <set>

#include "tests/support/unprivileged_child.h"
#include "tests/tmx/tmx_test_support.h"

namespace tmx_test {
namespace {

// Names and contents of the files (not folders) of `dir`.
std::map<std::string, std::string> files_of(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (!entry.is_directory()) files[entry.path().filename().string()] = slurp(entry.path().string());
  return files;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Two maps of different cells and sheets beside their images in `dir`.
void write_two_maps(const std::string& dir) {
  for (const char* f : {"tiles.png", "alpha.png"})
    std::filesystem::copy_file(kFixtures + "/" + f, dir + "/" + f);
  spit(dir + "/a.tmx", slurp(kFixtures + "/csv.tmx"));
  spit(dir + "/b.tmx", replaced(slurp(kFixtures + "/alpha.tmx"), "1,2,3,4,0,1", "4,3,2,1,1,0"));
}

TEST_F(TmxToolTest, ParallelImportsIntoOneFolderNeverMixTheirFiles) {
  write_two_maps(tmp);
  std::map<std::string, std::string> alone[2];
  for (int m = 0; m < 2; ++m) {
    const std::string dir = tmp + "/alone" + std::to_string(m);
    ASSERT_EQ(tool({"import", tmp + (m ? "/b.tmx" : "/a.tmx"), dir}).status, 0);
    alone[m] = files_of(dir);
    ASSERT_EQ(alone[m].size(), 2u);  // level.zqm, tiles0.png
  }
  ASSERT_NE(alone[0], alone[1]);
  const std::string run_both =
      "cd " + shell_quoted(tmp) + " && rm -rf out && { " +
      "( " + shell_quoted(IVREL_TOOL) + " import a.tmx out >/dev/null 2>a.err; echo $? >a.status ) & " +
      "( " + shell_quoted(IVREL_TOOL) + " import b.tmx out >/dev/null 2>b.err; echo $? >b.status ) & wait; }";
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ASSERT_EQ(shell(run_both), 0);
    const int a = std::stoi(slurp(tmp + "/a.status")), b = std::stoi(slurp(tmp + "/b.status"));
    ASSERT_EQ(a + b, 1) << "one import writes, the other is refused";
    const std::string loser_err = slurp(tmp + (a == 0 ? "/b.err" : "/a.err"));
    EXPECT_TRUE(loser_err.find("another import is writing into out") != std::string::npos ||
                loser_err.find("out already holds level.zqm") != std::string::npos)
        << loser_err;
    EXPECT_EQ(files_of(tmp + "/out"), alone[a == 0 ? 0 : 1]);
  }
}

// What is in OUTDIR before the import, and what it says.
struct TakenCase {
  const char* label;
  void (*prepare)(const std::string& dir);  // dir: the test's folder, OUTDIR is dir/out
  std::string map;                          // under dir
  const char* message;
};

void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.label; }

void make_out(const std::string& dir) { std::filesystem::create_directory(dir + "/out"); }

const TakenCase kTaken[] = {
    {"level_file",
     [](const std::string& d) { make_out(d); spit(d + "/out/level.zqm", "old level"); },
     "a.tmx", "out already holds level.zqm: import writes only into a folder without a level or tile sheets"},
    {"level_file_is_a_folder",
     [](const std::string& d) { make_out(d); std::filesystem::create_directory(d + "/out/level.zqm"); },
     "a.tmx", "out already holds level.zqm"},
    {"sheet_it_would_write",
     [](const std::string& d) { make_out(d); spit(d + "/out/tiles0.png", "old sheet"); },
     "a.tmx", "out already holds tiles0.png"},
    {"other_sheet",
     [](const std::string& d) { make_out(d); spit(d + "/out/tiles5.tga", "old sheet"); },
     "a.tmx", "out already holds tiles5.tga"},
    {"its_own_tileset_image",
     [](const std::string& d) {
       make_out(d);
       std::filesystem::copy_file(d + "/tiles.png", d + "/out/tiles0.png");
       spit(d + "/own.tmx", replaced(slurp(d + "/a.tmx"), "source=\"tiles.png\"", "source=\"out/tiles0.png\""));
     },
     "own.tmx", "out/tiles0.png is a file the map reads: the import would replace it"},
    {"out_is_a_file", [](const std::string& d) { spit(d + "/out", "a file"); },
     "a.tmx", "cannot make the folder out"},
};

class TakenFolderTest : public TmxToolTest, public ::testing::WithParamInterface<TakenCase> {};

TEST_P(TakenFolderTest, IsRefusedAndKeptByteForByte) {
  const TakenCase& c = GetParam();
  write_two_maps(tmp);
  c.prepare(tmp);
  const bool folder = std::filesystem::is_directory(tmp + "/out");
  const auto before = folder ? files_of(tmp + "/out") : std::map<std::string, std::string>();
  const std::string map = tmp + "/" + c.map;
  const ToolRun r = tool({"import", map, "out"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("ivrel-tool: cannot import " + map + ": ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  if (folder) EXPECT_EQ(files_of(tmp + "/out"), before);
  else EXPECT_EQ(slurp(tmp + "/out"), "a file");
}

INSTANTIATE_TEST_SUITE_P(Cases, TakenFolderTest, ::testing::ValuesIn(kTaken),
                         [](const auto& info) { return std::string(info.param.label); });

// A write that fails after others succeeded: the sheets are written before
// the level, and a level larger than the file size limit fails last.
TEST_F(TmxToolTest, AFailedWriteLeavesNoFileAndNoFolder) {
  write_two_maps(tmp);
  std::string cells;
  for (int i = 0; i < 200 * 200; ++i) cells += i ? ",1" : "1";
  spit(tmp + "/big.tmx",
       "<map orientation=\"orthogonal\" width=\"200\" height=\"200\" tilewidth=\"4\" tileheight=\"4\">"
       "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"4\" tileheight=\"4\"><image source=\"tiles.png\"/></tileset>"
       "<tileset firstgid=\"5\" name=\"u\" tilewidth=\"4\" tileheight=\"4\"><image source=\"alpha.png\"/></tileset>"
       "<layer name=\"L\"><data encoding=\"csv\">" + cells + "</data></layer></map>");
  const ToolRun r = tool_test::run_tool_with_limit(tmp, RLIMIT_FSIZE, 4096, {"import", "big.tmx", "out"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("(to be out/level.zqm): File too large"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tmp + "/out"));
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(tmp)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{".err", ".out", "a.tmx", "alpha.png", "b.tmx", "big.tmx", "tiles.png"}));
}

// Permissions do not stop root: the import runs as nobody, into a folder of
// root's that it may not write; the tool and the maps are copied where
// nobody can read them.
TEST_F(TmxToolTest, AFolderTheUserMayNotWriteIsLeftAsItWas) {
  write_two_maps(tmp);
  ASSERT_EQ(chmod(tmp.c_str(), 0777), 0);  // for nobody's standard error
  std::filesystem::copy_file(IVREL_TOOL, tmp + "/ivrel-tool");
  std::filesystem::create_directory(tmp + "/out");
  spit(tmp + "/out/notes.txt", "kept");
  ASSERT_EQ(chmod((tmp + "/out").c_str(), 0755), 0);
  const std::string cmd = "cd " + shell_quoted(tmp) + " && ./ivrel-tool import a.tmx out 2>nobody.err";
  const int status = unprivileged::run_as_nobody([&] {
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 200;
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(slurp(tmp + "/nobody.err"),
            "ivrel-tool: cannot import a.tmx: cannot create a file in out: Permission denied\n");
  EXPECT_EQ(files_of(tmp + "/out"), (std::map<std::string, std::string>{{"notes.txt", "kept"}}));
}

TEST_F(TmxToolTest, AReportThatCannotBeWrittenFailsTheImport) {
  const std::string script = "cd " + shell_quoted(tmp) + " && " + shell_quoted(IVREL_TOOL) +
                             " import " + shell_quoted(kFixtures + "/csv.tmx") +
                             " out >/dev/full 2>err";
  EXPECT_EQ(shell(script), 1);
  EXPECT_EQ(slurp(tmp + "/err"), "ivrel-tool: " + kFixtures + "/csv.tmx: imported into out, "
                                 "but the report cannot be written to standard output: "
                                 "No space left on device\n");
  EXPECT_TRUE(std::filesystem::exists(tmp + "/out/level.zqm"));
}

}  // namespace
}  // namespace tmx_test
