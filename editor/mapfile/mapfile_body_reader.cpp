// The bodies of the four map layouts, read into a level's grid.
//
// The grid stores a cell's layers side by side; types 1, 2 and 4 store a file
// layer after layer. `rec` is the grid's first record; cell i, layer l is
// rec[i * L + l]. Every reader writes every record of the grid (whole records,
// blank where the file has no tile), so the grid need not be blank first.
//
// A body in memory is read in place. A body in a file is read a window of
// about kWindowBytes at a time, so that the file's bytes and the level never
// coexist whole; the windows are chosen so that each reader sees the same
// bytes in the same order as from memory.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "editor/mapfile/byte_cursor.h"
#include "editor/mapfile/map_body_source.h"
#include "editor/mapfile/mapfile.h"

namespace {

constexpr size_t kWindowBytes = size_t(256) << 10;  // read from a file at a time
constexpr size_t kMinRunCells = 256;  // cells read per layer at a time, at least (types 2, 4)

// ---- Windows over the source --------------------------------------------------

// Reads a body from `at` on, front to back. `in` is the current window;
// ensure() moves it on.
class BodyStream {
 public:
  BodyStream(MapBodySource& source, uint64_t at) : source_(source) {
    const uint64_t start = std::min(at, source.size());
    if (const uint8_t* whole = source.in_memory()) {
      in = {whole + start, whole + source.size()};
      end_at_ = source.size();
    } else {
      in = {nullptr, nullptr};
      end_at_ = start;
    }
  }

  ByteCursor in{nullptr, nullptr};

  // Makes at least `n` bytes available in `in` unless the body ends first.
  // True when they are; false when `in` holds the rest of the body, fewer
  // than `n` bytes.
  bool ensure(size_t n) {
    if (in.left() >= n) return true;
    if (end_at_ >= source_.size()) return false;
    const uint64_t at = end_at_ - in.left();
    const size_t want =
        static_cast<size_t>(std::min<uint64_t>(std::max(n, kWindowBytes), source_.size() - at));
    window_.resize(want);
    const size_t got = source_.read(at, window_.data(), want);
    in = {window_.data(), window_.data() + got};
    end_at_ = at + got;
    return got >= n;
  }

 private:
  MapBodySource& source_;
  FileBytes window_;
  uint64_t end_at_;  // body offset of in.end
};

// Types 2 and 4: fixed-size records stored layer after layer. Calls
// visit(base, layer_stride, first, count) for runs of cells [first, first +
// count) in order, where layer l's record of cell first + k is at
// base + l * layer_stride + k * record_bytes. The whole body in memory is one
// run; a file is read in runs of about kWindowBytes. False, with the check
// reading stops at, when the file ends early.
template <class Visit>
bool for_each_cell_run(MapBodySource& source, const MapHeader& h, size_t record_bytes,
                       size_t block, MapCheck& failed, Visit visit) {
  const size_t cells = static_cast<size_t>(h.width) * h.height;
  const size_t L = static_cast<size_t>(h.layers);
  const size_t layer_bytes = record_bytes * cells;
  if (!map_body_fits(h, source.size(), failed)) return false;
  if (const uint8_t* whole = source.in_memory()) {
    visit(whole, layer_bytes, size_t(0), cells);
    return true;
  }
  // Cells per run: a whole number of blocks, about kWindowBytes, but at least
  // kMinRunCells so that levels of many layers are not read a few cells per
  // call.
  const size_t blocks = std::max({size_t(1), kWindowBytes / (record_bytes * L * block),
                                  (kMinRunCells + block - 1) / block});
  const size_t run = blocks * block;
  FileBytes window(record_bytes * L * std::min(run, cells));
  for (size_t first = 0; first < cells; first += run) {
    const size_t count = std::min(run, cells - first);
    const size_t stride = record_bytes * count;
    for (size_t l = 0; l < L; ++l) {
      if (source.read(l * layer_bytes + first * record_bytes, window.data() + l * stride,
                      stride) < stride) {
        map_body_fits(h, source.size(), failed);  // the file ended where the read stopped
        return false;
      }
    }
    visit(static_cast<const uint8_t*>(window.data()), stride, first, count);
  }
  return true;
}

// ---- Records -------------------------------------------------------------------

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

// ---- Type 1 --------------------------------------------------------------------

bool read_default_body(MapBodySource& source, const MapHeader& h, const TileNumbering& numbering,
                       _Tile* rec, std::vector<Group>& groups, MapCheck& failed) {
  const size_t cells = static_cast<size_t>(h.width) * h.height;
  const size_t L = static_cast<size_t>(h.layers);
  failed = MapCheck::DefaultBody;
  // The solids grid comes first; it is applied after the records, which
  // write whole records.
  if (source.size() < cells) return false;
  BodyStream records(source, cells);
  ByteCursor& in = records.in;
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
    // window: those need no end check of their own.
    while (i < cells && records.ensure(4)) {
      const size_t sure = std::min(cells - i, in.left() / 4);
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
    for (; i < cells; ++i, dst += L) {  // the last few bytes of the body, checked
      if (in.left() == 0) return false;
      if ((*in.p++ & 1) == 0) {
        put_blank(dst);
        continue;
      }
      if (in.left() < 3) return false;
      put_record(dst, number_at(in.p[0], in.p[1], numbering), in.p[2], false, in.p[0], in.p[1]);
      in.p += 3;
    }
  }
  {
    // Solids grid: exactly 1 marks the cell's layer-0 record solid.
    BodyStream solids(source, 0);
    for (size_t i = 0; i < cells;) {
      if (!solids.ensure(1)) return false;  // the file shrank since its size was taken
      const size_t n = std::min(cells - i, solids.in.left());
      const uint8_t* s = solids.in.p;
      for (const size_t stop = i + n; i < stop; ++i) rec[i * L].solid = *s++ == 1;
      solids.in.p = s;
    }
  }
  if (!h.has_groups) return true;
  // Groups: a missing count reads none; a group cut short by the end of the
  // file is dropped with any that would follow it.
  if (!records.ensure(2)) return true;
  const int64_t count = in.take(2);
  for (int64_t g = 0; g < count && records.ensure(12); ++g) {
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

// ---- Type 2 --------------------------------------------------------------------
//
// Types 2 and 4 have fixed-size records, so the whole body is checked at once
// (map_body_fits names the field reading would fail at) and then read without
// further checks, a block of cells at a time, layer after layer within the
// block: the file is read in as few streams as it has layers and the records
// are written while their cache lines are still at hand.

// One layer of `count` cells: x byte, y byte. On layer 0 bit 7 of the y byte
// is the cell's solidity.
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

bool read_map_layout_body(MapBodySource& source, const MapHeader& h,
                          const TileNumbering& numbering, _Tile* rec, MapCheck& failed) {
  const size_t L = static_cast<size_t>(h.layers);
  const int loaded = numbering.sheet_loaded ? -1 : 0;  // mask: numbers are known
  const int per_row = numbering.per_row;
  const size_t block = block_cells(L);
  return for_each_cell_run(
      source, h, 2, block, failed,
      [&](const uint8_t* base, size_t layer_stride, size_t run_first, size_t run_count) {
        for (size_t k = 0; k < run_count; k += block) {
          const size_t count = std::min(block, run_count - k);
          const uint8_t* src = base + 2 * k;
          _Tile* dst = rec + (run_first + k) * L;
          read_map_layer<true>(src, dst, count, L, loaded, per_row);
          for (size_t l = 1; l < L; ++l)
            read_map_layer<false>(src + l * layer_stride, dst + l, count, L, loaded, per_row);
        }
      });
}

// ---- Type 3 --------------------------------------------------------------------

bool read_area_body(MapBodySource& source, const MapHeader& h, const TileNumbering& numbering,
                    _Tile* rec, MapCheck& failed) {
  const size_t cells = static_cast<size_t>(h.width) * h.height;
  const size_t L = static_cast<size_t>(h.layers);
  const int64_t table_size = static_cast<int64_t>(h.table.size());
  const TilePositioner position(numbering.per_row);
  BodyStream body(source, 0);
  ByteCursor& in = body.in;
  for (size_t i = 0; i < cells; ++i) {
    body.ensure(4 * L + 1);  // the cell's bytes, or the rest of the body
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

// ---- Type 4 --------------------------------------------------------------------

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

// One layer of cells: int32 number (its low 16 bits count), sheet byte, solid
// byte.
inline void read_named_area_layer(const uint8_t* src, _Tile* dst, size_t count, size_t L,
                                  const PositionTable& positions) {
  for (size_t i = 0; i < count; ++i, src += 6, dst += L) {
    const int16_t number = static_cast<int16_t>(src[0] | src[1] << 8);
    const uint16_t xy = positions(number);
    put_record(dst, number, src[4] /* 255 for an empty cell */, src[5] != 0,
               static_cast<uint8_t>(xy), static_cast<uint8_t>(xy >> 8));
  }
}

bool read_named_area_body(MapBodySource& source, const MapHeader& h,
                          const TileNumbering& numbering, _Tile* rec, MapCheck& failed) {
  const size_t L = static_cast<size_t>(h.layers);
  const auto positions = std::make_unique<PositionTable>(numbering.per_row);
  const size_t block = block_cells(L);
  return for_each_cell_run(
      source, h, 6, block, failed,
      [&](const uint8_t* base, size_t layer_stride, size_t run_first, size_t run_count) {
        for (size_t k = 0; k < run_count; k += block) {
          const size_t count = std::min(block, run_count - k);
          const uint8_t* src = base + 6 * k;
          _Tile* dst = rec + (run_first + k) * L;
          for (size_t l = 0; l < L; ++l)
            read_named_area_layer(src + l * layer_stride, dst + l, count, L, *positions);
        }
      });
}

}  // namespace

bool read_map_body(MapBodySource& body, const MapHeader& header, const TileNumbering& numbering,
                   TileGrid& grid, std::vector<Group>& groups, MapCheck& failed) {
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
    case LEVEL_TYPE_DEFAULT: return read_default_body(body, header, numbering, rec, groups, failed);
    case LEVEL_TYPE_MAP: return read_map_layout_body(body, header, numbering, rec, failed);
    case LEVEL_TYPE_AREA: return read_area_body(body, header, numbering, rec, failed);
    default: return read_named_area_body(body, header, numbering, rec, failed);
  }
}

bool read_map_body(const uint8_t* data, size_t size, const MapHeader& header,
                   const TileNumbering& numbering, TileGrid& grid, std::vector<Group>& groups,
                   MapCheck& failed) {
  const size_t body_offset = std::min(header.body_offset, size);
  MapBodySource body = MapBodySource::memory(data + body_offset, size - body_offset);
  return read_map_body(body, header, numbering, grid, groups, failed);
}
