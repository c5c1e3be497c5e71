// Paths in the per-user settings directory (Brackwyn/Ivrel under
// $XDG_CONFIG_HOME, or ~/.config when that is unset).
#pragma once

#include <string>

#include "editor/file_system.h"  // make_dirs

// Full path of the file named by the printf-style `fmt` in the settings
// directory. The directory and every missing folder above it are created
// first (mode 0755); creation failures are ignored here, so later opens
// simply fail.
// Requires Allegro's system to be installed (the directory comes from it).
// The result is never cut short, however long the name.
std::string getUserResource(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
