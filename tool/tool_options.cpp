#include "tool/tool_options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/general.h"

namespace {

// Whole-string decimal integer within [lo, hi]; anything else is refused.
bool parse_int(const char* text, long lo, long hi, int& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

bool command_from_word(const std::string& word, ToolCommand& command) {
  if (word == "dump") command = ToolCommand::Dump;
  else if (word == "info") command = ToolCommand::Info;
  else if (word == "convert") command = ToolCommand::Convert;
  else if (word == "render") command = ToolCommand::Render;
  else if (word == "export") command = ToolCommand::Export;
  else if (word == "import") command = ToolCommand::Import;
  else return false;
  return true;
}

}  // namespace

const char* tool_usage_text() {
  return "Usage:\n"
         "  ivrel-tool dump    MAP     [options]   the level as JSON on standard output\n"
         "  ivrel-tool info    MAP     [options]   a short summary of the level\n"
         "  ivrel-tool convert IN OUT  [options]   load IN, write OUT\n"
         "  ivrel-tool render  MAP OUT [options]   the whole level as a PNG picture (scale 1)\n"
         "  ivrel-tool export  MAP OUT.tmx    [options]   the level as a TMX map\n"
         "  ivrel-tool import  IN.tmx OUTDIR  [options]   a TMX map as OUTDIR/tiles0.png... and OUTDIR/level.zqm\n"
         "  ivrel-tool --help | --version\n"
         "\n"
         "Options:\n"
         "  -tiles DIR                        folder of the tile sheets (default \".\")\n"
         "  -tile_size N                      tile edge in pixels (default: set by the level type)\n"
         "  -vorn | -zell | -quen             level type 2, 3 or 4 for every file (default 1)\n"
         "  -use-filename-based-level-types   take each file's level type from its name\n"
         "  -out-type N                       convert, import: write the level as type N (1-4)\n";
}

bool parse_tool_options(int argc, const char* const* argv, ToolOptions& options,
                        std::string& error) {
  options = ToolOptions();
  // Options may stand anywhere; the first other argument is the command word.
  std::vector<std::string> positional;
  bool out_type_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto needs_value = [&](const char* what) {
      if (value) return true;
      error = arg + " needs " + what;
      return false;
    };
    if (arg == "--help" || arg == "-h") {
      options.command = ToolCommand::Help;
      return true;
    } else if (arg == "--version") {
      options.command = ToolCommand::Version;
      return true;
    } else if (arg == "-tiles") {
      if (!needs_value("a folder")) return false;
      options.tiles_dir = value;
      ++i;
    } else if (arg == "-tile_size") {
      if (!needs_value("a number")) return false;
      if (!parse_int(value, 1, INT_MAX, options.tile_size)) {
        error = std::string("-tile_size needs a positive number, not '") + value + "'";
        return false;
      }
      ++i;
    } else if (arg == "-out-type") {
      if (!needs_value("a level type")) return false;
      if (!parse_int(value, 1, 4, options.out_type)) {
        error = std::string("-out-type needs a level type from 1 to 4, not '") + value + "'";
        return false;
      }
      out_type_given = true;
      ++i;
    } else if (arg == "-vorn") {
      options.level_type = LEVEL_TYPE_MAP;
    } else if (arg == "-zell") {
      options.level_type = LEVEL_TYPE_AREA;
    } else if (arg == "-quen") {
      options.level_type = LEVEL_TYPE_NAMED_AREA;
    } else if (arg == "-use-filename-based-level-types") {
      options.filename_based_types = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option '" + arg + "'";
      return false;
    } else {
      positional.push_back(arg);
    }
  }

  if (positional.empty()) {
    error = "no command given";
    return false;
  }
  if (!command_from_word(positional[0], options.command)) {
    error = "unknown command '" + positional[0] + "'";
    return false;
  }
  if (out_type_given && options.command != ToolCommand::Convert &&
      options.command != ToolCommand::Import) {
    error = "-out-type is only for convert and import";
    return false;
  }
  const bool two_files =
      options.command == ToolCommand::Convert || options.command == ToolCommand::Render ||
      options.command == ToolCommand::Export || options.command == ToolCommand::Import;
  const size_t wanted = two_files ? 2 : 1;
  if (positional.size() != wanted + 1) {
    error = options.command == ToolCommand::Convert  ? "convert needs IN and OUT"
            : options.command == ToolCommand::Render ? "render needs MAP and OUT"
            : options.command == ToolCommand::Export ? "export needs MAP and OUT.tmx"
            : options.command == ToolCommand::Import ? "import needs IN.tmx and OUTDIR"
                                                     : "one map file is needed";
    return false;
  }
  options.in_path = positional[1];
  if (wanted == 2) options.out_path = positional[2];
  return true;
}

void apply_tool_options(const ToolOptions& options) {
  reset_general_settings();
  if (options.tile_size > 0) {
    General::tileSize = options.tile_size;
    my_tile_size = options.tile_size;
  }
  command_line_level_type = options.level_type;
  use_filename_based_level_types = options.filename_based_types;
}
