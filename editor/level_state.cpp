/*
 * Definitions of the level-state globals shared by the editor and the shell.
 */
#include "editor/level_state.h"

Iv_Leveleditor* levelEditor = nullptr;
std::vector<bool> draw_solids;
bool one_solids_layer = false;
