// What a level loses when it is written in a level type that cannot hold all
// of it, for `ivrel-tool convert` to say on standard error.
#pragma once

#include <string>
#include <vector>

#include "editor/general.h"

class Iv_Leveleditor;

// One line per kind of loss of writing `level` as type `type` (1..4), each
// saying what and how much, e.g. "sheet numbers of 12 tiles (read back as
// sheet 0)". Empty when the type keeps everything.
std::vector<std::string> conversion_losses(const Iv_Leveleditor& level, LEVEL_TYPE type,
                                           int type3_layers);
