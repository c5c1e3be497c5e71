// Small file-system helpers shared by the shell and the editor library.
#pragma once

#include <string>

// Creates `dir` and every missing folder above it, each with `mode` (less
// the umask). True when `dir` is a folder afterwards, also when another
// process made it meanwhile.
bool make_dirs(const std::string& dir, unsigned mode = 0755);
