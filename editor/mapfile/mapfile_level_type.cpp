// The level types: their settings and how a file's type is chosen.
#include <cctype>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"

namespace {

// Index = type - 1.
constexpr LevelTypeRule kLevelTypeRules[] = {
    //  type                   tile size  layer commands  one solids layer
    {LEVEL_TYPE_DEFAULT,       16,        true,           true},
    {LEVEL_TYPE_MAP,           12,        true,           true},
    {LEVEL_TYPE_AREA,          16,        false,          true},
    {LEVEL_TYPE_NAMED_AREA,    16,        true,           false},
};

// Text after the last '.', "" when there is none or it ends the string.
std::string extension_of(const std::string& filename) {
  const size_t dot = filename.rfind('.');
  if (dot == std::string::npos) return "";
  return filename.substr(dot + 1);
}

// Text after the last '/'; without one, after the last '\'; else the whole string.
std::string name_of(const std::string& filename) {
  size_t sep = filename.rfind('/');
  if (sep == std::string::npos) sep = filename.rfind('\\');
  if (sep == std::string::npos) return filename;
  return filename.substr(sep + 1);
}

}  // namespace

const LevelTypeRule& level_type_rule(LEVEL_TYPE type) {
  if (type < LEVEL_TYPE_MAP || type > LEVEL_TYPE_NAMED_AREA) type = LEVEL_TYPE_DEFAULT;
  return kLevelTypeRules[type - 1];
}

LEVEL_TYPE apply_level_type(LEVEL_TYPE type) {
  const LevelTypeRule& rule = level_type_rule(type);
  if (my_tile_size < 0) General::tileSize = rule.tile_size;
  General::can_add_and_delete_layers = rule.can_add_and_delete_layers;
  one_solids_layer = rule.one_solids_layer;
  return rule.type;
}

LEVEL_TYPE level_type_for_file_name(const std::string& filename) {
  // Only the first three characters of the extension are folded, so "Area"
  // matches "area" and "AREA" does not.
  std::string ext = extension_of(filename);
  for (size_t i = 0; i < ext.size() && i < 3; ++i)
    ext[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(ext[i])));
  if (name_of(filename) == "area") return LEVEL_TYPE_NAMED_AREA;
  if (ext == "zqm") return LEVEL_TYPE_DEFAULT;
  if (ext == "area") return LEVEL_TYPE_AREA;
  if (ext == "map") return LEVEL_TYPE_MAP;
  return LEVEL_TYPE_UNKNOWN;
}

LEVEL_TYPE level_type_for_save(const std::string& filename) {
  if (!use_filename_based_level_types) return level_type_rule(command_line_level_type).type;
  const LEVEL_TYPE by_name = level_type_for_file_name(filename);
  return by_name == LEVEL_TYPE_UNKNOWN ? LEVEL_TYPE_DEFAULT : by_name;
}

LevelTypeSettings current_level_type_settings() {
  return {General::tileSize, General::can_add_and_delete_layers, one_solids_layer};
}

void restore_level_type_settings(const LevelTypeSettings& saved) {
  General::tileSize = saved.tile_size;
  General::can_add_and_delete_layers = saved.can_add_and_delete_layers;
  one_solids_layer = saved.one_solids_layer;
}

LEVEL_TYPE Iv_Leveleditor::get_level_type(std::string filename) {
  if (!use_filename_based_level_types) return apply_level_type(command_line_level_type);
  const LEVEL_TYPE by_name = level_type_for_file_name(filename);
  // A name that matches no type is type 1 and leaves the settings alone.
  if (by_name == LEVEL_TYPE_UNKNOWN) return LEVEL_TYPE_DEFAULT;
  return apply_level_type(by_name);
}
