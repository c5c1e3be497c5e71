// What the palette says while no tile sheet is loaded: where the editor
// looked, how to load sheets, and where the installed sample sheets are.
#pragma once

#include <string>
#include <vector>

// Folder of the installed sample sheets and level; "" = none known (a build
// tree, ivrel-tool, tests). Set by the shell at start-up.
extern std::string palette_samples_folder;

// The hint's lines for the tile folder `tile_folder` (as given: relative to
// the working directory or absolute) and the samples folder (may be ""):
//   "No tile sheets in FOLDER: File > Load Tiles"   FOLDER made absolute
//   "Sample sheets: SAMPLES"                        only when SAMPLES is known
std::vector<std::string> palette_hint_lines(const std::string& tile_folder,
                                            const std::string& samples_folder);

// Draws the hint for tile_load_path and palette_samples_folder with the
// toolkit's font, black, its first line's top-left at (x, y) plus a margin.
// Draws nothing without a font.
void draw_palette_hint(int x, int y);
