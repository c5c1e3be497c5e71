// Small file-system helpers shared by the shell and the editor library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Creates `dir` and every missing folder above it, each with `mode` (less
// the umask). True when `dir` is a folder afterwards, also when another
// process made it meanwhile.
bool make_dirs(const std::string& dir, unsigned mode = 0755);

// True when `path` is a folder (symbolic links followed).
bool is_folder(const std::string& path);

// The whole content of the file at `path` (a symbolic link is not followed)
// into `out`. False with errno set when it cannot be opened or read, or
// (EFBIG) when it holds more than `max_bytes` bytes.
bool read_whole_file(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX);
