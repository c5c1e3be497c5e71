// The three File menu commands that change the tile sheets. The shell's menu
// dispatch calls them; every dialog goes through editor/host.h.
#pragma once

#include <string>

// Folder chooser "Select Tile Set" for existing folders, starting at
// `start` + "/". The chosen folder, or "" when the user cancelled.
std::string selectDir(const std::string& start);

// Reload Tiles: loads tile_load_path again, sizes the tile pane when a sheet
// is loaded and selects sheet 0 in the sheet combo box.
void reload_tiles();

// Load Tiles: asks for a folder starting at `start_dir` (the -tiles directory
// of the command line when given, else the working directory). A chosen
// folder becomes tile_load_path and save_tile_load_path and is loaded as by
// Reload Tiles; a cancelled chooser changes nothing.
void load_tiles(const std::string& start_dir);

// Set Tile Size, applying an accepted entry `n` (pixels): nothing when n is
// the size in use or not positive; otherwise a Yes/No "Warning" question and,
// on Yes only, the new size, a reload that renumbers the placed tiles, the
// level pane resized and scrolled to its origin, my_tile_size and
// save_tile_size = n, the tile selector reset and the tile pane resized.
// The sheet combo box keeps its selected index.
void set_tile_size(int n);
