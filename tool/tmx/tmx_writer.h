// Writes a TmxMap as a TMX document: orthogonal, finite, tile layer data in
// CSV, tilesets embedded.
#pragma once

#include <string>

#include "tool/tmx/tmx_model.h"

// The document for `map`. Tileset images are written with their `source` as
// given; a tileset's columns and tile count are written when not 0. Object
// groups follow the tile layers.
std::string write_tmx(const TmxMap& map);

// True when `text` can stand in an attribute of the document and read back
// the same: valid UTF-8 of characters XML allows, without tabs or line
// breaks (a reader turns those into spaces).
bool is_tmx_attribute_text(const std::string& text);
