// Writing a file so that its previous content survives any failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Replaces the file at `path` with the `size` bytes at `data`. The bytes go to
// a new file beside the target (same folder, unique hidden name), every write,
// the flush to disk and the close are checked, and only then is the new file
// renamed over the target. On any failure the new file is removed, the target
// is left exactly as it was, false is returned and `error` says why.
// An existing target keeps its permission bits; a symbolic link is followed and
// the file it points to is replaced.
bool replace_file_safely(const std::string& path, const uint8_t* data, size_t size,
                         std::string& error);
