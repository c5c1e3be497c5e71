// Whether a recovery copy reads back, checked on its bytes before the level
// in the editor is touched: a copy that fails is reported and kept aside, and
// the level on screen stays.
#pragma once

#include <string>

#include "editor/general.h"
#include "editor/mapfile/mapfile.h"

// True when `bytes` read as a whole level in `layout` (type-3 files with
// `type3_layers` layers). Otherwise false with the loader's message for the
// check that fails (e.g. "Premature end of file!").
bool check_recovery_copy(const std::string& bytes, LEVEL_TYPE layout, int type3_layers,
                         const TileNumbering& numbering, std::string& message);
