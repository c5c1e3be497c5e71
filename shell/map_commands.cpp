#include "shell/map_commands.h"

#include <allegro5/allegro.h>

#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/file_names.h"
#include "shell/dialogs.h"
#include "shell/input_dialogs.h"
#include "shell/settings.h"

namespace {

// True when nothing unsaved would be lost, or the user said Yes to losing it.
bool may_replace_level(const char* question) {
  if (!levelEditor->has_unsaved_work()) return true;
  return ask_yes_no("Warning", "The map has changed!", question);
}

constexpr const char* kReallyNew = "Really create a new map?";
constexpr const char* kReallyLoad = "Really load a new map?";

// The level view shows the new level's size from its top-left corner.
void reset_view() {
  levelEditor->resizeScrollpane();
  level_pane_scroll_to_origin();
}

// Title and per-layer state after any load, successful or not.
void after_load() {
  setTitle();
  refresh_layers_after_open();
}

void set_file_name(const std::string& path) {
  levelEditor->filename = path;
  levelEditor->short_filename = last_path_component(path);
}

}  // namespace

void refresh_layers_after_open() {
  draw_solids.assign(levelEditor->layers, true);
  levelEditor->update_layer_combo();
  levelEditor->update_layer_menu_items();
}

void new_map() {
  if (!may_replace_level(kReallyNew)) return;
  open_level_size_dialog();  // does nothing while it is open
}

void new_map_real(int columns, int rows) {
  levelEditor->reset_level(columns, rows);
  levelEditor->groups.clear();
  setTitle();
  refresh_layers_after_open();
  reset_view();
}

void do_open() {
  if (!may_replace_level(kReallyLoad)) return;
  Iv_Leveleditor& editor = *levelEditor;
  const std::string start = editor.save_dir ? al_path_cstr(editor.save_dir, ALLEGRO_NATIVE_PATH_SEP) : "";
  const std::string chosen = choose_existing_file("Load Area", start);
  if (chosen.empty()) return;
  // Both choosers start in the folder of the file chosen last.
  if (editor.save_dir) al_destroy_path(editor.save_dir);
  editor.save_dir = al_create_path(chosen.c_str());
  al_set_path_filename(editor.save_dir, nullptr);

  set_file_name(chosen);
  editor.load(chosen);  // a failed load shows its message and leaves an empty level
  after_load();
  reset_view();
}

void open_recent(int index) {
  if (index < 0 || index >= (int)recent_files.size()) return;
  const std::string path = recent_files[index];  // a copy: the load reorders the list
  if (!may_replace_level(kReallyLoad)) return;
  if (levelEditor->load(path)) set_file_name(path);
  after_load();
  reset_view();
}

void open_command_line_map(const std::string& path) {
  levelEditor->load(path);
  set_file_name(path);
  after_load();
}

void save_map(bool save_as) {
  levelEditor->save(save_as);
  setTitle();
}
