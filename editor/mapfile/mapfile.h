// Map files: the four level types, their rules and the byte-level reader and
// writer behind Iv_Leveleditor::load and save.
//
// The reader and writer here work on bytes in memory (the reader also on a
// file a window at a time) and never show a box; the editor operations
// (mapfile_load.cpp, mapfile_save.cpp) open the files and do the messages and
// the bookkeeping. ivrel-tool and the fuzz targets use the same
// functions.
//
//   mapfile_level_type.cpp   the type table and the choice of a type
//   mapfile_checks.cpp       the loader's checks, in order, with their messages
//   mapfile_reader.cpp       header parsing and body sizes
//   mapfile_body_reader.cpp  body parsing, from memory or a file
//   mapfile_writer.cpp       the four layouts written to a byte buffer
//   mapfile_load.cpp         load, load_error
//   mapfile_save.cpp         save(filename, type), save(saveAs)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/general.h"
#include "editor/mapfile/file_bytes.h"
#include "editor/mapfile/map_body_source.h"
#include "editor/model/records.h"
#include "editor/model/tile_grid.h"

// ---- Level types -----------------------------------------------------------

// The settings that come with a level type.
struct LevelTypeRule {
  LEVEL_TYPE type;
  int tile_size;                   // General::tileSize when no tile size was given (my_tile_size < 0)
  bool can_add_and_delete_layers;  // General::can_add_and_delete_layers
  bool one_solids_layer;           // the global one_solids_layer
};

// The rule of `type`; any value other than 2, 3 or 4 gets type 1's rule.
const LevelTypeRule& level_type_rule(LEVEL_TYPE type);
// Applies the settings of `type` (normalised as above) and returns its value.
LEVEL_TYPE apply_level_type(LEVEL_TYPE type);
// The type a file name stands for in file-name mode; LEVEL_TYPE_UNKNOWN when
// the name matches none (the caller then uses type 1 without applying it).
LEVEL_TYPE level_type_for_file_name(const std::string& filename);
// The type that get_level_type(filename) returns, without applying its
// settings: the command line's type, or in file-name mode the type the name
// stands for (type 1 for a name that matches none). What a save writes.
LEVEL_TYPE level_type_for_save(const std::string& filename);

// The process-wide settings a level type changes, so that a save that does not
// happen can put them back.
struct LevelTypeSettings {
  int tile_size;
  bool can_add_and_delete_layers;
  bool one_solids_layer;
};
LevelTypeSettings current_level_type_settings();
void restore_level_type_settings(const LevelTypeSettings& saved);

// ---- Tile numbers and sheet positions --------------------------------------

// Marks a tile read from a type-1 or type-2 file while no sheet was loaded: its
// number is unknown, its sheet position (x, y) is what the file said.
constexpr int16_t TILE_NUMBER_UNKNOWN = -777;

// How tile numbers and sheet positions convert right now.
struct TileNumbering {
  bool sheet_loaded = false;  // false: numbers of type-1/2 tiles are unknown
  int per_row = 0;            // tiles per row of sheet 0; 0 = none loaded or tile size 0
};
// From the loaded sheets and General::tileSize.
TileNumbering current_tile_numbering();

// Sheet position of `number`: y = number / per_row, x = the rest; with
// per_row 0, y = 0 and x = number. Each kept to its low 8 bits.
inline void tile_position(int number, int per_row, uint8_t& x, uint8_t& y) {
  const int row = per_row > 0 ? number / per_row : 0;
  y = static_cast<uint8_t>(row);
  x = static_cast<uint8_t>(number - row * per_row);
}
// tile_position for many numbers with one per_row, without a division per
// number: exact for every number a record holds (|number| < 2^16).
class TilePositioner {
 public:
  explicit TilePositioner(int per_row)
      : per_row_(per_row),
        reciprocal_(per_row > 0 ? (uint64_t(1) << 32) / static_cast<uint64_t>(per_row) + 1 : 0) {}
  void operator()(int number, uint8_t& x, uint8_t& y) const {
    // Quotient of |number| by multiplication, then the sign back: C division
    // rounds toward zero.
    const int64_t sign = number < 0 ? -1 : 0;
    const uint64_t magnitude = static_cast<uint64_t>((number ^ sign) - sign);
    int64_t row = static_cast<int64_t>((magnitude * reciprocal_) >> 32);
    row = (row ^ sign) - sign;
    y = static_cast<uint8_t>(row);
    x = static_cast<uint8_t>(number - row * per_row_);
  }

 private:
  int64_t per_row_;
  uint64_t reciprocal_;  // 0 when per_row is 0: row 0, x = number
};

// Tile number of a sheet position, kept to 16 bits as stored in a record.
inline int16_t tile_number(int x, int y, int per_row) {
  return static_cast<int16_t>(static_cast<uint16_t>(y * per_row + x));
}

// ---- The loader's checks ---------------------------------------------------

// One per row of the checks table, in the order in which load makes them.
enum class MapCheck : uint8_t {
  Open,
  DefaultMagic, DefaultSize, DefaultLayers, DefaultBody,
  AreaSize, AreaTableSize, AreaTableEntry, AreaTile, AreaSolid,
  MapRefused, MapSize, MapLayers, MapCell,
  NamedWidth, NamedHeight, NamedLayers, NamedTile, NamedSheet, NamedSolid,
};
// The message load shows when `check` fails, e.g. "Premature end of file!".
const char* map_check_message(MapCheck check);
// The level type a check belongs to (LEVEL_TYPE_UNKNOWN for Open).
LEVEL_TYPE map_check_level_type(MapCheck check);

// ---- Reader ----------------------------------------------------------------

// What the header of a map file says.
struct MapHeader {
  LEVEL_TYPE type = LEVEL_TYPE_UNKNOWN;
  int width = 0, height = 0;    // cells
  int layers = 0;               // from the file; General::startLayers for type 3
  bool has_groups = false;      // type 1 version "3"
  std::vector<int32_t> table;   // type 3: tile number of each table index
  size_t body_offset = 0;       // bytes before the first body field
};

// Longest possible header (type 3 with a full table): reading this many bytes
// of a file is always enough for read_map_header.
constexpr size_t MAP_HEADER_MAX_BYTES = 12 + 4 * 255;

// Reads and checks the header of a type-`type` file from its first `size`
// bytes (`size` may be less than the file when the file is longer than
// MAP_HEADER_MAX_BYTES). `start_layers` is the layer count of type 3. False
// with the failed check in `failed`.
bool read_map_header(const uint8_t* data, size_t size, LEVEL_TYPE type, int start_layers,
                     MapHeader& header, MapCheck& failed);

// Most bytes past the header that the body of `header` can use (type 1's tile
// records vary in length; its groups count too). Bytes beyond are ignored.
uint64_t map_body_max_bytes(const MapHeader& header);

// True when `remaining` bytes (the file after the header) can hold the body of
// `header`. Otherwise `failed` is the check that reading would fail at. Made
// before the level is allocated, so a header that promises more than the file
// holds costs no memory.
bool map_body_fits(const MapHeader& header, uint64_t remaining, MapCheck& failed);

// Reads the body `body` (the bytes after the header, up to
// map_body_max_bytes) into `grid`, which must have the header's width,
// height and layers. Every record is written, so the grid's previous content
// does not matter (it need not be blank). Type-1 groups are appended to
// `groups`. False with the failed check; the records are then unspecified.
bool read_map_body(MapBodySource& body, const MapHeader& header, const TileNumbering& numbering,
                   TileGrid& grid, std::vector<Group>& groups, MapCheck& failed);
// The same from `data`: the whole file, or its first part up to the header's
// offset plus map_body_max_bytes.
bool read_map_body(const uint8_t* data, size_t size, const MapHeader& header,
                   const TileNumbering& numbering, TileGrid& grid, std::vector<Group>& groups,
                   MapCheck& failed);

// ---- Writer ----------------------------------------------------------------

// True when every layer of `grid` is stored by the layout of `type`. Type 3
// stores exactly `type3_layers` layers: a level with more would read back
// without its upper layers, tiles and all. write_map_bytes writes such a level
// anyway (ivrel-tool convert says what it dropped); a save nobody agreed to
// lose anything in checks this first. False with a reason in `error`.
bool map_layout_stores_every_layer(const TileGrid& grid, LEVEL_TYPE type, int type3_layers,
                                   std::string& error);

// Encodes `grid` and `groups` in the layout of `type` (1..4) into `out`
// (replacing its content). `type3_layers` is the fixed layer count of type 3
// (General::startLayers). False, with a reason in `error` and `out`
// unspecified, when the level cannot be stored in that layout so that it reads
// back (sizes, layer counts or tile table beyond the layout's limits, tile
// numbers unknown for lack of a sheet).
bool write_map_bytes(const TileGrid& grid, const std::vector<Group>& groups, LEVEL_TYPE type,
                     int type3_layers, const TileNumbering& numbering, std::vector<uint8_t>& out,
                     std::string& error);
// The same into the buffer saves use: large ones on huge pages, nothing
// zeroed before it is written.
bool write_map_bytes(const TileGrid& grid, const std::vector<Group>& groups, LEVEL_TYPE type,
                     int type3_layers, const TileNumbering& numbering, FileBytes& out,
                     std::string& error);

// Why the last save(filename, type) returned false; "" after a success.
const std::string& last_save_error();
