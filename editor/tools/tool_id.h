// Tool ids: the value of the editor's `tool`, the tool bar's buttons and the
// status line's tool name all use these (the numbers are stored in macro
// steps and must not change).
#pragma once

enum ToolId : int {
  TOOL_PENCIL = 0,
  TOOL_CLEAR = 1,
  TOOL_SOLIDS = 2,
  TOOL_MACRO = 3,
  TOOL_CLONE = 4,
  TOOL_LAYER_MOVER = 5,
  TOOL_FILL = 6,
  TOOL_MARQUEE = 7,
  TOOL_MAGIC_WAND = 8,
  // The fill tool used with the right button (compares the visible layers).
  // Never stored in `tool`; passed to use_tool and kept in macro steps.
  TOOL_FILL_VISIBLE = 10,
};
