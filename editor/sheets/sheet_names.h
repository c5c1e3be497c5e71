// Which files of a directory are tile sheets, and in which order they load.
//
// A sheet file's name begins with "tiles" (case-sensitive), does not begin
// with ".", and its extension (from the last "." on, dot included) is exactly
// the one asked for. Its order key is the base-10 number that strtol reads
// right after "tiles": tiles12.png has key 12; tiles.png and tilesA.png key 0.
#pragma once

#include <string>
#include <vector>

// Paths of the sheet files of `dir` with extension `ext` (".tga" / ".png"),
// in the order the file system lists them. Each accepted file is also copied
// byte for byte to tile_sheet_copy_dir() + "/" + its file name when that
// folder is set and exists; any copy failure is silent and leaves no partial
// copy behind. A directory that cannot be listed gives an empty result and a
// line on stderr.
// `listed`, when given, is set to whether the folder could be listed (its
// failure is reported once, here).
std::vector<std::string> readSheetNames(const char* dir, const char* ext,
                                        bool* listed = nullptr);

// Whether `file_name` (a name without its folder) is the name of a sheet file
// with extension `ext` under the rules above.
bool is_sheet_file_name(const char* file_name, const char* ext);

// Order key of a sheet path (only its file name counts).
long sheet_order_key(const std::string& path);

// Strict weak order for sorting sheet paths: true when a's key is below b's.
bool tilesSort(const std::string& a, const std::string& b);
