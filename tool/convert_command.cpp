// ivrel-tool convert IN OUT: load IN, write OUT (in the level type -out-type
// names, or the one OUT's name or the options stand for).
#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "tool/convert_losses.h"
#include "tool/tool_commands.h"
#include "tool/tool_options.h"
#include "tool/tool_step.h"

int run_convert_command(Iv_Leveleditor& editor, const ToolOptions& options) {
  if (!load_map_for_tool(editor, options.in_path, options.tiles_dir)) return 1;
  const ToolStep step("saving", options.out_path);
  // Converting is asked for explicitly: store asks nothing.
  if (!editor.store(options.out_path, options.out_type)) {
    tool_error(options.out_path, "cannot write: " + last_save_error());
    return 1;
  }
  // Written: say what the level type could not hold.
  for (const std::string& loss : conversion_losses(editor, editor.level_type, General::startLayers))
    tool_error(options.out_path, "dropped " + loss);
  return 0;
}
