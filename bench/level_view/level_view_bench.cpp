// Frames of the level view on a 1920 x 1080 display (run under Xvfb: `run`).
//
//   BM_ViewSizedBlit         one blit of a view-sized bitmap and a flip: the floor
//   BM_FullFrame             the level view, scale 1, 16-pixel tiles, 4 full layers
//   BM_FullFrameDirect       the same with every cell drawn directly (no cell cache)
//   BM_FullFrameLargeLevel   the same of a 1024 x 1024 x 4 level scrolled to its middle
//   BM_FrameWithAnts         the 256 x 256 level wholly selected, outline animated,
//   BM_FrameWithoutAnts      and the same frame without the outline
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/level_view/bench_level.h"
#include "editor/view/cell_cache.h"
#include "editor/view/level_draw.h"
#include "editor/view/view_state.h"

namespace {

constexpr int VIEW_W = 1920, VIEW_H = 1080;
ALLEGRO_DISPLAY* display = nullptr;
std::unique_ptr<Iv_Leveleditor> editor;

bool set_up() {
  if (display) return true;
  if (!al_init() || !al_init_image_addon() || !al_init_primitives_addon()) return false;
  al_set_new_display_flags(ALLEGRO_OPENGL);
  display = al_create_display(VIEW_W, VIEW_H);
  if (!display) return false;
  reset_general_settings();
  General::scale = 1;
  editor = std::make_unique<Iv_Leveleditor>(4);
  levelEditor = editor.get();
  loadTileSheets(IVREL_SAMPLES);
  return tile_sheets_loaded();
}

void frame(benchmark::State& state, int ox, int oy) {
  al_set_clipping_rectangle(0, 0, VIEW_W, VIEW_H);
  levelDrawCallback(ox, oy, 0, 0, VIEW_W, VIEW_H, -1);  // the cell cache's first fill
  al_flip_display();
  for (auto _ : state) {
    levelDrawCallback(ox, oy, 0, 0, VIEW_W, VIEW_H, -1);
    al_flip_display();
  }
}

void BM_ViewSizedBlit(benchmark::State& state) {
  if (!set_up()) return state.SkipWithError("no display");
  ALLEGRO_BITMAP* view = al_create_bitmap(VIEW_W, VIEW_H);
  al_set_target_bitmap(view);
  al_clear_to_color(al_map_rgb(10, 200, 30));
  al_set_target_backbuffer(display);
  for (auto _ : state) {
    al_draw_bitmap(view, 0, 0, 0);
    al_flip_display();
  }
  al_destroy_bitmap(view);
}

void BM_FullFrame(benchmark::State& state) {
  if (!set_up()) return state.SkipWithError("no display");
  fill_bench_level(*editor, VIEW_W / 16, VIEW_H / 16 + 1, 4);
  frame(state, 0, 0);
}

// Every cell drawn directly, without the cell cache (the first frame's cost).
void BM_FullFrameDirect(benchmark::State& state) {
  if (!set_up()) return state.SkipWithError("no display");
  fill_bench_level(*editor, VIEW_W / 16, VIEW_H / 16 + 1, 4);
  level_cell_cache_enabled = false;
  frame(state, 0, 0);
  level_cell_cache_enabled = true;
}

void BM_FullFrameLargeLevel(benchmark::State& state) {
  if (!set_up()) return state.SkipWithError("no display");
  fill_bench_level(*editor, 1024, 1024, 4);
  frame(state, 512 * 16 - VIEW_W / 2, 512 * 16 - VIEW_H / 2);
}

void ants(benchmark::State& state, bool shown) {
  if (!set_up()) return state.SkipWithError("no display");
  fill_bench_level(*editor, 256, 256, 4);
  for (int r = 0; r < 256; r++)
    for (int c = 0; c < 256; c++) editor->tiles.edit(r, c, 0).flags |= TILE_FLAG_SELECTED;
  editor->marquee_active = shown;
  frame(state, 0, 0);
  editor->marquee_active = false;
}

void BM_FrameWithAnts(benchmark::State& state) { ants(state, true); }
void BM_FrameWithoutAnts(benchmark::State& state) { ants(state, false); }

BENCHMARK(BM_ViewSizedBlit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullFrameDirect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullFrameLargeLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWithAnts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWithoutAnts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
