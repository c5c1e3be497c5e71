// Command-line parsing, as a table of argument lists.
#include <gtest/gtest.h>

#include <vector>

#include "editor/general.h"
#include "shell/command_line.h"
#include "shell/settings.h"

namespace {

// One table row: the arguments and the settings and CommandLine fields expected after parsing
// them.
struct Case {
  const char* name;
  std::vector<const char*> args;  // without the program name
  int tile_size;                  // General::tileSize afterwards
  // Stays -1 unless -tile_size is given, and then equals the tile size.
  int my_tile_size;
  // 1 by default; the rows show -vorn giving 2, -zell 3 and -quen 4.
  int level_type;
  bool by_filename;
  const char* tiles;  // nullptr = not given
  const char* load;   // nullptr = not given
};

// Rows cover these rules: the last of a repeated option wins, an option's next argument is its
// value whatever it looks like, an option standing last without a value is dropped, option words
// are case-sensitive, unknown options are skipped, and a non-option stops parsing unless it is the
// lone, non-empty last argument, which is then the map to load.
TEST(CommandLine, Cases) {
  const Case cases[] = {
      {"nothing", {}, 16, -1, 1, false, nullptr, nullptr},
      {"a non-option ends the parsing", {"-tiles", "/t", "-tile_size", "32", "other", "-load", "m.zqm"},
       32, 32, 1, false, "/t", nullptr},
      {"a lone last argument is a map", {"map.zqm"}, 16, -1, 1, false, nullptr, "map.zqm"},
      {"a lone map after options, overriding -load", {"-zell", "-load", "a", "-tiles", "/t", "b.area"},
       16, -1, 3, false, "/t", "b.area"},
      {"a non-option followed by more is no map", {"one.zqm", "two.zqm"}, 16, -1, 1, false, nullptr,
       nullptr},
      {"an empty last argument is no map", {"-vorn", ""}, 16, -1, 2, false, nullptr, nullptr},
      {"last -tiles and -load win", {"-tiles", "/a", "-tiles", "/b", "-load", "x", "-load", "y"},
       16, -1, 1, false, "/b", "y"},
      {"level type options, later wins", {"-vorn", "-quen"}, 16, -1, 4, false, nullptr, nullptr},
      {"-zell", {"-zell"}, 16, -1, 3, false, nullptr, nullptr},
      {"file-name mode", {"-use-filename-based-level-types"}, 16, -1, 1, true, nullptr, nullptr},
      {"tile size 0 is taken as given", {"-tile_size", "0"}, 0, 0, 1, false, nullptr, nullptr},
      {"negative tile size is taken as given", {"-tile_size", "-4"}, -4, -4, 1, false, nullptr, nullptr},
      {"a value is consumed whatever it is", {"-tiles", "-vorn"}, 16, -1, 1, false, "-vorn", nullptr},
      {"unknown options are skipped", {"-bogus", "-zell"}, 16, -1, 3, false, nullptr, nullptr},
      {"option standing last without value", {"-vorn", "-tiles"}, 16, -1, 2, false, nullptr, nullptr},
      {"-load standing last", {"-load"}, 16, -1, 1, false, nullptr, nullptr},
      {"-tile_size standing last", {"-tile_size"}, 16, -1, 1, false, nullptr, nullptr},
      {"option words are exact", {"-TILES", "/x", "-vorn"}, 16, -1, 1, false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The settings are globals, so each row starts from the defaults.
    reset_shell_settings();
    // The rows leave out the program name, so it is put back as argv[0].
    std::vector<const char*> argv = {"ivrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine cl = parse_command_line((int)argv.size(), argv.data());
    EXPECT_EQ(General::tileSize, c.tile_size) << c.name;
    EXPECT_EQ(my_tile_size, c.my_tile_size) << c.name;
    EXPECT_EQ(save_tile_size, -1) << c.name << ": the command line is never remembered";
    EXPECT_EQ(command_line_level_type, c.level_type) << c.name;
    EXPECT_EQ(use_filename_based_level_types, c.by_filename) << c.name;
    EXPECT_EQ(cl.tiles_given, c.tiles != nullptr) << c.name;
    if (c.tiles) {
      EXPECT_EQ(cl.tiles, c.tiles) << c.name;
    }
    EXPECT_EQ(cl.load_given, c.load != nullptr) << c.name;
    if (c.load) {
      EXPECT_EQ(cl.load, c.load) << c.name;
    }
  }
  // Leaves the defaults for later tests in the same process.
  reset_shell_settings();
}

}  // namespace
