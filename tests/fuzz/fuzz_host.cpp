#include "tests/fuzz/fuzz_host.h"

#include <string>

#include "editor/host.h"

namespace {
// Boxes shown since the last fuzz_host_reset.
int boxes = 0;
}

void fuzz_host_reset() { boxes = 0; }
int fuzz_host_boxes() { return boxes; }

void enable_menu_item(int) {}
void disable_menu_item(int) {}
int show_message_box(const char*, const char*, const char*, const char*, int) {
  ++boxes;
  // Every box gets the same answer, whatever its buttons.
  return 2;
}
std::string choose_save_path(const char*, const std::string&, const char*) { return ""; }
std::string choose_folder(const char*, const std::string&) { return ""; }
void layer_combo_set_num_items(int) {}
void layer_combo_set_selected(int) {}
void sheet_combo_clear() {}
void sheet_combo_add_item(const std::string&) {}
void sheet_combo_set_selected(int) {}
void level_pane_set_content_size(int, int) {}
void level_pane_scroll_to_origin() {}
void tile_pane_set_content_size(int, int) {}
void tile_selector_reset_selection() {}
void add_to_recent(const std::string&) {}
void setTitle() {}
std::string tile_sheet_copy_dir() { return ""; }
