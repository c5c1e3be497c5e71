// ivrel-tool export MAP OUT.tmx and import IN.tmx OUTDIR (the work is in tmx/).
#include "tool/tmx/tmx_commands.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

int run_export_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  if (!load_map_for_tool(editor, options.in_path, options.tiles_dir)) return 1;
  const ToolStep step("exporting", options.out_path);
  return run_export(editor, options);
}

int run_import_command(Iv_Leveleditor&, const ToolOptions& options) {
  const ToolStep step("importing", options.in_path);
  return run_import(options);
}
