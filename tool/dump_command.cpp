// ivrel-tool dump MAP: the level as JSON on standard output.
#include <iostream>

#include "tool/level_dump.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

int run_dump_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  if (!load_map_for_tool(editor, options.in_path, options.tiles_dir)) return 1;
  const ToolStep step("dumping", options.in_path);
  std::cout << level_json(editor).dump() << '\n';
  std::cout.flush();
  if (!std::cout) {
    tool_error(options.in_path, "cannot write the dump to standard output");
    return 1;
  }
  return 0;
}
