// The four map layouts written to a byte buffer.
//
// Sections: limits of each layout; how a record's tile is stored (sheet
// position or number); the four writers; write_map_bytes.
//
// The buffer is sized exactly before writing and filled through a raw
// pointer: a large level is one allocation and one pass over its records. In
// a FileBytes buffer (the one saves use) the bytes are not zeroed first and a
// large buffer is on huge pages, so writing it costs no page fault per 4 KiB.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "editor/mapfile/mapfile.h"

namespace {

// ---- Output ---------------------------------------------------------------------

struct Out {
  uint8_t* p;
  void u8(int v) { *p++ = static_cast<uint8_t>(v); }
  void i16(int v) {
    const uint16_t u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p += 2;
  }
  void i32(int64_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
    p += 4;
  }
};

// ---- Limits -------------------------------------------------------------------------
//
// A level beyond these would be written in a form that reads back as another
// level or not at all, so the writer refuses it instead.

struct LayoutLimits {
  int max_side;    // width and height
  int max_layers;  // for type 3 the layer count is not stored
};
constexpr LayoutLimits kLimits[] = {
    {INT16_MAX, 255},   // type 1: int16 sizes, layer byte
    {INT16_MAX, 255},   // type 2
    {65535, INT_MAX},   // type 3
    {65535, 4095},      // type 4
};
constexpr size_t kAreaTableMax = 255;
constexpr int kAreaTileNumberMax = 4095;

// ---- Stored form of a record ------------------------------------------------------

// A record whose number was unknown when it was read (no sheet loaded) still
// holds a tile: the one at its own sheet position.
bool has_unknown_number(const _Tile& t) { return t.number == TILE_NUMBER_UNKNOWN && t.sheet >= 0; }

// Types 1 and 2 store a tile as its sheet position. Written without
// short-circuits: levels mix tiles and empty cells unpredictably, and this
// runs once per record.
inline bool stores_tile(const _Tile& t) {
  return static_cast<bool>((t.sheet >= 0) & ((t.number >= 0) | (t.number == TILE_NUMBER_UNKNOWN)));
}

// The sheet position written for a record. From its number while a sheet says
// how many tiles a row holds; without one, or for an unknown number, the
// record's own position is all there is.
void stored_position(const _Tile& t, const TileNumbering& n, const TilePositioner& position,
                     uint8_t& x, uint8_t& y) {
  if (!n.sheet_loaded || has_unknown_number(t)) {
    x = t.x;
    y = t.y;
  } else {
    position(t.number, x, y);
  }
}

// Types 3 and 4 store numbers. False when an unknown number cannot be worked
// out because no sheet gives the tiles per row.
bool stored_number(const _Tile& t, const TileNumbering& n, int16_t& number) {
  if (!has_unknown_number(t)) {
    number = t.number;
    return true;
  }
  if (!n.sheet_loaded || n.per_row <= 0) return false;
  number = tile_number(t.x, t.y, n.per_row);
  return true;
}

const char* kUnknownNumbers =
    "Tile numbers are unknown without a tile sheet; load the tile sheets first.";

// ---- Writers --------------------------------------------------------------------------

bool cell_is_solid(const _Tile* cell, int layers) {
  for (int l = 0; l < layers; ++l)
    if (cell[l].solid) return true;
  return false;
}

// The layouts store a level layer after layer; the grid keeps a cell's layers
// together. The writers walk the grid in storage order and keep one output
// cursor per layer, so both sides are read and written front to back.

// Type 1 record of `t` in the low bytes of the result, first byte lowest: 0,
// or 1 x y sheet. `length` is 1 or 4.
inline uint32_t default_record(const _Tile& t, const TileNumbering& n,
                               const TilePositioner& position, size_t& length) {
  const uint32_t tile = stores_tile(t);
  uint8_t x, y;
  stored_position(t, n, position, x, y);
  length = 1 + 3 * tile;
  const uint32_t record = 1u | uint32_t(x) << 8 | uint32_t(y) << 16 |
                          uint32_t(static_cast<uint8_t>(t.sheet)) << 24;
  return record & (0u - tile);
}

inline void store_le32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

template <class Bytes>
void write_default(const TileGrid& g, const std::vector<Group>& groups, const TileNumbering& n,
                   Bytes& bytes) {
  const size_t cells = static_cast<size_t>(g.width()) * g.height();
  const int L = g.layers();
  const TileGrid::Records& rec = g.records();
  const TilePositioner position(n.per_row);
  // Where each layer's records begin: after the layers before it, which take
  // one byte per cell and three more per tile.
  std::vector<size_t> layer_size(L, cells);
  for (size_t i = 0; i < cells; ++i)
    for (int l = 0; l < L; ++l) layer_size[l] += 3 * stores_tile(rec[i * L + l]);
  size_t records_size = 0;
  for (size_t size : layer_size) records_size += size;
  const size_t total = 9 + cells + records_size + 2 + 12 * groups.size();
  bytes.resize(total);

  Out out{bytes.data()};
  out.u8('Z');
  out.u8('Q');
  out.u8('3');  // always the version with groups
  out.u8('!');
  out.i16(g.width());
  out.i16(g.height());
  out.u8(L);
  uint8_t* solids = out.p;
  std::vector<uint8_t*> cursor(L);
  cursor[0] = solids + cells;
  for (int l = 1; l < L; ++l) cursor[l] = cursor[l - 1] + layer_size[l - 1];

  for (size_t i = 0; i < cells; ++i) {
    const _Tile* cell = &rec[i * L];
    solids[i] = cell_is_solid(cell, L) ? 1 : 0;
    // All 4 bytes of a record are stored and the cursor moves by the record's
    // length: the spare bytes are overwritten by the records that follow in
    // the layer. The last three records of a layer may not have 3 bytes
    // after them, so they are stored exactly.
    const bool near_end = i + 4 > cells;
    for (int l = 0; l < L; ++l) {
      size_t length;
      const uint32_t record = default_record(cell[l], n, position, length);
      if (near_end) {
        uint8_t exact[4];
        store_le32(exact, record);
        std::memcpy(cursor[l], exact, length);
      } else {
        store_le32(cursor[l], record);
      }
      cursor[l] += length;
    }
  }
  out.p = cursor[L - 1];
  out.i16(static_cast<int>(groups.size()));
  for (const Group& group : groups) {
    out.i32(group.flags);
    out.i16(group.x);
    out.i16(group.y);
    out.i16(group.w);
    out.i16(group.h);
  }
}

template <class Bytes>
void write_map_layout(const TileGrid& g, const TileNumbering& n, Bytes& bytes) {
  const size_t cells = static_cast<size_t>(g.width()) * g.height();
  const int L = g.layers();
  const TileGrid::Records& rec = g.records();
  const TilePositioner position(n.per_row);
  bytes.resize(5 + 2 * rec.size());
  Out out{bytes.data()};
  out.i16(g.width());
  out.i16(g.height());
  out.u8(L);
  const size_t layer_bytes = 2 * cells;
  for (size_t i = 0; i < cells; ++i) {
    const _Tile* cell = &rec[i * L];
    uint8_t* dst = out.p + 2 * i;
    for (int l = 0; l < L; ++l, dst += layer_bytes) {
      const _Tile& t = cell[l];
      uint8_t x = 255, y = 0;  // no tile
      if (stores_tile(t)) stored_position(t, n, position, x, y);
      if (l == 0) {
        // Bit 7 of layer 0's y byte is the cell's solidity; the row keeps 7 bits.
        y = static_cast<uint8_t>((y & 0x7F) | (cell_is_solid(cell, L) ? 0x80 : 0));
      }
      dst[0] = x;
      dst[1] = y;
    }
  }
}

template <class Bytes>
bool write_area(const TileGrid& g, int type3_layers, const TileNumbering& n,
                Bytes& bytes, std::string& error) {
  const size_t cells = static_cast<size_t>(g.width()) * g.height();
  const int L = g.layers();
  const TileGrid::Records& rec = g.records();
  // Table of the distinct numbers in order of first appearance, walking layer
  // by layer, row by row, column by column.
  std::vector<int32_t> table;
  std::vector<int32_t> index_of(kAreaTileNumberMax + 1, -1);  // by number; -1 = not in the table
  for (int l = 0; l < L; ++l) {
    for (size_t i = 0; i < cells; ++i) {
      int16_t number;
      if (!stored_number(rec[i * L + l], n, number)) {
        error = kUnknownNumbers;
        return false;
      }
      if (number < 0) continue;
      if (number > kAreaTileNumberMax) {
        error = "Tile numbers above 4095 cannot be stored in this level type.";
        return false;
      }
      if (index_of[number] >= 0) continue;
      if (table.size() == kAreaTableMax) {
        error = "More than 255 different tiles cannot be stored in this level type.";
        return false;
      }
      index_of[number] = static_cast<int32_t>(table.size());
      table.push_back(number);
    }
  }
  const int stored_layers = std::max(1, type3_layers);
  bytes.resize(12 + 4 * table.size() + (4 * static_cast<size_t>(stored_layers) + 1) * cells);
  Out out{bytes.data()};
  out.i32(g.width());
  out.i32(g.height());
  out.i32(static_cast<int64_t>(table.size()));
  for (int32_t number : table) out.i32(number);
  for (size_t i = 0; i < cells; ++i) {
    const _Tile* cell = &rec[i * L];
    // Layers the level lacks are stored empty; layers beyond the fixed count are not stored.
    for (int l = 0; l < stored_layers; ++l) {
      int16_t number = -1;
      if (l < L) stored_number(cell[l], n, number);
      out.i32(number < 0 ? -1 : index_of[number]);
    }
    out.u8(cell[0].solid ? 1 : 0);
  }
  return true;
}

template <class Bytes>
bool write_named_area(const TileGrid& g, const TileNumbering& n, Bytes& bytes,
                      std::string& error) {
  const size_t cells = static_cast<size_t>(g.width()) * g.height();
  const int L = g.layers();
  const TileGrid::Records& rec = g.records();
  bytes.resize(12 + 6 * rec.size());
  Out out{bytes.data()};
  out.i32(g.width());
  out.i32(g.height());
  out.i32(L);
  const size_t layer_bytes = 6 * cells;
  for (size_t i = 0; i < cells; ++i) {
    const _Tile* cell = &rec[i * L];
    Out dst{out.p + 6 * i};
    for (int l = 0; l < L; ++l, dst.p += layer_bytes - 6) {
      const _Tile& t = cell[l];
      int16_t number;
      if (!stored_number(t, n, number)) {
        error = kUnknownNumbers;
        return false;
      }
      dst.i32(number);  // the 16-bit number widened with its sign
      dst.u8(t.sheet);  // low 8 bits: no sheet (-1) is 255
      dst.u8(t.solid ? 1 : 0);
    }
  }
  return true;
}

template <class Bytes>
bool write_map_bytes_into(const TileGrid& grid, const std::vector<Group>& groups, LEVEL_TYPE type,
                          int type3_layers, const TileNumbering& numbering, Bytes& out,
                          std::string& error) {
  type = level_type_rule(type).type;
  const LayoutLimits& limits = kLimits[type - 1];
  if (grid.width() < 1 || grid.height() < 1 || grid.width() > limits.max_side ||
      grid.height() > limits.max_side) {
    error = "The level's width or height cannot be stored in this level type.";
    return false;
  }
  if (grid.layers() < 1 || grid.layers() > limits.max_layers) {
    error = "The level's number of layers cannot be stored in this level type.";
    return false;
  }
  switch (type) {
    case LEVEL_TYPE_DEFAULT:
      if (groups.size() > static_cast<size_t>(INT16_MAX)) {
        error = "More than 32767 groups cannot be stored.";
        return false;
      }
      write_default(grid, groups, numbering, out);
      return true;
    case LEVEL_TYPE_MAP:
      write_map_layout(grid, numbering, out);
      return true;
    case LEVEL_TYPE_AREA:
      return write_area(grid, type3_layers, numbering, out, error);
    default:
      return write_named_area(grid, numbering, out, error);
  }
}

}  // namespace

bool map_layout_stores_every_layer(const TileGrid& grid, LEVEL_TYPE type, int type3_layers,
                                   std::string& error) {
  if (level_type_rule(type).type != LEVEL_TYPE_AREA || grid.layers() <= std::max(1, type3_layers))
    return true;
  error = "This level type stores " + std::to_string(std::max(1, type3_layers)) +
          " layers; the level has " + std::to_string(grid.layers()) + ".";
  return false;
}

bool write_map_bytes(const TileGrid& grid, const std::vector<Group>& groups, LEVEL_TYPE type,
                     int type3_layers, const TileNumbering& numbering, std::vector<uint8_t>& out,
                     std::string& error) {
  return write_map_bytes_into(grid, groups, type, type3_layers, numbering, out, error);
}

bool write_map_bytes(const TileGrid& grid, const std::vector<Group>& groups, LEVEL_TYPE type,
                     int type3_layers, const TileNumbering& numbering, FileBytes& out,
                     std::string& error) {
  return write_map_bytes_into(grid, groups, type, type3_layers, numbering, out, error);
}
