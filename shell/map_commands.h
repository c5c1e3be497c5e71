// The map file commands as the shell drives them: the questions before a
// command, the dialogs, and bringing the shell's state (title, layer list,
// solids flags, layer menu items, level view) in line with a new level.
#pragma once

#include <string>

// New (menu and Ctrl+N): after "The map has changed!" / Yes when the level has
// unsaved changes, opens the level size box (unless it is open already).
void new_map();
// Replaces the level by an empty columns x rows one (the level size box's
// accepted entry) and refreshes the shell's state.
void new_map_real(int columns, int rows);

// Open (menu and Ctrl+O): the question when changed, then the "Load Area"
// chooser starting in the map's folder; a chosen file is loaded. A cancelled
// chooser changes nothing.
void do_open();

// Recent file `index` of recent_files; an index beyond the list does nothing.
void open_recent(int index);

// The map named by -load: loaded without a question (the level is new); the
// path stays the map's file name even when the load failed, so that Save
// writes there.
void open_command_line_map(const std::string& path);

// Save (false) and Save As (true): the editor's save, then the title.
void save_map(bool save_as);

// After the editor got a new level: draw_solids gets one true entry per layer,
// the layer list follows the level (one item per layer, current selected) and
// the layer menu items are judged for its layer count.
void refresh_layers_after_open();
