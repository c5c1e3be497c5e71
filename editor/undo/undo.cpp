// Snapshot undo and redo: whole copies of the ten state components.
//
// Both sides are deques, oldest snapshot at the front. A push onto a full side
// drops the oldest snapshot and reuses its storage for the new one, so that the
// steady state of editing costs one copy of the level and no allocation.
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/menu_ids.h"
#include "editor/undo/snapshot_fields.h"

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
  for_each_snapshot_field(*this, into,
                          [](const char*, const auto& field, auto& slot) { slot = field; });
}

void Iv_Leveleditor::restore(Snapshot&& from) {
  for_each_snapshot_field(*this, from,
                          [](const char*, auto& field, auto& slot) { field = std::move(slot); });
  // What follows from the restored fields: the layer count, the layer combo
  // box and the menu items.
  layers = tiles.layers();
  update_layer_combo();
  if (clipboard_full)
    enable_menu_item(EDIT_PASTE_ID);
  else
    disable_menu_item(EDIT_PASTE_ID);
  update_selection_menu_items(width() * height());
  update_layer_menu_items();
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
