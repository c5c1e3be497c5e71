/*
 * Turns the ivrel-tool command line into a ToolOptions value and builds the usage text, both
 * driven by the command table (tool_commands_begin/end, find_tool_command). parse_tool_options
 * fills only the struct and an error string. apply_tool_options is the separate step that resets
 * the editor's process-wide settings and then writes the parsed values into them, so it belongs
 * after a successful parse and before a command runs.
 */
#include "tool/tool_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/general.h"
#include "tool/tool_commands.h"

namespace {

// Whole-string decimal integer within [lo, hi]; anything else is refused.
bool parse_int(const char* text, long lo, long hi, int& out) {
  // Empty text is refused here because strtol would read "" as 0 with `end` already at the
  // terminator, which would otherwise pass.
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // errno catches values too large for long, and the `*end` test refuses trailing text, e.g.
  // "32px"; "300" against hi 256 is refused by the range test.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

const char* tool_usage_text() {
  // The static is built once, on the first call, so every later call returns the same pointer,
  // valid for the rest of the process.
  static const std::string text = [] {
    std::string t = "Usage:\n";
    int words = 0, width = 0;  // of the widest word and operands, so that the columns line up
    for (const ToolCommandInfo* c = tool_commands_begin(); c != tool_commands_end(); ++c) {
      words = std::max(words, static_cast<int>(std::strlen(c->word)));
      width = std::max(width, static_cast<int>(std::strlen(c->operands)));
    }
    char line[256];
    for (const ToolCommandInfo* c = tool_commands_begin(); c != tool_commands_end(); ++c) {
      // `%-*s` pads each field to the widest entry, e.g. with "thumbnail" (9) the widest word,
      // "dump" gets five trailing spaces.
      std::snprintf(line, sizeof line, "  ivrel-tool %-*s %-*s [options]   %s\n", words, c->word,
                    width, c->operands, c->summary);
      t += line;
    }
    t += "  ivrel-tool --help | --version\n"
         "\n"
         "Options:\n"
         "  -tiles DIR                        folder of the tile sheets (default \".\")\n"
         "  -tile_size N                      tile edge in pixels, 1-256 (default: set by the level type)\n"
         "  -vorn | -zell | -quen             level type 2, 3 or 4 for every file (default 1)\n"
         "  -use-filename-based-level-types   take each file's level type from its name\n"
         "  -out-type N                       convert, import: write the level as type N (1-4)\n";
    return t;
  }();
  return text.c_str();
}

bool parse_tool_options(int argc, const char* const* argv, ToolOptions& options,
                        std::string& error) {
  // Starting from defaults means nothing from an earlier parse into the same struct carries over.
  options = ToolOptions();
  // Options may stand anywhere; the first other argument is the command word.
  std::vector<std::string> positional;
  bool out_type_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The next argument is only peeked; options that take a value consume it with ++i, so "-tiles
    // -vorn" takes "-vorn" as the folder.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto needs_value = [&](const char* what) {
      if (value) return true;
      error = arg + " needs " + what;
      return false;
    };
    // Help and version return at once, so arguments after them are never checked.
    if (arg == "--help" || arg == "-h") {
      options.action = ToolAction::Help;
      return true;
    } else if (arg == "--version") {
      options.action = ToolAction::Version;
      return true;
    } else if (arg == "-tiles") {
      if (!needs_value("a folder")) return false;
      options.tiles_dir = value;
      options.tiles_given = true;
      ++i;
    } else if (arg == "-tile_size") {
      if (!needs_value("a number")) return false;
      if (!parse_int(value, TOOL_MIN_TILE_SIZE, TOOL_MAX_TILE_SIZE, options.tile_size)) {
        error = "-tile_size needs a number from " + std::to_string(TOOL_MIN_TILE_SIZE) + " to " +
                std::to_string(TOOL_MAX_TILE_SIZE) + ", not '" + value + "'";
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
  const ToolCommandInfo* command = find_tool_command(positional[0]);
  if (!command) {
    error = "unknown command '" + positional[0] + "'";
    return false;
  }
  // This is checked before the operand count, so a misplaced -out-type is reported first.
  if (out_type_given && !command->writes_map) {
    // "-out-type is only for convert and import"
    std::string words;
    for (const ToolCommandInfo* c = tool_commands_begin(); c != tool_commands_end(); ++c)
      if (c->writes_map) words += std::string(words.empty() ? "" : ", ") + c->word;
    // With two such commands, "convert, import" becomes "convert and import"; with one there is no
    // ", " and nothing changes.
    const size_t last = words.rfind(", ");
    if (last != std::string::npos) words.replace(last, 2, " and ");
    error = "-out-type is only for " + words;
    return false;
  }
  // The +1 counts the command word itself: convert with 2 paths needs exactly 3 positionals.
  if (positional.size() != static_cast<size_t>(command->paths) + 1) {
    // "convert needs IN and OUT"
    std::string operands = command->operands;
    // Only the last space is replaced, so "A B C" becomes "A B and C".
    const size_t space = operands.rfind(' ');
    if (space != std::string::npos) operands.replace(space, 1, " and ");
    error = std::string(command->word) + " needs " + operands;
    return false;
  }
  options.action = ToolAction::Run;
  options.command = command;
  options.in_path = positional[1];
  // A third operand reaches the command only through `operands`.
  if (command->paths >= 2) options.out_path = positional[2];
  options.operands.assign(positional.begin() + 1, positional.end());
  return true;
}

void apply_tool_options(const ToolOptions& options) {
  reset_general_settings();
  // The default -1 leaves the tile size that reset_general_settings restored.
  if (options.tile_size > 0) {
    General::tileSize = options.tile_size;
    my_tile_size = options.tile_size;
  }
  command_line_level_type = options.level_type;
  use_filename_based_level_types = options.filename_based_types;
}
