// ivrel-tool dump MAP: the level as JSON on standard output.
#include <unistd.h>

#include <cstring>

#include "tool/json_stream.h"
#include "tool/level_dump.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

int run_dump_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  if (!load_map_for_tool(editor, options.in_path, options.tiles_dir)) return 1;
  // Held for the whole dump, naming the step and file that main's out-of-memory message reports.
  const ToolStep step("dumping", options.in_path);
  ChunkedFdStream out(STDOUT_FILENO);
  // Writing stops once a write fails, and out.error() then holds the errno that strerror turns
  // into the reason.
  if (!write_level_json(editor, out)) {
    tool_error(options.in_path, std::string("cannot write the dump to standard output: ") +
                                    std::strerror(out.error()));
    return 1;
  }
  return 0;
}
