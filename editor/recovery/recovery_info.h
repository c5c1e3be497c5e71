// The sidecar of a recovery copy: what the copy is a copy of, and how to read
// it back the way it was written.
//
// Stored as a small text file, one "key=value" line per field after a first
// line naming the format. Values are kept exactly (any bytes a path may hold):
// a backslash is written "\\" and a line break "\n".
#pragma once

#include <cstdint>
#include <string>

#include "editor/general.h"

struct RecoveryInfo {
  std::string original;          // the level's file; "" = a new map, never saved
  bool original_unloadable = false;  // that file is there but did not load: Save asks
                                     // before replacing it
  LEVEL_TYPE level_type = LEVEL_TYPE_DEFAULT;  // the type a Save of the level writes
  LEVEL_TYPE layout = LEVEL_TYPE_DEFAULT;      // layout of the copy: level_type unless
                                               // that type cannot hold the level
  std::string tiles_folder;      // the tile folder in use (tile_load_path)
  int tile_size = 0;             // General::tileSize, pixels
  int64_t written = 0;           // when the copy was made, seconds since the epoch
  std::string copy;              // file name of the copy, in the sidecar's folder

  // Equal but for the time written and the copy's name: a copy with the same
  // bytes and an equal description need not be written again.
  bool describes_same_level(const RecoveryInfo& o) const {
    return original == o.original && original_unloadable == o.original_unloadable &&
           level_type == o.level_type && layout == o.layout &&
           tiles_folder == o.tiles_folder && tile_size == o.tile_size;
  }
};

// The sidecar's text.
std::string format_recovery_info(const RecoveryInfo& info);
// Reads a sidecar's text. False when the format line is missing, a field is
// malformed, or the copy's name or the layout is missing or unusable (a
// name with a "/" or one beginning with "."); `into` is then unspecified.
// Unknown keys are skipped (a later version may add some).
bool parse_recovery_info(const std::string& text, RecoveryInfo& into);

// File name extension of a copy in `layout`: "zqm", "map", "area", "named-area".
const char* recovery_copy_extension(LEVEL_TYPE layout);
