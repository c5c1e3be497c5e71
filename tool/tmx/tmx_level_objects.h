// The level's solids and groups as hidden TMX object layers, and back.
//
// Each level layer with solid cells becomes a hidden object layer "Solids
// (Layer N)" with the properties ivrel = "solids" and layer = N (int), holding
// one rectangle per horizontal run of solid cells. The groups become one
// hidden object layer "Groups" with ivrel = "groups", one rectangle per group
// in the level's order, its property groups = the group numbers it belongs to
// ("1,5"; 1..32). Rectangles are in pixels, on whole cells.
#pragma once

#include <string>
#include <vector>

#include "editor/model/records.h"
#include "editor/model/tile_grid.h"
#include "tool/tmx/tmx_model.h"

// Appends the solids and groups layers of the level to `out`.
void level_objects_to_tmx(const TileGrid& grid, const std::vector<Group>& groups, int tile_size,
                          std::vector<TmxObjectGroup>& out);

// True when `group` is one of the layers above (by its ivrel property).
bool is_level_object_layer(const TmxObjectGroup& group);

// Applies the solids and groups layers among `layers` to `grid` (solid marks
// on the layer named; a layer beyond the grid's marks layer 0) and appends the
// groups to `groups`. Rectangles that do not lie on whole cells inside the
// map, or are not rectangles, are skipped and named in `notes`.
void tmx_objects_to_level(const std::vector<TmxObjectGroup>& layers, int tile_size, TileGrid& grid,
                          std::vector<Group>& groups, std::vector<std::string>& notes);
