/*
 * Builds the status text in two steps: current_status_state gathers the editor, pointer globals,
 * palette selection, sheet facts and held modifiers into a plain StatusState, and status_line_text
 * formats that value, so the text can be made from a hand-built state without a running editor.
 */
#include "editor/view/status_line.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cstdio>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/tileselector.h"
#include "editor/view/view_state.h"
#include "quib/keystate.h"

namespace {

// Any id without a case shows as "?".
const char* tool_name(int tool) {
  switch (tool) {
    case TOOL_PENCIL: return "Pencil";
    case TOOL_CLEAR: return "Clear";
    case TOOL_SOLIDS: return "Solids";
    case TOOL_MACRO: return "Macro";
    case TOOL_CLONE: return "Clone";
    case TOOL_LAYER_MOVER: return "Layer Mover";
    case TOOL_FILL: return "Fill";
    case TOOL_MARQUEE: return "Marquee";
    case TOOL_MAGIC_WAND: return "Magic Wand";
    default: return "?";
  }
}

std::string pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }

// The first group whose rectangle is the marquee rectangle clipped to the level.
const Group* marquee_group(const StatusState& s) {
  if (!s.groups) return nullptr;
  // In 64 bits: the empty marker's corners are INT_MAX and INT_MIN, whose
  // "one past the right edge" does not fit an int. The marker clips to a
  // negative size, which no group has.
  using Wide = long long;
  // Example: corners (5,2) and (3,4) in a 10x10 level give left 3, top 2, right 6, bottom 5,
  // matching a 3x3 group at (3,2); corners beyond the level clip to its edge first.
  const Wide left = std::max<Wide>(std::min(s.marquee_x1, s.marquee_x2), 0);
  const Wide top = std::max<Wide>(std::min(s.marquee_y1, s.marquee_y2), 0);
  const Wide right = std::min<Wide>(Wide(std::max(s.marquee_x1, s.marquee_x2)) + 1, s.columns);
  const Wide bottom = std::min<Wide>(Wide(std::max(s.marquee_y1, s.marquee_y2)) + 1, s.rows);
  // The first match wins when groups share a rectangle.
  for (const Group& g : *s.groups)
    if (g.x == left && g.y == top && g.w == right - left && g.h == bottom - top) return &g;
  return nullptr;
}

}  // namespace

std::string status_line_text(const StatusState& s) {
  std::string text;
  if (s.recording) text += "(Recording) ";
  const bool selecting = s.tool == TOOL_MARQUEE || s.tool == TOOL_MAGIC_WAND;
  // Shift outranks Alt; neither note shows while a selection floats or when no marquee exists.
  if (selecting && !s.floating && s.marquee_active) {
    if (s.shift) text += "(Add) ";
    else if (s.alt) text += "(Subtract) ";
  }
  if (s.tool == TOOL_MAGIC_WAND && s.ctrl) text += "(Non-contiguous) ";
  if (s.tool == TOOL_CLEAR && s.shift) text += "(All Layers) ";
  // Alt outranks Ctrl for Fill.
  if (s.tool == TOOL_FILL) {
    if (s.alt) text += "(Clear) ";
    else if (s.ctrl) text += "(Non-contiguous) ";
  }
  // A zero scale is treated as 1 so the divisions below cannot divide by zero.
  const int scale = s.scale != 0 ? s.scale : 1;
  text += std::string("Tool: ") + tool_name(s.tool);
  text += "     Size: " + std::to_string(s.columns) + "x" + std::to_string(s.rows);
  // With scale 2, a pointer at 37 shows 18.
  text += "     Level: " + pair(s.level_x / scale, s.level_y / scale);
  text += "     Pixel: " + pair(s.mouse_x / scale, s.mouse_y / scale);
  // Tile (3,2) with 16 tiles per row is #35; without a sheet it is #0.
  const int n = s.sheet_loaded ? s.tile_x + s.tiles_per_row * s.tile_y : 0;
  text += "     Tile: " + pair(s.tile_x, s.tile_y) + ",#" + std::to_string(n);
  if (const Group* g = marquee_group(s)) {
    char flags[16];
    // Flags show as eight hex digits after 0x.
    std::snprintf(flags, sizeof flags, "0x%08x", (unsigned)g->flags);
    text += std::string("     Group: ") + flags;
  }
  return text;
}

StatusState current_status_state() {
  StatusState s;
  // Without an editor the size stays 0x0 and groups stay null, so no group note shows.
  if (levelEditor) {
    const Iv_Leveleditor& e = *levelEditor;
    s.recording = e.recording;
    s.tool = e.tool;
    s.floating = e.floating;
    s.marquee_active = e.marquee_active;
    s.columns = e.width();
    s.rows = e.height();
    s.marquee_x1 = e.marquee_x1;
    s.marquee_y1 = e.marquee_y1;
    s.marquee_x2 = e.marquee_x2;
    s.marquee_y2 = e.marquee_y2;
    s.groups = &e.groups;
  }
  using quib::isKeyDown;
  s.shift = isKeyDown(ALLEGRO_KEY_LSHIFT) || isKeyDown(ALLEGRO_KEY_RSHIFT);
  s.ctrl = isKeyDown(ALLEGRO_KEY_LCTRL) || isKeyDown(ALLEGRO_KEY_RCTRL);
  s.alt = isKeyDown(ALLEGRO_KEY_ALT) || isKeyDown(ALLEGRO_KEY_ALTGR);
  s.scale = General::scale;
  s.level_x = levelX;
  s.level_y = levelY;
  s.mouse_x = mouse_x;
  s.mouse_y = mouse_y;
  if (tileSelector) {
    const TileBlock b = tileSelector->selected_block();
    s.tile_x = b.x;
    s.tile_y = b.y;
  }
  s.sheet_loaded = tile_sheets_loaded();
  s.tiles_per_row = tiles_per_row();
  return s;
}
