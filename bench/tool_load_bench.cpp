// In-process figures beside the whole-process ivrel-tool runs of
// bench/tool/run: the load of one map file and the encoding of the loaded
// level in its own layout, as `convert` does them, without process start.
//
//   IVREL_BENCH_MAP=FILE IVREL_BENCH_TILES=DIR tool_load_bench
//
// Load = Iv_Leveleditor::load into an editor whose level storage was
// released first (outside the timing), so every iteration touches fresh
// memory as the tool's single load does. Encode = write_map_bytes of the
// loaded level (level type 1) into a fresh FileBytes buffer. Summary = the
// summary `info` prints of the loaded level.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"
#include "tool/level_summary.h"

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

Iv_Leveleditor& editor() {
  static std::unique_ptr<Iv_Leveleditor> e = [] {
    al_init();
    al_init_image_addon();
    reset_general_settings();
    auto made = std::make_unique<Iv_Leveleditor>(General::startLayers);
    levelEditor = made.get();
    const std::string tiles = env("IVREL_BENCH_TILES");
    loadTileSheets(tiles.empty() ? "." : tiles.c_str());
    return made;
  }();
  return *e;
}

void BM_Load(benchmark::State& state) {
  const std::string path = env("IVREL_BENCH_MAP");
  Iv_Leveleditor& e = editor();
  for (auto _ : state) {
    state.PauseTiming();
    e.reset_level(General::areaSize, General::areaSize);
    e.tiles = TileGrid(1, 1, 1);  // drops the capacity
    malloc_trim(0);
    state.ResumeTiming();
    if (!e.load(path)) state.SkipWithError("load failed");
  }
}

void BM_Encode(benchmark::State& state) {
  Iv_Leveleditor& e = editor();
  if (!e.load(env("IVREL_BENCH_MAP"))) state.SkipWithError("load failed");
  for (auto _ : state) {
    FileBytes bytes;
    std::string error;
    if (!write_map_bytes(e.tiles, e.groups, LEVEL_TYPE_DEFAULT, General::startLayers,
                         current_tile_numbering(), bytes, error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(bytes.data());
  }
}

void BM_Summary(benchmark::State& state) {
  Iv_Leveleditor& e = editor();
  if (!e.load(env("IVREL_BENCH_MAP"))) state.SkipWithError("load failed");
  for (auto _ : state) {
    std::ostringstream out;
    write_level_summary(e, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}

}  // namespace

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
  if (env("IVREL_BENCH_MAP").empty()) {
    std::fprintf(stderr, "tool_load_bench: set IVREL_BENCH_MAP to a map file\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
