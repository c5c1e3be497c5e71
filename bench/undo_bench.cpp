// Cost of an undo snapshot against the floor of copying the raw cell data.
//
//   BM_PushUndo             push_undo(true) with the undo side already full:
//                           every push drops the oldest snapshot (steady state
//                           of a long editing session).
//   BM_PushUndoFilling      pushes onto an undo side that is not yet full: every
//                           snapshot needs fresh memory (the first 32 edits).
//   BM_MemcpyRaw            one memcpy of width x height x layers x sizeof(_Tile)
//                           bytes into one reused, already touched buffer.
//   BM_MemcpyRawRotating    the same into 32 buffers in turn (the undo side's
//                           working set).
// Arguments: width, height, layers. Counters: snapshot_bytes = bytes held by one
// snapshot, raw_bytes = the cell data alone, bytes_ratio = their quotient.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"

namespace {

size_t raw_bytes(int w, int h, int layers) {
  return static_cast<size_t>(w) * h * layers * sizeof(_Tile);
}

// A level of the given shape filled with varied tiles, solid marks and groups.
std::unique_ptr<Iv_Leveleditor> make_level(int w, int h, int layers) {
  General::startLayers = layers;
  auto editor = std::make_unique<Iv_Leveleditor>(layers);
  editor->reset_level(w, h);
  draw_solids.assign(layers, true);
  std::mt19937 rng(42);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      for (int l = 0; l < layers; ++l) {
        if (rng() % 4 == 0) continue;  // a quarter of the records stay blank
        _Tile& t = editor->tiles.edit(r, c, l);
        t.number = static_cast<int16_t>(rng() % 1024);
        t.sheet = static_cast<int16_t>(rng() % 4);
        t.x = static_cast<uint8_t>(t.number % 32);
        t.y = static_cast<uint8_t>(t.number / 32);
        t.solid = rng() % 8 == 0;
      }
  for (int g = 0; g < 8; ++g) editor->groups.push_back({1u << g, g, g, 4, 4});
  return editor;
}

void set_counters(benchmark::State& state, size_t snapshot, size_t raw) {
  state.counters["snapshot_bytes"] = static_cast<double>(snapshot);
  state.counters["raw_bytes"] = static_cast<double>(raw);
  state.counters["bytes_ratio"] = static_cast<double>(snapshot) / static_cast<double>(raw);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(raw));
}

void BM_PushUndo(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1), layers = state.range(2);
  auto editor = make_level(w, h, layers);
  for (int i = 0; i < UNDO_DEPTH; ++i) editor->push_undo(true);  // fill the side
  for (auto _ : state) {
    editor->push_undo(true);
    benchmark::DoNotOptimize(editor->undo_stack.back().tiles.records().data());
    benchmark::ClobberMemory();
  }
  set_counters(state, editor->undo_stack.back().bytes(), raw_bytes(w, h, layers));
}

void BM_PushUndoFilling(benchmark::State& state) {
  const int w = state.range(0), h = state.range(1), layers = state.range(2);
  auto editor = make_level(w, h, layers);
  for (auto _ : state) {
    if (editor->undo_stack.size() == static_cast<size_t>(UNDO_DEPTH)) {
      state.PauseTiming();
      editor->empty_undoes();
      state.ResumeTiming();
    }
    editor->push_undo(true);
    benchmark::DoNotOptimize(editor->undo_stack.back().tiles.records().data());
    benchmark::ClobberMemory();
  }
  set_counters(state, editor->undo_stack.back().bytes(), raw_bytes(w, h, layers));
}

void BM_MemcpyRaw(benchmark::State& state) {
  const size_t n = raw_bytes(state.range(0), state.range(1), state.range(2));
  std::vector<char> src(n, 1), dst(n, 0);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), n);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  set_counters(state, n, n);
}

void BM_MemcpyRawRotating(benchmark::State& state) {
  const size_t n = raw_bytes(state.range(0), state.range(1), state.range(2));
  std::vector<char> src(n, 1);
  std::vector<std::vector<char>> dst(UNDO_DEPTH, std::vector<char>(n, 0));
  size_t next = 0;
  for (auto _ : state) {
    std::memcpy(dst[next].data(), src.data(), n);
    benchmark::DoNotOptimize(dst[next].data());
    benchmark::ClobberMemory();
    next = (next + 1) % dst.size();
  }
  set_counters(state, n, n);
}

void shapes(benchmark::internal::Benchmark* b) {
  b->Args({256, 256, 16})->Args({1024, 1024, 4})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PushUndo)->Apply(shapes);
BENCHMARK(BM_PushUndoFilling)->Apply(shapes);
BENCHMARK(BM_MemcpyRaw)->Apply(shapes);
BENCHMARK(BM_MemcpyRawRotating)->Apply(shapes);

}  // namespace

BENCHMARK_MAIN();
