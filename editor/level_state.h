// Globals that belong to the level state, shared by the editor and the shell.
#pragma once

#include <vector>

class Iv_Leveleditor;

// The single editor, created once by the shell (not owned here).
extern Iv_Leveleditor* levelEditor;
// One entry per layer: draw the solid marks of that layer. Only entry 0 counts
// unless the level type keeps solidity per layer. Part of every undo snapshot.
extern std::vector<bool> draw_solids;
// true: solidity lives in the layer-0 record of each cell (level types 1-3);
// false: every layer has its own solid flag (type 4). Set by the level type.
extern bool one_solids_layer;
