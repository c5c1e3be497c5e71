// Parsing of the four map layouts from bytes in memory.
//
// Sections: byte cursor; header field tables and read_map_header; body sizes
// (map_body_max_bytes, map_body_fits); the four body readers and read_map_body.
//
// A field is missing when fewer bytes than its width remain; that is what the
// file's end looks like to the loader, and it fails with the field's check.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>

#include "editor/mapfile/mapfile.h"

namespace {

// ---- Byte cursor -------------------------------------------------------------

struct Cursor {
  const uint8_t* p;
  const uint8_t* end;

  size_t left() const { return static_cast<size_t>(end - p); }
  // Little-endian value of `bytes` (1, 2 or 4) bytes; signed for 2 and 4.
  // Callers check left() first.
  int64_t take(int bytes) {
    int64_t v;
    if (bytes == 1) v = p[0];
    else if (bytes == 2) v = static_cast<int16_t>(p[0] | p[1] << 8);
    else v = static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
    p += bytes;
    return v;
  }
  uint32_t take_u32() {
    const uint32_t v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    p += 4;
    return v;
  }
};

// ---- Header ------------------------------------------------------------------

enum class HeaderSlot : uint8_t { Width, Height, Layers, TableSize };

// One numeric header field: its width in bytes, where it goes, the range it
// must lie in and the check that fails when it is missing or out of range.
struct HeaderField {
  int bytes;
  HeaderSlot slot;
  int64_t min, max;
  MapCheck check;
};

constexpr HeaderField kDefaultHeader[] = {  // type 1, after the 4-byte magic
    {2, HeaderSlot::Width, 1, INT16_MAX, MapCheck::DefaultSize},
    {2, HeaderSlot::Height, 1, INT16_MAX, MapCheck::DefaultSize},
    {1, HeaderSlot::Layers, 1, 4095, MapCheck::DefaultLayers},
};
constexpr HeaderField kMapHeader[] = {  // type 2
    {2, HeaderSlot::Width, 1, INT16_MAX, MapCheck::MapSize},
    {2, HeaderSlot::Height, 1, INT16_MAX, MapCheck::MapSize},
    {1, HeaderSlot::Layers, 1, 255, MapCheck::MapLayers},
};
constexpr HeaderField kAreaHeader[] = {  // type 3, followed by the table
    {4, HeaderSlot::Width, 1, 65535, MapCheck::AreaSize},
    {4, HeaderSlot::Height, 1, 65535, MapCheck::AreaSize},
    // Any stored value up to 255 is accepted; below 1 means an empty table.
    {4, HeaderSlot::TableSize, INT32_MIN, 255, MapCheck::AreaTableSize},
};
constexpr HeaderField kNamedHeader[] = {  // type 4
    {4, HeaderSlot::Width, 1, 65535, MapCheck::NamedWidth},
    {4, HeaderSlot::Height, 1, 65535, MapCheck::NamedHeight},
    {4, HeaderSlot::Layers, 1, 4095, MapCheck::NamedLayers},
};
constexpr int64_t kAreaTableEntryMax = 4095;
constexpr int kMaxGroups = INT16_MAX;  // the group count is an int16

template <size_t N>
bool read_header_fields(Cursor& in, const HeaderField (&fields)[N], MapHeader& header,
                        int& table_size, MapCheck& failed) {
  for (const HeaderField& f : fields) {
    if (in.left() < static_cast<size_t>(f.bytes)) {
      failed = f.check;
      return false;
    }
    const int64_t v = in.take(f.bytes);
    if (v < f.min || v > f.max) {
      failed = f.check;
      return false;
    }
    switch (f.slot) {
      case HeaderSlot::Width: header.width = static_cast<int>(v); break;
      case HeaderSlot::Height: header.height = static_cast<int>(v); break;
      case HeaderSlot::Layers: header.layers = static_cast<int>(v); break;
      case HeaderSlot::TableSize: table_size = static_cast<int>(v); break;
    }
  }
  return true;
}

bool has_prefix(const Cursor& in, const char* bytes, size_t n) {
  return in.left() >= n && std::equal(in.p, in.p + n, reinterpret_cast<const uint8_t*>(bytes));
}

// Type 1 magic: "ZQ", version '2' (no groups) or '3' (groups), "!".
bool read_default_magic(Cursor& in, MapHeader& header) {
  if (in.left() < 4 || in.p[0] != 'Z' || in.p[1] != 'Q' || in.p[3] != '!') return false;
  if (in.p[2] != '2' && in.p[2] != '3') return false;
  header.has_groups = in.p[2] == '3';
  in.p += 4;
  return true;
}

}  // namespace

bool read_map_header(const uint8_t* data, size_t size, LEVEL_TYPE type, int start_layers,
                     MapHeader& header, MapCheck& failed) {
  header = MapHeader();
  header.type = level_type_rule(type).type;
  Cursor in{data, data + size};
  int table_size = 0;
  bool ok = false;
  switch (header.type) {
    case LEVEL_TYPE_DEFAULT:
      if (!read_default_magic(in, header)) {
        failed = MapCheck::DefaultMagic;
        return false;
      }
      ok = read_header_fields(in, kDefaultHeader, header, table_size, failed);
      break;
    case LEVEL_TYPE_MAP:
      // Files of another program that share the extension begin like this.
      if (has_prefix(in, "QXOV", 4)) {
        failed = MapCheck::MapRefused;
        return false;
      }
      ok = read_header_fields(in, kMapHeader, header, table_size, failed);
      break;
    case LEVEL_TYPE_AREA:
      header.layers = std::max(1, start_layers);
      ok = read_header_fields(in, kAreaHeader, header, table_size, failed);
      for (int i = 0; ok && i < table_size; ++i) {
        if (in.left() < 4) {
          failed = MapCheck::AreaTableEntry;
          return false;
        }
        const int64_t entry = in.take(4);
        if (entry > kAreaTableEntryMax) {
          failed = MapCheck::AreaTableEntry;
          return false;
        }
        header.table.push_back(static_cast<int32_t>(entry));
      }
      break;
    default:
      ok = read_header_fields(in, kNamedHeader, header, table_size, failed);
      break;
  }
  header.body_offset = static_cast<size_t>(in.p - data);
  return ok;
}

// ---- Body sizes ------------------------------------------------------------------

uint64_t map_body_max_bytes(const MapHeader& h) {
  const uint64_t cells = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  const uint64_t layers = static_cast<uint64_t>(h.layers);
  switch (h.type) {
    case LEVEL_TYPE_DEFAULT:  // solids grid, records of 1 or 4 bytes, groups
      return cells + 4 * layers * cells + (h.has_groups ? 2 + 12ull * kMaxGroups : 0);
    case LEVEL_TYPE_MAP:
      return 2 * layers * cells;
    case LEVEL_TYPE_AREA:
      return (4 * layers + 1) * cells;
    default:
      return 6 * layers * cells;
  }
}

bool map_body_fits(const MapHeader& h, uint64_t remaining, MapCheck& failed) {
  const uint64_t cells = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  const uint64_t layers = static_cast<uint64_t>(h.layers);
  switch (h.type) {
    case LEVEL_TYPE_DEFAULT:  // at least the solids grid and one byte per record
      failed = MapCheck::DefaultBody;
      return remaining >= cells + layers * cells;
    case LEVEL_TYPE_MAP:
      failed = MapCheck::MapCell;
      return remaining >= 2 * layers * cells;
    case LEVEL_TYPE_AREA: {  // per cell: `layers` int32 indices, then a solid byte
      const uint64_t stride = 4 * layers + 1;
      if (remaining >= stride * cells) return true;
      failed = remaining % stride < 4 * layers ? MapCheck::AreaTile : MapCheck::AreaSolid;
      return false;
    }
    default: {  // per record: int32 number, sheet byte, solid byte
      if (remaining >= 6 * layers * cells) return true;
      const uint64_t at = remaining % 6;
      failed = at < 4 ? MapCheck::NamedTile : at == 4 ? MapCheck::NamedSheet : MapCheck::NamedSolid;
      return false;
    }
  }
}

// ---- Bodies --------------------------------------------------------------------------
//
// The grid stores a cell's layers side by side; types 1, 2 and 4 store a file
// layer after layer. `rec` is the grid's first record; cell i, layer l is
// rec[i * L + l]. Every reader writes every record of the grid (whole records,
// blank where the file has no tile), so the grid need not be blank first.

namespace {

static_assert(sizeof(_Tile) == 8, "a record is one 8-byte store");

// Writes a whole record (flags 0) with one 8-byte store where the byte order
// allows it.
inline void put_record(_Tile* dst, int16_t number, int16_t sheet, bool solid, uint8_t x,
                       uint8_t y) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  static_assert(offsetof(_Tile, number) == 0 && offsetof(_Tile, sheet) == 2 &&
                    offsetof(_Tile, solid) == 4 && offsetof(_Tile, x) == 5 &&
                    offsetof(_Tile, y) == 6 && offsetof(_Tile, flags) == 7,
                "record layout of put_record");
  const uint64_t v = uint64_t(uint16_t(number)) | uint64_t(uint16_t(sheet)) << 16 |
                     uint64_t(solid ? 1 : 0) << 32 | uint64_t(x) << 40 | uint64_t(y) << 48;
  std::memcpy(static_cast<void*>(dst), &v, sizeof v);
#else
  _Tile t;
  t.number = number;
  t.sheet = sheet;
  t.solid = solid;
  t.x = x;
  t.y = y;
  *dst = t;
#endif
}

inline void put_blank(_Tile* dst) { put_record(dst, -1, -1, false, 255, 255); }

// Cells per block of the layer-after-layer readers (types 2 and 4): a block's
// records (about 16 KiB) stay in the first-level cache while each layer of
// the file writes its share of them.
inline size_t block_cells(size_t layers) { return std::max<size_t>(1, 2048 / layers); }

// The record a type-1 or type-2 tile reads as: sheet position (x, y), its
// number from the sheet's tiles per row, or unknown without a sheet.
inline int16_t number_at(uint8_t x, uint8_t y, const TileNumbering& numbering) {
  return numbering.sheet_loaded ? tile_number(x, y, numbering.per_row) : TILE_NUMBER_UNKNOWN;
}

bool read_default_body(Cursor& in, const MapHeader& h, const TileNumbering& numbering,
                       _Tile* rec, std::vector<Group>& groups, MapCheck& failed) {
  const size_t cells = static_cast<size_t>(h.width) * h.height;
  const size_t L = static_cast<size_t>(h.layers);
  failed = MapCheck::DefaultBody;
  if (in.left() < cells) return false;
  const uint8_t* solids = in.p;  // applied after the records, which write whole records
  in.p += cells;
  // Tile records: a leading byte with bit 0 set starts x, y, sheet; any other
  // leading byte is an empty cell.
  //
  // While 4 bytes remain, a record is decoded without branching on its kind
  // (levels mix tiles and empty cells unpredictably): every field is chosen
  // with a mask, all bits of `keep` set for a tile and none for an empty
  // cell, whose fields take the blank record's values. The length of each
  // record decides where the next one starts, so this walk is serial: its
  // speed is bounded by one dependent load per record.
  const int loaded = numbering.sheet_loaded ? -1 : 0;  // mask: numbers are known
  const int per_row = numbering.per_row;
  for (size_t l = 0; l < L; ++l) {
    _Tile* dst = rec + l;
    size_t i = 0;
    // Cells of this layer whose worst case (4 bytes each) is still inside the
    // file: those need no end check of their own.
    for (;;) {
      const size_t sure = std::min(cells - i, in.left() / 4);
      if (sure == 0) break;
      const uint8_t* p = in.p;
      for (const size_t stop = i + sure; i < stop; ++i, dst += L) {
        const int tile = p[0] & 1;
        const int keep = -tile;
        const int x = p[1], y = p[2], sheet = p[3];
        const int number = ((y * per_row + x) & loaded) | (TILE_NUMBER_UNKNOWN & ~loaded);
        put_record(dst, static_cast<int16_t>((number & keep) | (-1 & ~keep)),
                   static_cast<int16_t>((sheet & keep) | (-1 & ~keep)), false,
                   static_cast<uint8_t>((x & keep) | (255 & ~keep)),
                   static_cast<uint8_t>((y & keep) | (255 & ~keep)));
        p += 1 + 3 * tile;
      }
      in.p = p;
    }
    for (; i < cells; ++i, dst += L) {  // the last few bytes of the file, checked
      if (in.p == in.end) return false;
      if ((*in.p++ & 1) == 0) {
        put_blank(dst);
        continue;
      }
      if (in.left() < 3) return false;
      put_record(dst, number_at(in.p[0], in.p[1], numbering), in.p[2], false, in.p[0], in.p[1]);
      in.p += 3;
    }
  }
  // Solids grid: exactly 1 marks the cell's layer-0 record solid.
  for (size_t i = 0; i < cells; ++i) rec[i * L].solid = solids[i] == 1;
  if (!h.has_groups) return true;
  // Groups: a missing count reads none; a group cut short by the end of the
  // file is dropped with any that would follow it.
  if (in.left() < 2) return true;
  const int64_t count = in.take(2);
  for (int64_t g = 0; g < count && in.left() >= 12; ++g) {
    Group group;
    group.flags = in.take_u32();
    group.x = static_cast<int>(in.take(2));
    group.y = static_cast<int>(in.take(2));
    group.w = static_cast<int>(in.take(2));
    group.h = static_cast<int>(in.take(2));
    groups.push_back(group);
  }
  return true;
}

// Types 2 and 4 have fixed-size records, so the whole body is checked at once
// (map_body_fits names the field reading would fail at) and then read without
// further checks, a block of cells at a time, layer after layer within the
// block: the file is read in as few streams as it has layers and the records
// are written while their cache lines are still at hand.

// Type 2, one layer of cells [first, last): x byte, y byte. On layer 0 bit 7
// of the y byte is the cell's solidity.
template <bool kLayerZero>
inline void read_map_layer(const uint8_t* src, _Tile* dst, size_t count, size_t L, int loaded,
                           int per_row) {
  for (size_t i = 0; i < count; ++i, src += 2, dst += L) {
    const int x = src[0];
    int y = src[1];
    bool solid = false;
    if (kLayerZero) {
      solid = (y & 0x80) != 0;
      y &= 0x7F;
    }
    const int keep = -static_cast<int>(x != 255);  // 255: no tile, number and sheet stay -1
    const int number = ((y * per_row + x) & loaded) | (TILE_NUMBER_UNKNOWN & ~loaded);
    put_record(dst, static_cast<int16_t>((number & keep) | (-1 & ~keep)),
               static_cast<int16_t>(~keep), solid, static_cast<uint8_t>(x),
               static_cast<uint8_t>(y));
  }
}

bool read_map_layout_body(Cursor& in, const MapHeader& h, const TileNumbering& numbering,
                          _Tile* rec, MapCheck& failed) {
  const size_t cells = static_cast<size_t>(h.width) * h.height;
  const size_t L = static_cast<size_t>(h.layers);
  if (!map_body_fits(h, in.left(), failed)) return false;
  const int loaded = numbering.sheet_loaded ? -1 : 0;  // mask: numbers are known
  const size_t layer_bytes = 2 * cells;
  const size_t block = block_cells(L);
  for (size_t first = 0; first < cells; first += block) {
    const size_t count = std::min(block, cells - first);
    const uint8_t* src = in.p + 2 * first;
    _Tile* dst = rec + first * L;
    read_map_layer<true>(src, dst, count, L, loaded, numbering.per_row);
    for (size_t l = 1; l < L; ++l)
      read_map_layer<false>(src + l * layer_bytes, dst + l, count, L, loaded, numbering.per_row);
  }
  in.p += L * layer_bytes;
  return true;
}

bool read_area_body(Cursor& in, const MapHeader& h, const TileNumbering& numbering, _Tile* rec,
                    MapCheck& failed) {
  const size_t cells = static_cast<size_t>(h.width) * h.height;
  const size_t L = static_cast<size_t>(h.layers);
  const int64_t table_size = static_cast<int64_t>(h.table.size());
  const TilePositioner position(numbering.per_row);
  for (size_t i = 0; i < cells; ++i) {
    _Tile* cell = rec + i * L;
    for (size_t l = 0; l < L; ++l) {
      if (in.left() < 4) {
        failed = MapCheck::AreaTile;
        return false;
      }
      const int64_t index = in.take(4);
      // Negative: no tile. An index past the table names no tile either.
      const bool tile = index >= 0 && index < table_size;
      const int16_t number = tile ? static_cast<int16_t>(h.table[static_cast<size_t>(index)])
                                  : int16_t(-1);
      uint8_t x, y;
      position(number, x, y);
      put_record(cell + l, number, tile ? int16_t(0) : int16_t(-1), false, x, y);
    }
    if (in.left() < 1) {
      failed = MapCheck::AreaSolid;
      return false;
    }
    cell[0].solid = *in.p++ != 0;
  }
  return true;
}

// Sheet positions (x | y << 8) of the tile numbers -1 .. kPositionTableTop - 1,
// the ones levels use; any other number is positioned by TilePositioner.
constexpr int kPositionTableTop = 4096;
struct PositionTable {
  explicit PositionTable(int per_row) : position(per_row) {
    for (int n = -1; n < kPositionTableTop; ++n) {
      uint8_t x, y;
      position(n, x, y);
      xy[n + 1] = static_cast<uint16_t>(x | y << 8);
    }
  }
  // x | y << 8 of `number`.
  uint16_t operator()(int number) const {
    if (static_cast<unsigned>(number + 1) < static_cast<unsigned>(kPositionTableTop + 1))
      return xy[number + 1];
    uint8_t x, y;
    position(number, x, y);
    return static_cast<uint16_t>(x | y << 8);
  }
  TilePositioner position;
  uint16_t xy[kPositionTableTop + 1];
};

// Type 4, one layer of cells: int32 number (its low 16 bits count), sheet
// byte, solid byte.
inline void read_named_area_layer(const uint8_t* src, _Tile* dst, size_t count, size_t L,
                                  const PositionTable& positions) {
  for (size_t i = 0; i < count; ++i, src += 6, dst += L) {
    const int16_t number = static_cast<int16_t>(src[0] | src[1] << 8);
    const uint16_t xy = positions(number);
    put_record(dst, number, src[4] /* 255 for an empty cell */, src[5] != 0,
               static_cast<uint8_t>(xy), static_cast<uint8_t>(xy >> 8));
  }
}

bool read_named_area_body(Cursor& in, const MapHeader& h, const TileNumbering& numbering,
                          _Tile* rec, MapCheck& failed) {
  const size_t cells = static_cast<size_t>(h.width) * h.height;
  const size_t L = static_cast<size_t>(h.layers);
  if (!map_body_fits(h, in.left(), failed)) return false;
  const auto positions = std::make_unique<PositionTable>(numbering.per_row);
  const size_t layer_bytes = 6 * cells;
  const size_t block = block_cells(L);
  for (size_t first = 0; first < cells; first += block) {
    const size_t count = std::min(block, cells - first);
    const uint8_t* src = in.p + 6 * first;
    _Tile* dst = rec + first * L;
    for (size_t l = 0; l < L; ++l)
      read_named_area_layer(src + l * layer_bytes, dst + l, count, L, *positions);
  }
  in.p += L * layer_bytes;
  return true;
}

}  // namespace

bool read_map_body(const uint8_t* data, size_t size, const MapHeader& header,
                   const TileNumbering& numbering, TileGrid& grid, std::vector<Group>& groups,
                   MapCheck& failed) {
  Cursor in{data + std::min(header.body_offset, size), data + size};
  if (grid.width() != header.width || grid.height() != header.height ||
      grid.layers() != header.layers || grid.empty()) {
    // Not a grid made from this header: nothing is read.
    failed = header.type == LEVEL_TYPE_DEFAULT ? MapCheck::DefaultBody
             : header.type == LEVEL_TYPE_MAP   ? MapCheck::MapCell
             : header.type == LEVEL_TYPE_AREA  ? MapCheck::AreaTile
                                               : MapCheck::NamedTile;
    return false;
  }
  _Tile* rec = &grid.edit(0, 0, 0);
  switch (header.type) {
    case LEVEL_TYPE_DEFAULT: return read_default_body(in, header, numbering, rec, groups, failed);
    case LEVEL_TYPE_MAP: return read_map_layout_body(in, header, numbering, rec, failed);
    case LEVEL_TYPE_AREA: return read_area_body(in, header, numbering, rec, failed);
    default: return read_named_area_body(in, header, numbering, rec, failed);
  }
}
