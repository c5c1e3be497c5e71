// Reads a TMX map (and the TSX tilesets it names) into a TmxMap.
//
// The map is parsed as it is read (xml_pull.h), its layer data decoded as it
// arrives: what is held is the map's gids and the rest of the TmxMap, never
// the document's text, so that memory follows the cells, whatever the
// encoding. Every limit of tmx_model.h is applied as the map is read.
//
// Only what the TmxMap holds is read. Maps that cannot be held are refused
// (another orientation, infinite maps, tilesets without one image, layer data
// that does not decode to one gid per cell); things that do not change which
// tile a cell shows are skipped and named in `notes`, one line each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tool/tmx/tmx_model.h"

// Gives the text of an external tileset file (a path already resolved against
// the map's folder); false with a reason.
using TmxFileSource =
    std::function<bool(const std::string& path, std::string& text, std::string& error)>;

// Parses the map document `text`; `folder` is the folder the map lives in
// (relative tileset and image paths are resolved against it). False with a
// one-line reason in `error`; `map` is then unspecified.
bool read_tmx(const std::string& text, const std::string& folder, const TmxFileSource& source,
              TmxMap& map, std::vector<std::string>& notes, std::string& error);

// read_tmx on the file `path`, reading external tilesets from disk.
bool read_tmx_file(const std::string& path, TmxMap& map, std::vector<std::string>& notes,
                   std::string& error);
