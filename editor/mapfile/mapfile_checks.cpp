// The loader's checks, in the order in which they are made, with the message
// each one shows. The reader names the check that failed; this table says
// what the user reads.
#include "editor/mapfile/mapfile.h"

namespace {

struct MapCheckRow {
  MapCheck check;
  LEVEL_TYPE type;  // LEVEL_TYPE_UNKNOWN = every type
  const char* message;
};

// Row i describes MapCheck value i.
constexpr MapCheckRow kMapChecks[] = {
    {MapCheck::Open,           LEVEL_TYPE_UNKNOWN,    "Error opening file!"},
    // Type 1: "ZQ" version "!" magic, int16 width and height, layer byte, body.
    {MapCheck::DefaultMagic,   LEVEL_TYPE_DEFAULT,    "Not an Ivrel map!"},
    {MapCheck::DefaultSize,    LEVEL_TYPE_DEFAULT,    "Invalid width/height in map!"},
    {MapCheck::DefaultLayers,  LEVEL_TYPE_DEFAULT,    "Invalid number of layers!"},
    {MapCheck::DefaultBody,    LEVEL_TYPE_DEFAULT,    "Premature end of file!"},
    // Type 3: int32 width and height, tile table, per cell L indices and a solid byte.
    {MapCheck::AreaSize,       LEVEL_TYPE_AREA,       "Invalid width/height in map!"},
    {MapCheck::AreaTableSize,  LEVEL_TYPE_AREA,       "Invalid nTileTypes!"},
    {MapCheck::AreaTableEntry, LEVEL_TYPE_AREA,       "Invalid tile type!"},
    {MapCheck::AreaTile,       LEVEL_TYPE_AREA,       "Invalid tile in map!"},
    {MapCheck::AreaSolid,      LEVEL_TYPE_AREA,       "Invalid solid byte in map!"},
    // Type 2: refused signature, int16 width and height, layer byte, x/y byte pairs.
    {MapCheck::MapRefused,     LEVEL_TYPE_MAP,        "Can't load!"},
    {MapCheck::MapSize,        LEVEL_TYPE_MAP,        "Invalid width/height in map!"},
    {MapCheck::MapLayers,      LEVEL_TYPE_MAP,        "Invalid number of layers!"},
    {MapCheck::MapCell,        LEVEL_TYPE_MAP,        "Invalid tile x pos!"},
    // Type 4: int32 width, height, layers; per record int32 number, sheet and solid bytes.
    {MapCheck::NamedWidth,     LEVEL_TYPE_NAMED_AREA, "Invalid width in map!"},
    {MapCheck::NamedHeight,    LEVEL_TYPE_NAMED_AREA, "Invalid height in map!"},
    {MapCheck::NamedLayers,    LEVEL_TYPE_NAMED_AREA, "Invalid number of layers in map!"},
    {MapCheck::NamedTile,      LEVEL_TYPE_NAMED_AREA, "Invalid tile in map!"},
    {MapCheck::NamedSheet,     LEVEL_TYPE_NAMED_AREA, "Invalid sheet in map!"},
    {MapCheck::NamedSolid,     LEVEL_TYPE_NAMED_AREA, "Invalid solid in map!"},
};

constexpr bool rows_follow_enum() {
  for (size_t i = 0; i < sizeof kMapChecks / sizeof kMapChecks[0]; ++i)
    if (static_cast<size_t>(kMapChecks[i].check) != i) return false;
  return true;
}
static_assert(rows_follow_enum(), "kMapChecks rows must follow the MapCheck order");

}  // namespace

const char* map_check_message(MapCheck check) {
  return kMapChecks[static_cast<size_t>(check)].message;
}

LEVEL_TYPE map_check_level_type(MapCheck check) {
  return kMapChecks[static_cast<size_t>(check)].type;
}
