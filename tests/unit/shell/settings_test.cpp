// The settings file reader and writer, on real files in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "editor/general.h"
#include "shell/settings.h"

namespace {

// read_settings_file fills global variables, so they are reset around each test; each test writes
// into its own fresh mkdtemp folder.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_shell_settings();
    // mkdtemp rewrites the X's in place, so the pattern must be a writable array, not a literal.
    char pattern[] = "/tmp/ivrel-settings-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/config.txt";
  }
  void TearDown() override {
    unlink(path_.c_str());
    rmdir(dir_.c_str());
    reset_shell_settings();
  }
  // Binary mode keeps the contents byte for byte, so the reader sees exactly the given line feeds.
  void read(const std::string& contents) {
    std::ofstream(path_, std::ios::binary) << contents;
    read_settings_file(path_);
  }
  // Writes the current globals and returns the file's exact bytes, so tests can compare whole
  // outputs.
  std::string written() {
    EXPECT_TRUE(write_settings_file(path_));
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_, path_;
};

// A missing file leaves every default in place; no recent lines appear because the list is empty.
TEST_F(SettingsFile, FirstRunWritesTheDefaults) {
  read_settings_file(dir_ + "/missing.txt");
  EXPECT_EQ(written(),
            "window_x=-1\nwindow_y=-1\nwindow_w=1280\nwindow_h=800\nwindow_maximized=1\n"
            "tile_size=-1\nlast_scale=3\ntile_path=.\n");
}

// Output identical to the input shows the fixed key order and that recent entries are written back
// as recent0, recent1.
TEST_F(SettingsFile, EveryKeyIsReadAndWrittenBackInOrder) {
  const std::string file =
      "window_x=10\nwindow_y=20\nwindow_w=1000\nwindow_h=700\nwindow_maximized=0\n"
      "tile_size=32\nlast_scale=7\ntile_path=/levels/tiles\nrecent0=/a.zqm\nrecent1=/b.map\n";
  read(file);
  EXPECT_EQ(General::tileSize, 32);
  EXPECT_EQ(my_tile_size, 32);
  EXPECT_EQ(General::scale, 7);
  EXPECT_EQ(tile_load_path, "/levels/tiles");
  EXPECT_FALSE(window_maximized);
  EXPECT_EQ(written(), file);
}

struct NumberCase {
  const char* line;
  int tile_size;      // General::tileSize after reading
  int saved;          // save_tile_size after reading
};

// Non-positive or unreadable values leave General::tileSize at 16 but are still saved as parsed. A
// leading space, sign and trailing text are tolerated: " +24px" reads as 24, "abc" as 0.
TEST_F(SettingsFile, TileSizeOnlyAppliesWhenPositiveButIsWrittenBackAsRead) {
  const NumberCase cases[] = {
      {"tile_size=0\n", 16, 0},       {"tile_size=-8\n", 16, -8},
      {"tile_size= +24px\n", 24, 24}, {"tile_size=abc\n", 16, 0},
  };
  for (const auto& c : cases) {
    reset_shell_settings();
    read(c.line);
    EXPECT_EQ(General::tileSize, c.tile_size) << c.line;
    EXPECT_EQ(save_tile_size, c.saved) << c.line;
    EXPECT_EQ(my_tile_size, c.saved) << c.line;
  }
}

// Only the exact value 1 turns maximising on; 2 or text count as off.
TEST_F(SettingsFile, WindowMaximizedOnlyForOne) {
  const std::pair<const char*, bool> cases[] = {
      {"window_maximized=1\n", true}, {"window_maximized=0\n", false},
      {"window_maximized=2\n", false}, {"window_maximized=yes\n", false},
  };
  for (const auto& c : cases) {
    reset_shell_settings();
    read(c.first);
    EXPECT_EQ(window_maximized, c.second) << c.first;
  }
}

struct RecentCase {
  const char* name;
  std::string file;
  std::vector<std::string> expected;
};

TEST_F(SettingsFile, RecentEntriesFollowTheirNumbers) {
  std::string twelve;
  // Lines run from recent11 down to recent0, so file order is the reverse of number order.
  for (int i = 11; i >= 0; i--) twelve += "recent" + std::to_string(i) + "=/m" + std::to_string(i) + "\n";
  const RecentCase cases[] = {
      {"ordered by number, not by line", "recent3=/x\nrecent1=/y\n", {"/y", "/x"}},
      {"only the ten smallest numbers", twelve,
       {"/m0", "/m1", "/m2", "/m3", "/m4", "/m5", "/m6", "/m7", "/m8", "/m9"}},
      {"same path twice keeps one", "recent0=/a\nrecent1=/b\nrecent2=/a\n", {"/b", "/a"}},
      {"later line with the same number wins", "recent0=/a\nrecent0=/b\n", {"/b"}},
      {"final line without line feed is dropped", "recent0=/a\nrecent1=/a/b.zqm", {"/a"}},
      {"the same line with its line feed is kept", "recent0=/a/b.zqm\n", {"/a/b.zqm"}},
      {"= inside the value belongs to the value", "recent0=/maps/a=b.zqm\n", {"/maps/a=b.zqm"}},
      {"no digits count as number 0", "recent5=/five\nrecent=/zero\n", {"/zero", "/five"}},
  };
  for (const auto& c : cases) {
    reset_shell_settings();
    read(c.file);
    EXPECT_EQ(recent_files, c.expected) << c.name;
  }
}

TEST_F(SettingsFile, LongLinesArriveInPiecesAndNeverSpillIntoOtherSettings) {
  // A 10,000-character line arrives in pieces that count as lines of their own;
  // only the first starts with a key, the rest hold no "=" and are ignored.
  std::string file = "window_w=" + std::string(10000, '7') + "\nlast_scale=5\n";
  // window_w gets a garbage value here; the checks are only that the pieces don't reach the keys
  // after it.
  read(file);
  EXPECT_EQ(General::scale, 5);
  EXPECT_EQ(window_h, 800);
  EXPECT_EQ(window_x, -1);
}

TEST_F(SettingsFile, GarbageIsIgnored) {
  std::string noise;
  // A fixed formula makes the noise the same on every run, covering every byte value including
  // control characters.
  for (int i = 0; i < 4096; i++) noise += (char)((i * 7919 + 13) % 256);
  // Keys are case-sensitive: "WINDOW_X" is not window_x.
  read("no equals sign here\n=value without key\nWINDOW_X=5\n" + noise + "\n");
  EXPECT_EQ(window_x, -1);
  EXPECT_EQ(General::tileSize, 16);
}

TEST_F(SettingsFile, InsertRecentFileKeepsTenNewestFirst) {
  for (int i = 0; i < 11; i++) insert_recent_file("/m" + std::to_string(i), false);
  ASSERT_EQ(recent_files.size(), 10u);
  EXPECT_EQ(recent_files.front(), "/m10");
  EXPECT_EQ(recent_files.back(), "/m1");
  insert_recent_file("/m5", false);
  EXPECT_EQ(recent_files.front(), "/m5");
  EXPECT_EQ(recent_files.size(), 10u);
}

TEST_F(SettingsFile, UnwritablePathReportsFailure) {
  // The parent folders don't exist and writing doesn't create them, so failure must be reported
  // rather than ignored.
  EXPECT_FALSE(write_settings_file(dir_ + "/no/such/dir/config.txt"));
}

}  // namespace

namespace {

// After sanitize_remembered_settings, a bad width or height resets both to 1280 x 800. A bad scale
// resets to 3 while a valid size is kept; 10 is still accepted. General::scale and last_scale must
// agree afterwards.
TEST_F(SettingsFile, AbsurdWindowSizesAndScalesFallBackToDefaults) {
  struct Case {
    const char* file;
    int w, h, scale;
  };
  const Case cases[] = {
      {"window_w=-5\n", 1280, 800, 3},
      {"window_w=0\nwindow_h=600\n", 1280, 800, 3},
      {"window_w=1000\nwindow_h=99999999\n", 1280, 800, 3},
      {"window_w=1000\nwindow_h=600\nlast_scale=99999\n", 1000, 600, 3},
      {"last_scale=0\n", 1280, 800, 3},
      {"last_scale=10\n", 1280, 800, 10},
  };
  for (const auto& c : cases) {
    reset_shell_settings();
    read(c.file);
    sanitize_remembered_settings();
    EXPECT_EQ(window_w, c.w) << c.file;
    EXPECT_EQ(window_h, c.h) << c.file;
    EXPECT_EQ(General::scale, c.scale) << c.file;
    EXPECT_EQ(last_scale, c.scale) << c.file;
  }
}

}  // namespace
