/*
 * Decides whether a cell's solid mark shows, and draws a cell's visible layer tiles and then its
 * mark.
 */
#include "editor/view/cell_draw.h"

#include <algorithm>

#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/view/displayed_cell.h"
#include "editor/view/level_draw.h"
#include "editor/view/view_state.h"

bool solid_mark_shown(const Iv_Leveleditor& e, const std::vector<bool>& solid) {
  const int layers = (int)solid.size();
  // In named areas the mark follows the current layer's draw_solids entry and the solid flag of
  // the layer picked in the combo box.
  if (e.level_type == LEVEL_TYPE_NAMED_AREA) {
    const int cur = e.current_layer, picked = layer_combo_selected();
    if (cur < 0 || cur >= (int)draw_solids.size() || !draw_solids[cur]) return false;
    return picked >= 0 && picked < layers && solid[picked];
  }
  // Elsewhere draw_solids[0] enables marks, and any solid layer among the combo box's listed
  // layers shows one.
  if (draw_solids.empty() || !draw_solids[0]) return false;
  const int last = std::min(layer_combo_num_items(), layers);
  for (int l = 0; l < last; l++)
    if (solid[l]) return true;
  return false;
}

void draw_cell(const Iv_Leveleditor& e, int r, int c, int first, int last, float x, float y, int ts,
               std::vector<bool>& solid, bool tiles, bool mark) {
  // Cleared first so layers outside first..last count as not solid.
  std::fill(solid.begin(), solid.end(), false);
  for (int l = first; l <= last; l++) {
    const DisplayedCell d = displayed_cell(e, r, c, l);
    solid[l] = d.solid;
    if (tiles && l < (int)e.layer_visible.size() && e.layer_visible[l])
      draw_sheet_tile(d.number, d.sheet, x, y, ts);
  }
  if (mark && solid_mark_shown(e, solid)) draw_cell_marker(solid_bmp, x, y);
}
