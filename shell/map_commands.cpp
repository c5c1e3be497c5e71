#include "shell/map_commands.h"

#include "editor/mapfile/file_names.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"

void refresh_layers_after_open() {
  draw_solids.assign(levelEditor->layers, true);
  layer_combo_set_num_items(levelEditor->layers);
  layer_combo_set_selected(levelEditor->current_layer);
}

void open_command_line_map(const std::string& path) {
  levelEditor->load(path);
  levelEditor->filename = path;
  levelEditor->short_filename = last_path_component(path);
  setTitle();
  refresh_layers_after_open();
}
