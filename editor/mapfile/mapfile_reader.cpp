// Headers of the four map layouts and the body sizes they allow.
//
// Sections: header field tables and read_map_header; body sizes
// (map_body_max_bytes, map_body_fits). The bodies are read in
// mapfile_body_reader.cpp.
#include <algorithm>
#include <climits>
#include <cstddef>

#include "editor/mapfile/byte_cursor.h"
#include "editor/mapfile/mapfile.h"

namespace {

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
bool read_header_fields(ByteCursor& in, const HeaderField (&fields)[N], MapHeader& header,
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

bool has_prefix(const ByteCursor& in, const char* bytes, size_t n) {
  return in.left() >= n && std::equal(in.p, in.p + n, reinterpret_cast<const uint8_t*>(bytes));
}

// Type 1 magic: "ZQ", version '2' (no groups) or '3' (groups), "!".
bool read_default_magic(ByteCursor& in, MapHeader& header) {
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
  ByteCursor in{data, data + size};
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
