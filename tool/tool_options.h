// Command line of ivrel-tool.
//
//   ivrel-tool COMMAND OPERANDS [options]   (the commands: tool_commands.h)
//   ivrel-tool --help | --version
//
// The options mean what they mean on the editor's command line; -out-type is
// the only one of the tool's own. Parsing does not touch any global: the
// caller applies the result (apply_tool_options).
#pragma once

#include <string>
#include <vector>

struct ToolCommandInfo;

// Tile edges -tile_size takes (pixels): the editor's Set Tile Size range.
constexpr int TOOL_MIN_TILE_SIZE = 1;
constexpr int TOOL_MAX_TILE_SIZE = 256;

enum class ToolAction { Help, Version, Run };

struct ToolOptions {
  ToolAction action = ToolAction::Help;
  const ToolCommandInfo* command = nullptr;  // for Run
  std::string in_path;             // the first operand: MAP, IN
  std::string out_path;            // the second operand of two-path commands (OUT), else ""
  std::vector<std::string> operands;  // every operand after the command word, in order
  std::string tiles_dir = ".";     // -tiles DIR: folder of the tile sheets
  bool tiles_given = false;        // -tiles was on the command line
  int tile_size = -1;              // -tile_size N; -1 = not given (the level type decides)
  int level_type = 1;              // -vorn 2, -zell 3, -quen 4; 1 when none is given
  bool filename_based_types = false;  // -use-filename-based-level-types
  int out_type = 0;                // -out-type N (1..4) for a map written; 0 = decided like any save
};

// Fills `options` from argv[1..argc-1]. Returns false on a usage error with
// a one-line reason in `error` (without the usage text).
bool parse_tool_options(int argc, const char* const* argv, ToolOptions& options,
                        std::string& error);

// The usage text printed by --help (standard output) and after usage errors
// (standard error). Ends with a newline.
const char* tool_usage_text();

// Puts the parsed options into the process-wide settings the editor reads,
// starting from their initial values (the settings file is never read).
void apply_tool_options(const ToolOptions& options);
