/*
 * Reads a recovery copy's bytes with the map loader's header and body readers into a scratch grid
 * and group list that are then dropped, so only success or the loader's message comes out.
 */
#include "editor/recovery/recovery_copy_check.h"

#include <cstdint>
#include <vector>

bool check_recovery_copy(const std::string& bytes, LEVEL_TYPE layout, int type3_layers,
                         const TileNumbering& numbering, std::string& message) {
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  MapHeader header;
  MapCheck failed = MapCheck::Open;
  // The body size check runs only when the header read succeeded, because header.body_offset is
  // meaningful only then.
  bool ok = read_map_header(data, bytes.size(), layout, type3_layers, header, failed) &&
            map_body_fits(header, bytes.size() - header.body_offset, failed);
  if (ok) {
    TileGrid grid;
    // The grid takes the header's size without blanking its records first.
    grid.resize_for_overwrite(header.width, header.height, header.layers);
    std::vector<Group> groups;
    ok = read_map_body(data, bytes.size(), header, numbering, grid, groups, failed);
  }
  if (!ok) message = map_check_message(failed);
  return ok;
}
