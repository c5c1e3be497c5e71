// Reading the files a TMX map names, and naming paths relative to one another.
#pragma once

#include <cstdint>
#include <string>

// Largest TMX map file read (bytes; it is parsed as it is read, never held)
// and largest TSX tileset file (held while it is parsed).
constexpr uint64_t TMX_MAX_FILE_BYTES = uint64_t(1) << 30;
constexpr uint64_t TMX_MAX_TSX_BYTES = uint64_t(64) << 20;

// True when `path` names a regular file (after following links). Otherwise
// false with `error` saying what it is instead ("is a folder", "does not
// exist", "is not a regular file").
bool is_regular_file(const std::string& path, std::string& error);

// Reads the whole regular file `path` of at most `max_bytes` bytes into `text`.
bool read_whole_file(const std::string& path, uint64_t max_bytes, std::string& text,
                     std::string& error);

// Folder part of `path` ("." when there is none).
std::string folder_of_path(const std::string& path);

// `path` taken relative to `folder` unless it is absolute.
std::string resolve_path(const std::string& folder, const std::string& path);

// `target` written relative to the folder `from_folder`, with '/' separators
// (absolute when the two share no root).
std::string relative_path(const std::string& target, const std::string& from_folder);
