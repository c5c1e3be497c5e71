/*
 * Defines the editor's global settings with their starting values; reset_general_settings puts
 * every one back to the same value, so both lists must change together when a setting is added.
 */
#include "editor/general.h"

namespace General {
int scale = 3;
int tileSize = 16;
int areaSize = 20;
int startLayers = 4;
bool can_add_and_delete_layers = true;
}  // namespace General

int my_tile_size = -1;
int command_line_level_type = LEVEL_TYPE_DEFAULT;
bool use_filename_based_level_types = false;
int save_tile_size = -1;
std::string tile_load_path = ".";
std::string save_tile_load_path = ".";

void reset_general_settings() {
  General::scale = 3;
  General::tileSize = 16;
  General::areaSize = 20;
  General::startLayers = 4;
  General::can_add_and_delete_layers = true;
  my_tile_size = -1;
  command_line_level_type = LEVEL_TYPE_DEFAULT;
  use_filename_based_level_types = false;
  save_tile_size = -1;
  tile_load_path = ".";
  save_tile_load_path = ".";
}
