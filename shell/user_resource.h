// Paths in the per-user settings directory (Brackwyn/Ivrel under
// $XDG_CONFIG_HOME, or ~/.config when that is unset).
#pragma once

#include <string>

// Full path of the file named by the printf-style `fmt` in the settings
// directory. The directory and its parent are created first (mode 0755) when
// missing; creation failures are ignored, so later opens simply fail.
// Requires Allegro's system to be installed (the directory comes from it).
// The result is never cut short, however long the name.
std::string getUserResource(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
