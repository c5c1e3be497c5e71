// Silent implementation of editor/host.h for ivrel-tool.
//
// There is no window: menu, combo box and pane requests are dropped, file and
// folder choosers answer "cancelled", tile sheets are never copied anywhere.
// A message box prints its heading (the part that carries the news, e.g. the
// loader's message) to standard error, after the file the tool is working on,
// and answers its first button, so that a question never waits for a person;
// convert avoids questions altogether.
#include <cstdio>
#include <string>

#include "editor/host.h"
#include "tool/tool_step.h"

void enable_menu_item(int) {}
void disable_menu_item(int) {}

int show_message_box(const char*, const char* heading, const char*, const char*, int) {
  if (heading && *heading) tool_error(tool_step_file(), heading);
  return 1;
}

std::string choose_save_path(const char*, const std::string&, const char*) { return ""; }
std::string choose_folder(const char*, const std::string&) { return ""; }

// The lists are kept as numbers only: the level drawing reads them.
static int layer_items = 0, layer_selected = 0, sheet_selected = 0;
void layers_changed(int count, int current) {
  layer_items = count;
  layer_selected = current;
}
int layer_combo_num_items() { return layer_items; }
int layer_combo_selected() { return layer_selected; }
void sheet_combo_clear() { sheet_selected = 0; }
void sheet_combo_add_item(const std::string&) {}
void sheet_combo_set_selected(int index) { sheet_selected = index; }
int sheet_combo_selected() { return sheet_selected; }
void level_resized(int, int) {}
void level_pane_scroll_to_origin() {}
LevelPaneView level_pane_view() { return LevelPaneView(); }
void layer_combo_close() {}
void flush_events() {}
void tile_pane_set_content_size(int, int) {}
void tile_selector_reset_selection() {}
void add_to_recent(const std::string&) {}
void setTitle() {}
std::string tile_sheet_copy_dir() { return ""; }
