// Opening maps from the shell and bringing the shell's state in line with the
// editor's level afterwards.
#pragma once

#include <string>

// After the editor got a new level: draw_solids gets one true entry per layer
// and the layer list follows the level (one item per layer, current selected).
void refresh_layers_after_open();

// The map named by -load: loaded without a warning (the level is new); the
// path is kept as the map's file name even when the load failed, so that Save
// writes there.
void open_command_line_map(const std::string& path);
