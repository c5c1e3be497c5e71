// Macro recording and replay. Steps keep the layer they were recorded on and
// their offset from the first recorded cell.
#include "editor/leveleditor.h"

void Iv_Leveleditor::toggle_macro_recording() {
  recording = !recording;
  if (recording) {
    macro_origin_x = -1;
    macro_origin_y = -1;
    macro.clear();
  }
}

void Iv_Leveleditor::record_macro_step(int x, int y, int tool_id, int number, int sheet,
                                       const TileBlock& block) {
  if (macro_origin_x == -1) {
    macro_origin_x = x;
    macro_origin_y = y;
  }
  _TilePlusPlus step;
  step.x = x - macro_origin_x;
  step.y = y - macro_origin_y;
  step.layer = current_layer;
  // The tile matters to the pencil and the clone only.
  if (tool_id == TOOL_PENCIL || tool_id == TOOL_CLONE) {
    step.number = number;
    step.sheet = sheet;
  }
  step.tool = tool_id;
  step.block_x = block.x;
  step.block_y = block.y;
  step.block_w = block.w;
  step.block_h = block.h;
  macro.push_back(step);
}

void Iv_Leveleditor::replay_macro(int x, int y) {
  // Replaying never records; steps on a layer the level no longer has, or
  // falling outside the level, are skipped.
  for (size_t i = 0; i < macro.size(); ++i) {
    const _TilePlusPlus s = macro[i];
    if (!tiles.contains(y + s.y, x + s.x)) continue;
    use_tool(s.tool, x + s.x, y + s.y, s.layer, s.number, s.sheet, s.block_x, s.block_y,
             s.block_w, s.block_h);
  }
}
