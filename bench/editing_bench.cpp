// Editing operations against one linear pass over the same cells.
//
//   BM_LinearPass/w/h/layers     one read-compare-write pass over the records
//                                of one layer (the floor every fill pays)
//   BM_FillContiguous/w/h        flood fill of a w x h level that is one region
//                                (tiles alternate so every fill covers it all)
//   BM_FillNonContiguous/w/h/l   Ctrl fill: every matching cell of layer 0
//   BM_WandContiguous/w/h        magic wand over a one-region level
//                                (alternately selecting and subtracting it)
//   BM_MarqueeDragStep/w/h       one drag step of a marquee spanning the level
//   BM_SelectAll/w/h/l           Select All (its undo snapshot included)
//   BM_UndoRedoAfterSelection    one undo and one redo after a marquee gesture;
//                                counters: bytes held by one snapshot against
//                                the level's cell bytes
//   BM_UndoRedoAfterCopy         the same after Select All and an all-layers
//                                copy (a clipboard as large as the level):
//                                snapshot_own_bytes leaves out the clipboard
//                                storage the snapshot shares with the editor
// Counters: cells = cells per operation; peak_rss_mib = the process's peak
// resident size after the benchmark (the 4096 x 4096 fill's memory bound).
#include <allegro5/allegro.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "quib/keystate.h"

namespace {

// One 8 x 8 tile sheet in memory, so that tiles can be painted.
void ensure_sheet() {
  if (!tileSheets.empty()) return;
  al_init();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  tileSheets.push_back(al_create_bitmap(8 * General::tileSize, 8 * General::tileSize));
}

std::unique_ptr<Iv_Leveleditor> make_level(int w, int h, int layers) {
  ensure_sheet();
  General::startLayers = layers;
  auto editor = std::make_unique<Iv_Leveleditor>(layers);
  editor->reset_level(w, h);
  draw_solids.assign(layers, true);
  editor->current_sheet = 0;
  return editor;
}

void set_common(benchmark::State& state, long cells) {
  state.counters["cells"] = static_cast<double>(cells);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * cells);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LinearPass(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1), layers = state.range(2);
  auto editor = make_level(w, h, layers);
  int16_t from = -1, to = 1;
  for (auto _ : state) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        _Tile& t = editor->tiles.edit(r, c, 0);
        if (t.number == from) t.number = to;
      }
    benchmark::ClobberMemory();
    std::swap(from, to);
  }
  set_common(state, static_cast<long>(w) * h);
}

// Fills the whole one-region level with tile 1, then 2, then 1 ...
void fill_benchmark(benchmark::State& state, int w, int h, int layers, bool all) {
  auto editor = make_level(w, h, layers);
  quib::setKeyDown(ALLEGRO_KEY_LCTRL, all);
  int n = 1;
  for (auto _ : state) {
    editor->current_tile = n;
    editor->use_tool(TOOL_FILL, w / 2, h / 2, 0, n, 0, n, 0, 1, 1);
    benchmark::ClobberMemory();
    n = 3 - n;
  }
  quib::setKeyDown(ALLEGRO_KEY_LCTRL, false);
  if (editor->tiles.at(h - 1, w - 1, 0).number != 3 - n) state.SkipWithError("fill missed cells");
  set_common(state, static_cast<long>(w) * h);
}

void BM_FillContiguous(benchmark::State& state) {
  fill_benchmark(state, state.range(0), state.range(1), 1, false);
}
void BM_FillNonContiguous(benchmark::State& state) {
  fill_benchmark(state, state.range(0), state.range(1), state.range(2), true);
}

void BM_WandContiguous(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1);
  auto editor = make_level(w, h, 1);
  editor->tool = TOOL_MAGIC_WAND;
  editor->marquee_active = true;
  bool add = true;
  for (auto _ : state) {
    editor->wand_walk(w / 2, h / 2, add ? SelectMode::Add : SelectMode::Subtract);
    add = !add;
  }
  set_common(state, static_cast<long>(w) * h);
}

void BM_MarqueeDragStep(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1);
  auto editor = make_level(w, h, 4);
  editor->tool = TOOL_MARQUEE;
  editor->selection_press(0, 0);
  bool far = true;
  for (auto _ : state) {
    if (far)
      editor->marquee_drag(w - 1, h - 1);
    else
      editor->marquee_drag(w - 2, h - 2);
    far = !far;
  }
  set_common(state, static_cast<long>(w) * h);
}

void BM_SelectAll(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1), layers = state.range(2);
  auto editor = make_level(w, h, layers);
  for (auto _ : state) editor->selectAll();
  set_common(state, static_cast<long>(w) * h);
}

void BM_UndoRedoAfterSelection(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1), layers = state.range(2);
  auto editor = make_level(w, h, layers);
  editor->tool = TOOL_MARQUEE;
  editor->selection_press(1, 1);
  editor->marquee_drag(w / 2, h / 2);
  for (auto _ : state) {
    editor->doUndo();
    editor->doRedo();
  }
  const double raw = static_cast<double>(editor->tiles.bytes());
  const double snapshot = static_cast<double>(editor->undo_stack.back().bytes());
  state.counters["snapshot_bytes"] = snapshot;
  state.counters["cell_bytes"] = raw;
  state.counters["bytes_ratio"] = snapshot / raw;
  set_common(state, static_cast<long>(w) * h);
}

void BM_UndoRedoAfterCopy(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1), layers = state.range(2);
  auto editor = make_level(w, h, layers);
  editor->selectAll();
  editor->copy_cut(ALLEGRO_KEY_C, true);
  editor->tool = TOOL_MARQUEE;
  editor->selection_press(1, 1);
  for (auto _ : state) {
    editor->doUndo();
    editor->doRedo();
  }
  const Snapshot& newest = editor->undo_stack.back();
  const double raw = static_cast<double>(editor->tiles.bytes());
  double own = static_cast<double>(newest.bytes());
  if (newest.marquee.clipboard.shares_storage_with(editor->clipboard))
    own -= static_cast<double>(editor->clipboard.bytes());
  state.counters["snapshot_own_bytes"] = own;
  state.counters["clipboard_bytes"] = static_cast<double>(editor->clipboard.bytes());
  state.counters["cell_bytes"] = raw;
  state.counters["own_bytes_ratio"] = own / raw;
  set_common(state, static_cast<long>(w) * h);
}

}  // namespace

BENCHMARK(BM_LinearPass)->Args({256, 256, 1})->Args({256, 256, 16})->Args({4096, 4096, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillContiguous)->Args({256, 256})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WandContiguous)->Args({256, 256})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillNonContiguous)->Args({256, 256, 16})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarqueeDragStep)->Args({256, 256})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectAll)->Args({256, 256, 4})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoAfterSelection)->Args({1024, 1024, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoAfterCopy)->Args({1024, 1024, 4})->Unit(benchmark::kMillisecond);
// Last: its peak resident size includes the 4096 x 4096 level and the walk.
BENCHMARK(BM_FillContiguous)->Args({4096, 4096})->Unit(benchmark::kMillisecond)->Iterations(4);

BENCHMARK_MAIN();
