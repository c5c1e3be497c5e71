#include "tool/level_summary.h"

#include <cstdint>
#include <cstring>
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

// A record as one 8-byte word as the grid stores it: number in bytes 0-1,
// sheet in 2-3, solid in 4, x in 5, y in 6, flags in 7 (little-endian).
static_assert(sizeof(_Tile) == 8, "a record is one 8-byte word");
inline uint64_t record_word(const _Tile& t) {
  uint64_t v;
  std::memcpy(&v, &t, sizeof v);
  return v;
}

// What tells records apart for the summary: number, sheet and sheet position,
// i.e. the word without its solid and flags bytes. Never all ones.
constexpr uint64_t kRecordKeyBits = 0x00FFFF00FFFFFFFFull;

// A key that holds a tile, including one whose number was unknown when it was
// read (no sheet loaded) and which is kept by its sheet position.
bool key_holds_tile(uint64_t key) {
  const int number = static_cast<int16_t>(key);
  const int sheet = static_cast<int16_t>(key >> 16);
  return sheet >= 0 && (number >= 0 || number == TILE_NUMBER_UNKNOWN);
}

// How many records have each distinct key, in an open-addressing table that
// doubles when half full: its size follows the number of distinct keys, not
// the number of records. Every record is counted, tile or not, so that the
// pass over the records has no branch on its content (levels mix tiles and
// empty cells unpredictably); which keys are tiles is decided once per key.
class KeyCounts {
 public:
  KeyCounts() : keys_(kFirstSize, kEmpty), counts_(kFirstSize, 0) {}

  void add(uint64_t key) {
    const size_t i = slot_of(key);
    if (keys_[i] == key) {  // the usual case: seen before, found in its first slot
      ++counts_[i];
      return;
    }
    add_after(key, i);
  }
  // Calls visit(key, count) for every distinct key.
  template <class Visit>
  void for_each(Visit visit) const {
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i] != kEmpty) visit(keys_[i], counts_[i]);
  }

 private:
  static constexpr size_t kFirstSize = 1024;  // 2^10, see shift_
  static constexpr uint64_t kEmpty = ~uint64_t(0);

  __attribute__((noinline)) void add_after(uint64_t key, size_t i, size_t count = 1) {
    while (keys_[i] != kEmpty) {
      if (keys_[i] == key) {
        counts_[i] += count;
        return;
      }
      i = (i + 1) & (keys_.size() - 1);
    }
    keys_[i] = key;
    counts_[i] = count;
    if (++used_slots_ * 2 > keys_.size()) grow();
  }

  // The top bits of a multiplicative hash: they depend on every bit of the key.
  size_t slot_of(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void grow() {
    --shift_;
    std::vector<uint64_t> old_keys(keys_.size() * 2, kEmpty);
    std::vector<size_t> old_counts(counts_.size() * 2, 0);
    old_keys.swap(keys_);
    old_counts.swap(counts_);
    used_slots_ = 0;
    for (size_t i = 0; i < old_keys.size(); ++i)
      if (old_keys[i] != kEmpty) add_after(old_keys[i], slot_of(old_keys[i]), old_counts[i]);
  }

  std::vector<uint64_t> keys_;
  std::vector<size_t> counts_;
  int shift_ = 64 - 10;  // 64 - log2(keys_.size())
  size_t used_slots_ = 0;
};

}  // namespace

void write_level_summary(const Iv_Leveleditor& level, std::ostream& out) {
  const TileGrid& grid = level.tiles;
  KeyCounts counts;
  for (const _Tile& t : grid.records()) counts.add(record_word(t) & kRecordKeyBits);
  size_t used = 0, distinct = 0;
  counts.for_each([&](uint64_t key, size_t count) {
    if (!key_holds_tile(key)) return;
    used += count;
    ++distinct;
  });
  out << "type: " << level.level_type << " (" << level_type_name(level.level_type) << ")\n"
      << "size: " << grid.width() << " x " << grid.height() << " cells\n"
      << "layers: " << grid.layers() << "\n"
      << "groups: " << level.groups.size() << "\n"
      << "tiles used: " << used << " cell layers, " << distinct << " distinct tiles\n";
  if (!tile_sheets_loaded())
    out << "note: no tile sheet loaded; tile numbers of types 1 and 2 are unknown\n";
}
