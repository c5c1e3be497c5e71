#include "tool/level_summary.h"

#include <cstdint>
#include <vector>

#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"

namespace {

const char* level_type_name(LEVEL_TYPE type) {
  switch (type) {
    case LEVEL_TYPE_DEFAULT: return "default";
    case LEVEL_TYPE_MAP: return "map";
    case LEVEL_TYPE_AREA: return "area";
    case LEVEL_TYPE_NAMED_AREA: return "named area";
    default: return "unknown";
  }
}

// A record that holds a tile, including one whose number was unknown when it
// was read (no sheet loaded) and which is kept by its sheet position.
bool holds_tile(const _Tile& t) {
  return t.has_tile() || (t.number == TILE_NUMBER_UNKNOWN && t.sheet >= 0);
}

// The distinct values among the keys counted, in an open-addressing table
// that doubles when half full: its size follows the number of distinct keys,
// not the number of records.
class DistinctKeys {
 public:
  DistinctKeys() : slots_(kFirstSize, kEmpty) {}

  void add(uint64_t key) {
    const size_t i = slot_of(key);
    if (slots_[i] == key) return;  // the usual case: seen before, found in its first slot
    add_after(key, i);
  }
  size_t size() const { return count_; }

 private:
  static constexpr size_t kFirstSize = 1024;  // 2^10, see shift_
  static constexpr uint64_t kEmpty = ~uint64_t(0);  // keys use 48 bits

  __attribute__((noinline)) void add_after(uint64_t key, size_t i) {
    while (slots_[i] != kEmpty) {
      if (slots_[i] == key) return;
      i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = key;
    if (++count_ * 2 > slots_.size()) grow();
  }

  // The top bits of a multiplicative hash: they depend on every bit of the key.
  size_t slot_of(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void grow() {
    --shift_;
    std::vector<uint64_t> old(slots_.size() * 2, kEmpty);
    old.swap(slots_);
    count_ = 0;
    for (uint64_t key : old)
      if (key != kEmpty) add(key);
  }

  std::vector<uint64_t> slots_;
  int shift_ = 64 - 10;  // 64 - log2(slots_.size())
  size_t count_ = 0;
};

// What the summary counts of a tile: sheet, number and sheet position.
uint64_t tile_key(const _Tile& t) {
  return static_cast<uint16_t>(t.sheet) | uint64_t(static_cast<uint16_t>(t.number)) << 16 |
         uint64_t(t.x) << 32 | uint64_t(t.y) << 40;
}

}  // namespace

void write_level_summary(const Iv_Leveleditor& level, std::ostream& out) {
  const TileGrid& grid = level.tiles;
  size_t used = 0;
  DistinctKeys distinct;
  for (const _Tile& t : grid.records()) {
    if (!holds_tile(t)) continue;
    ++used;
    distinct.add(tile_key(t));
  }
  out << "type: " << level.level_type << " (" << level_type_name(level.level_type) << ")\n"
      << "size: " << grid.width() << " x " << grid.height() << " cells\n"
      << "layers: " << grid.layers() << "\n"
      << "groups: " << level.groups.size() << "\n"
      << "tiles used: " << used << " cell layers, " << distinct.size() << " distinct tiles\n";
  if (!tile_sheets_loaded())
    out << "note: no tile sheet loaded; tile numbers of types 1 and 2 are unknown\n";
}
