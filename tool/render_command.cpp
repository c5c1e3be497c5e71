// ivrel-tool render MAP OUT: the whole level as a PNG picture (scale 1).
#include "tool/render.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

int run_render_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  if (!load_map_for_tool(editor, options.in_path, options.tiles_dir)) return 1;
  const ToolStep step("rendering", options.out_path);
  return render_level_to_png(options.out_path);
}
