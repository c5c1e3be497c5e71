// The one list of what an undo snapshot holds: every field paired with the
// editor state it copies, in capture and restore order. capture and restore
// (editor/undo/undo.cpp) walk this list and nothing else, so a field is
// either in both or in neither.
//
// visit(name, editor_field, snapshot_field) is called once per field; for
// capture `editor` is const. The layer count is not a field: it is the
// restored cells' layer count.
#pragma once

#include "editor/level_state.h"
#include "editor/undo/snapshot.h"

template <class Editor, class Visit>
void for_each_snapshot_field(Editor& e, Snapshot& s, Visit&& visit) {
  visit("tiles", e.tiles, s.tiles);
  visit("groups", e.groups, s.groups);
  Marquee& m = s.marquee;  // the marquee, clipboard and floating state
  visit("marquee_x1", e.marquee_x1, m.marquee_x1);
  visit("marquee_y1", e.marquee_y1, m.marquee_y1);
  visit("marquee_x2", e.marquee_x2, m.marquee_x2);
  visit("marquee_y2", e.marquee_y2, m.marquee_y2);
  visit("marquee_active", e.marquee_active, m.marquee_active);
  visit("clipboard_full", e.clipboard_full, m.clipboard_full);
  visit("clipboard", e.clipboard, m.clipboard);
  visit("clipboard_all_layers", e.clipboard_all_layers, m.clipboard_all_layers);
  visit("floating", e.floating, m.floating);
  visit("float_x", e.float_x, m.float_x);
  visit("float_y", e.float_y, m.float_y);
  visit("moving_float", e.moving_float, m.moving_float);
  visit("float_drag_x", e.float_drag_x, m.float_drag_x);
  visit("float_drag_y", e.float_drag_y, m.float_drag_y);
  visit("saved_selection", e.saved_selection, m.saved_selection);
  visit("marquee_anchor_x", e.marquee_anchor_x, m.marquee_anchor_x);
  visit("marquee_anchor_y", e.marquee_anchor_y, m.marquee_anchor_y);
  visit("marquee_drag_x", e.marquee_drag_x, m.marquee_drag_x);
  visit("marquee_drag_y", e.marquee_drag_y, m.marquee_drag_y);
  visit("draw_solids", ::draw_solids, s.draw_solids);
  visit("layer_visible", e.layer_visible, s.layer_visible);
  visit("changed", e.changed, s.changed);
  visit("current_layer", e.current_layer, s.current_layer);
  visit("selected_count", e.selected_count, s.selected_count);
  visit("column_selected", e.column_selected, s.column_selected);
  visit("row_selected", e.row_selected, s.row_selected);
}
