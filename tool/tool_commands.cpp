/*
 * Defines the tool's subcommands as a fixed table. Each row gives the command word, the operands
 * shown in help, how many paths it takes, whether it writes a map, a summary and its handler.
 * find_tool_command searches the table by word, and the begin/end pair lets callers walk every
 * row, e.g. to print usage.
 */
#include "tool/tool_commands.h"

#include <iterator>

namespace {

// word       operands         paths writes_map summary
const ToolCommandInfo kCommands[] = {
    {"dump",    "MAP",           1, false, "the level as JSON on standard output", run_dump_command},
    {"info",    "MAP",           1, false, "a short summary of the level", run_info_command},
    {"convert", "IN OUT",        2, true,  "load IN, write OUT", run_convert_command},
    {"render",  "MAP OUT",       2, false, "the whole level as a PNG picture (scale 1)",
     run_render_command},
    {"thumbnail", "MAP OUT.png SIZE", 3, false, "the level as a PNG of at most SIZE x SIZE pixels",
     run_thumbnail_command},
    {"export",  "MAP OUT.tmx",   2, false, "the level as a TMX map", run_export_command},
    {"import",  "IN.tmx OUTDIR", 2, true,
     "a TMX map as OUTDIR/tiles0.png... and OUTDIR/level.zqm", run_import_command},
};

}  // namespace

const ToolCommandInfo* find_tool_command(const std::string& word) {
  // A linear search; the first row with the word wins. An unknown word gives nullptr.
  for (const ToolCommandInfo& c : kCommands)
    if (word == c.word) return &c;
  return nullptr;
}

const ToolCommandInfo* tool_commands_begin() { return std::begin(kCommands); }
const ToolCommandInfo* tool_commands_end() { return std::end(kCommands); }
