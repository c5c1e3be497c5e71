/*
 * Converts a level's solid marks and groups to TMX object layers whose "ivrel" property names
 * their role, and back. level_objects_to_tmx writes one hidden solids layer for each level layer
 * that has solid cells, as runs of cells one row high. It also writes one hidden Groups layer with
 * a rectangle per group, whose group numbers are stored as text. tmx_objects_to_level reads layers
 * back by role: rectangles on whole cells inside the grid set solid marks or become groups. Any
 * other object is skipped, with one note per layer.
 */
#include "tool/tmx/tmx_level_objects.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kRole = "ivrel";

TmxObject rectangle(int x, int y, int w, int h, int tile_size) {
  TmxObject o;
  // Computed in double, so a large cell position times the tile size cannot overflow an int.
  o.x = static_cast<double>(x) * tile_size;
  o.y = static_cast<double>(y) * tile_size;
  o.width = static_cast<double>(w) * tile_size;
  o.height = static_cast<double>(h) * tile_size;
  return o;
}

// Bit i is written as number i + 1, in ascending order: flags 5 give "1,3", and flags 0 give "".
std::string group_numbers(uint32_t flags) {
  std::string text;
  for (int bit = 0; bit < 32; ++bit) {
    if (!(flags & (uint32_t(1) << bit))) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(bit + 1);
  }
  return text;
}

// The reverse of group_numbers: "1,3" gives 5 and "" gives 0. A repeated number sets the same bit
// again.
bool parse_group_numbers(const std::string& text, uint32_t& flags) {
  flags = 0;
  size_t i = 0;
  while (i < text.size()) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str() + i, &end, 10);
    const size_t stop = static_cast<size_t>(end - text.c_str());
    // Numbers 1 to 32 keep the shift between 0 and 31.
    if (stop == i || n < 1 || n > 32) return false;
    flags |= uint32_t(1) << (n - 1);
    i = stop;
    if (i < text.size() && text[i] != ',') return false;
    if (i < text.size()) ++i;
  }
  return true;
}

// Cells of a rectangle in pixels; false unless it lies on whole cells with a
// size of 0 or more.
bool cells_of(const TmxObject& o, int tile_size, int& x, int& y, int& w, int& h) {
  // With 16-pixel tiles, x = 32 gives cell 2, while x = 40 gives 2.5 and is refused.
  const double v[4] = {o.x / tile_size, o.y / tile_size, o.width / tile_size, o.height / tile_size};
  int out[4];
  for (int i = 0; i < 4; ++i) {
    // The comparison is false for NaN, so NaN is refused. The bound also keeps the int conversion
    // in range.
    if (!(std::fabs(v[i]) < 1e6) || v[i] != std::floor(v[i])) return false;
    out[i] = static_cast<int>(v[i]);
  }
  x = out[0], y = out[1], w = out[2], h = out[3];
  return w >= 0 && h >= 0;
}

// True when the rectangle lies on cells of the grid (a level stores cell
// positions in 16 bits: one outside would come back elsewhere).
bool inside(const TileGrid& grid, const Group& r) {
  // Added in 64 bits so that x + w cannot overflow.
  return r.x >= 0 && r.y >= 0 && static_cast<int64_t>(r.x) + r.w <= grid.width() &&
         static_cast<int64_t>(r.y) + r.h <= grid.height();
}

std::string property(const TmxProperties& props, const char* name) {
  const auto it = props.find(name);
  return it == props.end() ? "" : it->second.value;
}

}  // namespace

void level_objects_to_tmx(const TileGrid& grid, const std::vector<Group>& groups, int tile_size,
                          std::vector<TmxObjectGroup>& out) {
  for (int l = 0; l < grid.layers(); ++l) {
    TmxObjectGroup solids;
    solids.name = "Solids (Layer " + std::to_string(l) + ")";
    solids.visible = false;
    solids.properties[kRole] = {"string", "solids"};
    solids.properties["layer"] = {"int", std::to_string(l)};
    for (int r = 0; r < grid.height(); ++r) {
      // Example: a row solid at columns 2, 3, 4 and 7 gives a 3 x 1 rectangle at column 2 and a 1
      // x 1 one at column 7.
      int c = 0;
      while (c < grid.width()) {
        if (!grid.at(r, c, l).solid) {
          ++c;
          continue;
        }
        const int start = c;
        while (c < grid.width() && grid.at(r, c, l).solid) ++c;
        solids.objects.push_back(rectangle(start, r, c - start, 1, tile_size));
      }
    }
    // Level layers with no solid cell get no object layer.
    if (!solids.objects.empty()) out.push_back(std::move(solids));
  }
  if (groups.empty()) return;
  TmxObjectGroup layer;
  layer.name = "Groups";
  layer.visible = false;
  layer.properties[kRole] = {"string", "groups"};
  for (const Group& g : groups) {
    TmxObject o = rectangle(g.x, g.y, g.w, g.h, tile_size);
    o.properties["groups"] = {"string", group_numbers(g.flags)};
    layer.objects.push_back(std::move(o));
  }
  out.push_back(std::move(layer));
}

bool is_level_object_layer(const TmxObjectGroup& group) {
  const std::string role = property(group.properties, kRole);
  return role == "solids" || role == "groups";
}

void tmx_objects_to_level(const std::vector<TmxObjectGroup>& layers, int tile_size, TileGrid& grid,
                          std::vector<Group>& groups, std::vector<std::string>& notes) {
  // The same note is added once per layer name, however many of its objects are skipped.
  auto skip = [&](const TmxObjectGroup& layer) {
    const std::string line = "objects of '" + layer.name + "' that are not rectangles on whole cells of the map are skipped";
    for (const std::string& n : notes)
      if (n == line) return;
    notes.push_back(line);
  };
  for (const TmxObjectGroup& layer : layers) {
    const std::string role = property(layer.properties, kRole);
    if (role == "solids") {
      // A missing or non-numeric value gives 0, and a value outside the grid's layers falls back
      // to layer 0.
      int level_layer = std::atoi(property(layer.properties, "layer").c_str());
      if (level_layer < 0 || level_layer >= grid.layers()) level_layer = 0;
      for (const TmxObject& o : layer.objects) {
        Group cells;  // the rectangle; its flags unused
        if (!o.rectangle || !cells_of(o, tile_size, cells.x, cells.y, cells.w, cells.h) ||
            !inside(grid, cells)) {
          skip(layer);
          continue;
        }
        // A rectangle of zero width or height marks no cell.
        for (int r = cells.y; r < cells.y + cells.h; ++r)
          for (int c = cells.x; c < cells.x + cells.w; ++c) grid.edit(r, c, level_layer).solid = true;
      }
    } else if (role == "groups") {
      for (const TmxObject& o : layer.objects) {
        Group g;
        // The groups property is parsed last. A missing property reads as "" and gives a group
        // with flags 0.
        if (!o.rectangle || !cells_of(o, tile_size, g.x, g.y, g.w, g.h) || !inside(grid, g) ||
            !parse_group_numbers(property(o.properties, "groups"), g.flags)) {
          skip(layer);
          continue;
        }
        groups.push_back(g);
      }
    }
  }
}
