// ivrel-tool render's work on a 256 x 256 x 4 level (a 4096 x 4096 picture),
// no display, beside encoding a picture of the same size alone (the floor).
//
//   BM_EncodePngAlone   encode_png of a 4096 x 4096 picture of the level
//   BM_RenderLevel      level_picture_png: the picture and its PNG, as the tool
//                       and the editor's screenshot make them
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/level_view/bench_level.h"
#include "editor/view/level_picture.h"
#include "editor/general.h"
#include "editor/view/png_encoder.h"

namespace {

std::unique_ptr<Iv_Leveleditor> editor;

bool set_up() {
  if (editor) return true;
  if (!al_init() || !al_init_image_addon() || !al_init_primitives_addon()) return false;
  reset_general_settings();
  editor = std::make_unique<Iv_Leveleditor>(4);
  levelEditor = editor.get();
  loadTileSheets(IVREL_SAMPLES);
  fill_bench_level(*editor, 256, 256, 4);
  return tile_sheets_loaded();
}

void BM_EncodePngAlone(benchmark::State& state) {
  if (!set_up()) return state.SkipWithError("no sheets");
  std::string error;
  ALLEGRO_BITMAP* picture = make_level_picture(error);  // the same pixels the tool encodes
  ALLEGRO_LOCKED_REGION* region = al_lock_bitmap(picture, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
  RgbaRows rows;
  rows.pixels = static_cast<const uint8_t*>(region->data);
  rows.pitch = region->pitch;
  rows.width = al_get_bitmap_width(picture);
  rows.height = al_get_bitmap_height(picture);
  rows.premultiplied = true;
  rows.tile_height = General::tileSize;
  std::vector<uint8_t> png;
  for (auto _ : state) benchmark::DoNotOptimize(encode_png(rows, png));
  state.counters["png_bytes"] = (double)png.size();
  al_unlock_bitmap(picture);
  al_destroy_bitmap(picture);
}

void BM_RenderLevel(benchmark::State& state) {
  if (!set_up()) return state.SkipWithError("no sheets");
  std::vector<uint8_t> png;
  for (auto _ : state) {
    std::string error;
    benchmark::DoNotOptimize(level_picture_png(png, error));
  }
}

BENCHMARK(BM_EncodePngAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RenderLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
