// Process-wide settings shared by the editor, the shell and ivrel-tool.
//
// The shell fills these from the settings file and the command line; the
// level-type rules (mapfile) and the tile sheet code read and adjust them.
// ivrel-tool sets them from its own options; only its thumbnail command reads
// the settings file (for the remembered tile folder and tile size).
#pragma once

#include <string>

namespace General {
extern int scale;                       // display zoom, 1..10 when sane (initially 3)
extern int tileSize;                    // tile edge in sheet pixels (initially 16)
extern int areaSize;                    // width and height of a new level, in cells (20)
extern int startLayers;                 // layers of a new level; fixed layer count of type-3 files (4)
extern bool can_add_and_delete_layers;  // set by the level type (initially true)
}  // namespace General

// Level type values. 0 = not yet known (new level, failed load).
typedef int LEVEL_TYPE;
constexpr LEVEL_TYPE LEVEL_TYPE_UNKNOWN = 0;
constexpr LEVEL_TYPE LEVEL_TYPE_DEFAULT = 1;
constexpr LEVEL_TYPE LEVEL_TYPE_MAP = 2;
constexpr LEVEL_TYPE LEVEL_TYPE_AREA = 3;
constexpr LEVEL_TYPE LEVEL_TYPE_NAMED_AREA = 4;

// Tile edge given explicitly by the settings file or -tile_size; -1 = none
// given, so the level type picks the tile size.
extern int my_tile_size;
// Level type picked on the command line (-vorn 2, -zell 3, -quen 4; else 1).
extern int command_line_level_type;
// Derive the level type from each file's name instead (-use-filename-based-level-types).
extern bool use_filename_based_level_types;
// Tile size written back to the settings file; -1 = none. Changed only by the
// settings file and Set Tile Size, never by the command line.
extern int save_tile_size;
// Directory of the tile sheets in use ("." initially); -tiles overrides it for one run.
extern std::string tile_load_path;
// Tile directory written back to the settings file ("." initially). Changed
// only by the settings file and Load Tiles, never by the command line.
extern std::string save_tile_load_path;

// Resets every global above to its initial value (tests and ivrel-tool start from a known state).
void reset_general_settings();
