// The editor's command line.
//
//   -tile_size N   tile edge for this run only (not remembered)
//   -tiles DIR     tile sheet folder for this run only (not remembered)
//   -load FILE     map to open once the window is up
//   -vorn | -zell | -quen              level type 2 | 3 | 4 for every map
//   -use-filename-based-level-types    level type from each map's file name
//   FILE           (last) map to open, as a final -load FILE
//
// Parsing starts after the program name and ends at the first argument that
// does not begin with "-". When that argument is also the last one it names a
// map, which is what a file manager or the menu entry passes ("ivrel
// map.zqm"); otherwise it and everything after it are ignored. Unknown
// options are skipped; an option that needs a value but stands last is
// ignored.
#pragma once

#include <string>

struct CommandLine {
  bool tiles_given = false;  // -tiles seen: `tiles` is the folder (last one wins)
  std::string tiles;
  bool load_given = false;   // -load or a lone FILE seen: `load` is the map (last one wins)
  std::string load;
};

// Parses argv and applies the settings it carries directly (General::tileSize,
// my_tile_size, command_line_level_type, use_filename_based_level_types).
// The tile folder and the map are returned: the caller applies them after the
// parsing, in start-up order.
CommandLine parse_command_line(int argc, const char* const* argv);
