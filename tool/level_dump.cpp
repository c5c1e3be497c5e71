#include "tool/level_dump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "tool/json_stream.h"

namespace {

// The JSON text of records, [number,sheet,solid,x,y], each made once by the
// JSON writer and reused: a level repeats a few hundred distinct records
// millions of times. A direct-mapped table; a record that meets another in
// its slot is simply made again.
class RecordTexts {
 public:
  RecordTexts() : slots_(kSlots) {}

  // The text of `t` (valid until the next call), `length` bytes, no terminator.
  const char* text(const _Tile& t, size_t& length) {
    const uint64_t key = static_cast<uint16_t>(t.number) |
                         uint64_t(static_cast<uint16_t>(t.sheet)) << 16 |
                         uint64_t(t.solid ? 1 : 0) << 32 | uint64_t(t.x) << 40 |
                         uint64_t(t.y) << 48;
    Slot& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.key != key) {
      rapidjson::StringBuffer text;
      rapidjson::Writer<rapidjson::StringBuffer> w(text);
      w.StartArray();
      w.Int(t.number);
      w.Int(t.sheet);
      w.Int(t.solid ? 1 : 0);
      w.Int(t.x);
      w.Int(t.y);
      w.EndArray();
      slot.length = static_cast<uint8_t>(text.GetSize());  // at most 26: "[-32768,-32768,1,255,255]"
      std::memcpy(slot.text, text.GetString(), slot.length);
      slot.key = key;
    }
    length = slot.length;
    return slot.text;
  }

 private:
  static constexpr int kSlotBits = 12;
  static constexpr size_t kSlots = size_t(1) << kSlotBits;
  struct Slot {
    uint64_t key = ~uint64_t(0);  // no record has bits 56-63 set: an empty slot
    uint8_t length = 0;
    char text[31];
  };
  std::vector<Slot> slots_;
};

}  // namespace

bool write_level_json(const Iv_Leveleditor& level, ChunkedFdStream& out) {
  const TileGrid& grid = level.tiles;
  rapidjson::Writer<ChunkedFdStream> w(out);
  w.StartObject();
  w.Key("type");
  w.Int(level.level_type);
  w.Key("width");
  w.Int(grid.width());
  w.Key("height");
  w.Int(grid.height());
  w.Key("layers");
  w.Int(grid.layers());
  w.Key("tile_size");
  w.Int(General::tileSize);
  w.Key("tiles_per_row");
  w.Int(tiles_per_row());

  w.Key("cells");
  w.StartArray();
  RecordTexts texts;
  for (int r = 0; r < grid.height() && !out.failed(); ++r) {
    w.StartArray();
    for (int c = 0; c < grid.width(); ++c) {
      w.StartArray();
      const _Tile* cell = grid.cell(r, c);
      for (int l = 0; l < grid.layers(); ++l) {
        size_t length;
        const char* text = texts.text(cell[l], length);
        w.RawValue(text, length, rapidjson::kArrayType);
      }
      w.EndArray();
    }
    w.EndArray();
  }
  w.EndArray();

  w.Key("groups");
  w.StartArray();
  for (const Group& g : level.groups) {
    w.StartObject();
    w.Key("flags");
    w.Uint(g.flags);
    w.Key("x");
    w.Int(g.x);
    w.Key("y");
    w.Int(g.y);
    w.Key("w");
    w.Int(g.w);
    w.Key("h");
    w.Int(g.h);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  out.Put('\n');
  out.Flush();
  return !out.failed();
}
