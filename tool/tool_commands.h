// The commands of ivrel-tool: one row of the table each, one file each
// (tool/<word>_command.cpp). A command gets the editor with the options
// applied, loads what it reads (load_map_for_tool, tool_step.h), and returns
// the exit status.
#pragma once

#include <cstddef>
#include <string>

class Iv_Leveleditor;
struct ToolOptions;

using ToolCommandRun = int (*)(Iv_Leveleditor& editor, const ToolOptions& options);

struct ToolCommandInfo {
  const char* word;      // on the command line: "dump"
  const char* operands;  // for the usage text: "MAP", "IN OUT"
  int paths;             // how many operands follow the word (1 to 3)
  bool writes_map;       // takes -out-type for the map it writes (its last operand)
  const char* summary;   // one line of the usage text
  ToolCommandRun run;
};

// The command called `word`; nullptr when there is none.
const ToolCommandInfo* find_tool_command(const std::string& word);
// All commands in the order the usage text lists them.
const ToolCommandInfo* tool_commands_begin();
const ToolCommandInfo* tool_commands_end();

int run_dump_command(Iv_Leveleditor& editor, const ToolOptions& options);
int run_info_command(Iv_Leveleditor& editor, const ToolOptions& options);
int run_convert_command(Iv_Leveleditor& editor, const ToolOptions& options);
int run_export_command(Iv_Leveleditor& editor, const ToolOptions& options);
// Reads no map: the editor is left alone.
int run_import_command(Iv_Leveleditor& editor, const ToolOptions& options);
int run_render_command(Iv_Leveleditor& editor, const ToolOptions& options);
int run_thumbnail_command(Iv_Leveleditor& editor, const ToolOptions& options);
