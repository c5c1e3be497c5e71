// Snapshot undo and redo: whole copies of the ten state components.
//
// Both sides are deques, oldest snapshot at the front. A push onto a full side
// drops the oldest snapshot and reuses its storage for the new one, so that the
// steady state of editing costs one copy of the level and no allocation.
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/menu_ids.h"

namespace {
template <class T>
size_t vector_bytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}
size_t vector_bytes(const std::vector<bool>& v) { return (v.capacity() + 7) / 8; }
}  // namespace

size_t Snapshot::bytes() const {
  return sizeof(Snapshot) + tiles.bytes() + vector_bytes(groups) + marquee.clipboard.bytes() +
         marquee.saved_selection.bytes() + vector_bytes(draw_solids) +
         vector_bytes(layer_visible) + vector_bytes(column_selected) + vector_bytes(row_selected);
}

void Iv_Leveleditor::capture(Snapshot& into) const {
  into.tiles = tiles;
  into.groups = groups;
  Marquee& m = into.marquee;
  m.marquee_x1 = marquee_x1;
  m.marquee_y1 = marquee_y1;
  m.marquee_x2 = marquee_x2;
  m.marquee_y2 = marquee_y2;
  m.marquee_active = marquee_active;
  m.clipboard_full = clipboard_full;
  m.clipboard = clipboard;
  m.clipboard_all_layers = clipboard_all_layers;
  m.floating = floating;
  m.float_x = float_x;
  m.float_y = float_y;
  m.moving_float = moving_float;
  m.float_drag_x = float_drag_x;
  m.float_drag_y = float_drag_y;
  m.saved_selection = saved_selection;
  m.marquee_anchor_x = marquee_anchor_x;
  m.marquee_anchor_y = marquee_anchor_y;
  m.marquee_drag_x = marquee_drag_x;
  m.marquee_drag_y = marquee_drag_y;
  into.draw_solids = ::draw_solids;
  into.layer_visible = layer_visible;
  into.changed = changed;
  into.current_layer = current_layer;
  into.selected_count = selected_count;
  into.column_selected = column_selected;
  into.row_selected = row_selected;
}

void Iv_Leveleditor::restore(Snapshot&& from) {
  tiles = std::move(from.tiles);
  layers = tiles.layers();
  layer_combo_set_num_items(layers);

  groups = std::move(from.groups);

  Marquee& m = from.marquee;
  marquee_x1 = m.marquee_x1;
  marquee_y1 = m.marquee_y1;
  marquee_x2 = m.marquee_x2;
  marquee_y2 = m.marquee_y2;
  marquee_active = m.marquee_active;
  clipboard_full = m.clipboard_full;
  clipboard = std::move(m.clipboard);
  clipboard_all_layers = m.clipboard_all_layers;
  floating = m.floating;
  float_x = m.float_x;
  float_y = m.float_y;
  moving_float = m.moving_float;
  float_drag_x = m.float_drag_x;
  float_drag_y = m.float_drag_y;
  saved_selection = std::move(m.saved_selection);
  marquee_anchor_x = m.marquee_anchor_x;
  marquee_anchor_y = m.marquee_anchor_y;
  marquee_drag_x = m.marquee_drag_x;
  marquee_drag_y = m.marquee_drag_y;

  ::draw_solids = std::move(from.draw_solids);
  layer_visible = std::move(from.layer_visible);
  changed = from.changed;
  current_layer = from.current_layer;
  layer_combo_set_selected(current_layer);
  selected_count = from.selected_count;

  if (clipboard_full)
    enable_menu_item(EDIT_PASTE_ID);
  else
    disable_menu_item(EDIT_PASTE_ID);
  update_selection_menu_items(width() * height());
  // The layer count may have changed: the layer commands follow it.
  update_layer_menu_items();

  column_selected = std::move(from.column_selected);
  row_selected = std::move(from.row_selected);
}

namespace {
// Appends a snapshot of `editor` to `side`, dropping the oldest beyond UNDO_DEPTH.
void push_snapshot(const Iv_Leveleditor& editor, std::deque<Snapshot>& side) {
  Snapshot snapshot;
  if (side.size() >= static_cast<size_t>(UNDO_DEPTH)) {
    snapshot = std::move(side.front());
    side.pop_front();
    // Reuse the dropped snapshot's storage unless it is far larger than needed.
    if (snapshot.tiles.bytes() > 2 * editor.tiles.bytes() + 4096) snapshot = Snapshot();
  }
  editor.capture(snapshot);
  side.push_back(std::move(snapshot));
}
}  // namespace

void Iv_Leveleditor::push_undo(bool clearRedo) {
  if (clearRedo) empty_redoes();
  push_snapshot(*this, undo_stack);
  enable_menu_item(EDIT_UNDO_ID);
}

void Iv_Leveleditor::push_redo() {
  push_snapshot(*this, redo_stack);
  enable_menu_item(EDIT_REDO_ID);
}

void Iv_Leveleditor::doUndo() {
  if (undo_stack.empty()) return;
  push_redo();
  Snapshot newest = std::move(undo_stack.back());
  undo_stack.pop_back();
  restore(std::move(newest));
  resizeScrollpane();
  enable_menu_item(EDIT_REDO_ID);
  if (undo_stack.empty()) disable_menu_item(EDIT_UNDO_ID);
}

void Iv_Leveleditor::doRedo() {
  if (redo_stack.empty()) return;
  push_undo(false);
  Snapshot newest = std::move(redo_stack.back());
  redo_stack.pop_back();
  restore(std::move(newest));
  resizeScrollpane();
  enable_menu_item(EDIT_UNDO_ID);
  if (redo_stack.empty()) disable_menu_item(EDIT_REDO_ID);
}

void Iv_Leveleditor::empty_undoes() {
  undo_stack.clear();
  disable_menu_item(EDIT_UNDO_ID);
}

void Iv_Leveleditor::empty_redoes() {
  redo_stack.clear();
  disable_menu_item(EDIT_REDO_ID);
}

void Iv_Leveleditor::mark_snapshots_unsaved() {
  for (Snapshot& snapshot : undo_stack) snapshot.changed = true;
  for (Snapshot& snapshot : redo_stack) snapshot.changed = true;
}
