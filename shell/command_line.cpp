/*
 * Walks argv once, left to right. It writes the tile size and level-type options to globals as it
 * meets them and gathers the tile folder and map path into the result, where a later occurrence
 * overwrites an earlier one.
 */
#include "shell/command_line.h"

#include <cstdlib>
#include <cstring>

#include "editor/general.h"

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine result;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      // An empty last argument still ends the parsing but names no map.
      if (i == argc - 1 && arg[0] != '\0') {  // a lone file: open it
        result.load_given = true;
        result.load = arg;
      }
      break;
    }
    // Because the value is checked before ++i, a value option standing last fails its test,
    // matches no other branch and is skipped.
    const bool has_value = i + 1 < argc;
    if (!std::strcmp(arg, "-tile_size") && has_value) {
      // strtol stops at the first non-digit, so "32px" gives 32. The same value goes to both the
      // editor's tile size and my_tile_size.
      General::tileSize = my_tile_size = (int)std::strtol(argv[++i], nullptr, 10);
    } else if (!std::strcmp(arg, "-tiles") && has_value) {
      result.tiles_given = true;
      result.tiles = argv[++i];
    } else if (!std::strcmp(arg, "-load") && has_value) {
      result.load_given = true;
      result.load = argv[++i];
    } else if (!std::strcmp(arg, "-vorn")) {
      command_line_level_type = LEVEL_TYPE_MAP;
    } else if (!std::strcmp(arg, "-zell")) {
      command_line_level_type = LEVEL_TYPE_AREA;
    } else if (!std::strcmp(arg, "-quen")) {
      command_line_level_type = LEVEL_TYPE_NAMED_AREA;
    } else if (!std::strcmp(arg, "-use-filename-based-level-types")) {
      use_filename_based_level_types = true;
    }
    // Anything else beginning with "-" is skipped so that start-up completes.
  }
  return result;
}
