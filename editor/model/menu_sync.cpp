// Menu items and the host's layer list kept in step with the level.
#include "editor/general.h"
#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/menu_ids.h"

namespace {
// The items that act on a selection (or on floating content).
constexpr int kSelectionItems[] = {EDIT_COPY_ID,   EDIT_COPY_ALL_ID,   EDIT_CUT_ID,
                                   EDIT_CUT_ALL_ID, EDIT_DELETE_ID,    EDIT_DELETE_ALL_ID,
                                   EDIT_SELECT_NONE_ID};

void set_menu_item(int id, bool enabled) {
  if (enabled)
    enable_menu_item(id);
  else
    disable_menu_item(id);
}
}  // namespace

void Iv_Leveleditor::set_selection_items(bool enabled) {
  for (int id : kSelectionItems) set_menu_item(id, enabled);
}

void Iv_Leveleditor::update_selection_menu_items(int cell_count) {
  set_selection_items(selected_count > 0 || floating);
  set_menu_item(EDIT_SELECT_ALL_ID, selected_count != cell_count);
}

void Iv_Leveleditor::update_layer_menu_items() {
  const bool editable = General::can_add_and_delete_layers;  // fixed by some level types
  set_menu_item(LAYER_BEFORE_ID, editable && layers < MAX_LEVEL_LAYERS);
  set_menu_item(LAYER_AFTER_ID, editable && layers < MAX_LEVEL_LAYERS);
  set_menu_item(LAYER_DELETE_ID, editable && layers > 1);
}

void Iv_Leveleditor::update_layer_combo() {
  layers_changed(layers, current_layer);
}
