// ivrel-tool info MAP: a short summary of the level.
#include <iostream>

#include "tool/level_summary.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

int run_info_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  if (!load_map_for_tool(editor, options.in_path, options.tiles_dir)) return 1;
  const ToolStep step("summarising", options.in_path);
  write_level_summary(editor, std::cout);
  // Flushing first lets a failed write of buffered summary text show in the stream state checked
  // next, instead of going unreported at exit.
  std::cout.flush();
  if (!std::cout) {
    tool_error(options.in_path, "cannot write the summary to standard output");
    return 1;
  }
  return 0;
}
