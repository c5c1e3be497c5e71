// ivrel-tool render: the loaded level as a PNG, drawn like the editor's screenshot.
#pragma once

#include <string>

// Draws `levelEditor` (loaded, sheets loaded) at scale 1 and writes the PNG to
// `out_path`, whole or not at all. Returns the exit status (0, or 1 with the
// reason on standard error).
int render_level_to_png(const std::string& out_path);
