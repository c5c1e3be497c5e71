// TMX reading and writing in memory beside the binary map file reader and
// writer on the same level: 256 x 256 cells, 4 layers, layer 0 full and the
// others about half full, tiles of two 128-tile sheets (the level of
// bench/tmx/run). No files, no images: the text or bytes are made once.
//   BinaryRead  read_map_header + read_map_body of the type-1 bytes
//   BinaryWrite write_map_bytes, type 1
//   TmxRead     read_tmx of the exported text (XML and CSV parsing)
//   TmxImport   TmxRead plus the sheet planning that import does
//   TmxWrite    write_tmx of the map that export builds (CSV)
// Items per second are cells times layers.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "editor/mapfile/mapfile.h"
#include "tool/tmx/tmx_reader.h"
#include "tool/tmx/tmx_sheet_plan.h"
#include "tool/tmx/tmx_writer.h"

namespace {

constexpr int kSide = 256, kLayers = 4, kPerRow = 16, kSheetTiles = 128;

struct Fixture {
  TileGrid grid{kSide, kSide, kLayers};
  TmxMap map;
  std::string text;
  std::vector<uint8_t> bytes;
  TileNumbering numbering;

  Fixture() {
    std::mt19937 rng(12);
    map.width = map.height = kSide;
    map.tile_width = map.tile_height = 16;
    for (int s = 0; s < 2; ++s) {
      TmxTileset ts;
      ts.firstgid = 1 + s * kSheetTiles;
      ts.name = "Sheet " + std::to_string(s);
      ts.tile_width = ts.tile_height = 16;
      ts.columns = kPerRow;
      ts.tile_count = kSheetTiles;
      ts.image.source = "tiles" + std::to_string(s) + ".png";
      map.tilesets.push_back(ts);
    }
    for (int l = 0; l < kLayers; ++l) {
      TmxTileLayer layer;
      layer.name = "Layer " + std::to_string(l);
      layer.width = layer.height = kSide;
      layer.gids.assign(kSide * kSide, 0);
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
          if (l > 0 && rng() % 2) continue;
          const int number = static_cast<int>(rng() % kSheetTiles), sheet = static_cast<int>(rng() % 2);
          _Tile& t = grid.edit(r, c, l);
          t.number = static_cast<int16_t>(number);
          t.sheet = static_cast<int16_t>(sheet);
          tile_position(number, kPerRow, t.x, t.y);
          layer.gids[r * kSide + c] = map.tilesets[sheet].firstgid + number;
        }
      map.layers.push_back(std::move(layer));
    }
    text = write_tmx(map);
    numbering.sheet_loaded = true;
    numbering.per_row = kPerRow;
    std::string error;
    write_map_bytes(grid, {}, LEVEL_TYPE_DEFAULT, kLayers, numbering, bytes, error);
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void count(benchmark::State& state, size_t bytes) {
  state.SetItemsProcessed(state.iterations() * kSide * kSide * kLayers);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BinaryRead(benchmark::State& state) {
  const Fixture& f = fixture();
  TileGrid grid;
  for (auto _ : state) {
    MapHeader header;
    MapCheck failed;
    std::vector<Group> groups;
    if (!read_map_header(f.bytes.data(), f.bytes.size(), LEVEL_TYPE_DEFAULT, kLayers, header, failed))
      state.SkipWithError("header");
    grid.resize_for_overwrite(header.width, header.height, header.layers);
    if (!read_map_body(f.bytes.data(), f.bytes.size(), header, f.numbering, grid, groups, failed))
      state.SkipWithError("body");
    benchmark::DoNotOptimize(grid.records().data());
  }
  count(state, f.bytes.size());
}

void BinaryWrite(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<uint8_t> out;
  std::string error;
  for (auto _ : state) {
    write_map_bytes(f.grid, {}, LEVEL_TYPE_DEFAULT, kLayers, f.numbering, out, error);
    benchmark::DoNotOptimize(out.data());
  }
  count(state, f.bytes.size());
}

const TmxFileSource kNoFiles = [](const std::string&, std::string&, std::string& e) {
  e = "no files";
  return false;
};

void TmxRead(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    TmxMap map;
    std::vector<std::string> notes;
    std::string error;
    if (!read_tmx(f.text, ".", kNoFiles, map, notes, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(map.layers.data());
  }
  count(state, f.text.size());
}

void TmxImport(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::vector<TilesetGrid> grids(2, TilesetGrid{kPerRow, kSheetTiles / kPerRow});
  for (auto _ : state) {
    TmxMap map;
    std::vector<std::string> notes;
    std::string error;
    SheetPlan plan;
    if (!read_tmx(f.text, ".", kNoFiles, map, notes, error) ||
        !plan_sheets(map, grids, 0, plan, error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(plan.grid.records().data());
  }
  count(state, f.text.size());
}

void TmxWrite(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    std::string text = write_tmx(f.map);
    benchmark::DoNotOptimize(text.data());
  }
  count(state, f.text.size());
}

BENCHMARK(BinaryRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(TmxRead)->Unit(benchmark::kMillisecond);
BENCHMARK(TmxImport)->Unit(benchmark::kMillisecond);
BENCHMARK(TmxWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
