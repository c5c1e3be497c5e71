// Writes a TmxMap as a TMX document: orthogonal, finite, tile layer data in
// CSV, tilesets embedded.
#pragma once

#include <string>

#include "tool/tmx/tmx_model.h"

// The document for `map`. Tileset images are written with their `source` as
// given; a tileset's columns and tile count are written when not 0. Object
// groups follow the tile layers.
std::string write_tmx(const TmxMap& map);
