// The blank-table scan that follows every tile sheet load: the worst case
// (every tile transparent, so every pixel is read) against the usual case
// (opaque tiles, one pixel each), for sheets of 256 to 2048 pixels square.
#include <allegro5/allegro.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "editor/sheets/blank_table.h"

namespace {

// `count` memory sheets of edge x edge pixels cleared to `colour`.
std::vector<ALLEGRO_BITMAP*> make_sheets(int count, int edge, ALLEGRO_COLOR colour) {
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  std::vector<ALLEGRO_BITMAP*> sheets;
  for (int i = 0; i < count; i++) {
    ALLEGRO_BITMAP* sheet = al_create_bitmap(edge, edge);
    al_set_target_bitmap(sheet);
    al_clear_to_color(colour);
    sheets.push_back(sheet);
  }
  return sheets;
}

void scan(benchmark::State& state, ALLEGRO_COLOR colour) {
  const int edge = static_cast<int>(state.range(0));
  std::vector<ALLEGRO_BITMAP*> sheets = make_sheets(4, edge, colour);
  for (auto _ : state) benchmark::DoNotOptimize(build_blank_table(sheets, 16));
  state.SetItemsProcessed(state.iterations() * 4 * (edge / 16) * (edge / 16));  // tiles
  for (ALLEGRO_BITMAP* sheet : sheets) al_destroy_bitmap(sheet);
}

void BM_BlankTableTransparentSheets(benchmark::State& state) {
  scan(state, al_map_rgba(0, 0, 0, 0));
}
void BM_BlankTableOpaqueSheets(benchmark::State& state) {
  scan(state, al_map_rgba(40, 120, 40, 255));
}

BENCHMARK(BM_BlankTableTransparentSheets)->Arg(256)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankTableOpaqueSheets)->Arg(256)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!al_init()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
