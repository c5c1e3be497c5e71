// What a recovery copy costs the main loop, against the undo snapshot every
// edit already pays, in the same run.
//
//   BM_PushUndo        push_undo(true) with the undo side full (the steady
//                      state of a long session: one copy of the level into
//                      the storage of the snapshot dropped)
//   BM_RecoveryCapture the main loop's share of a copy: capture_level into
//                      the capture the worker handed back (its steady state)
//   BM_RecoveryEncode  the worker's share before the disk: anchoring nothing,
//                      encoding the level as a type-1 file (for information)
// Arguments: width, height, layers. The target: capture <= 1 x push_undo at
// 256 x 256 x 16; bench/recovery/run prints the ratio, and the time from an
// edit to the copy being on disk measured with the real program.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/level_view/bench_level.h"
#include "editor/recovery/recovery_capture.h"

namespace {

std::unique_ptr<Iv_Leveleditor> make_level(int w, int h, int layers) {
  auto editor = std::make_unique<Iv_Leveleditor>(layers);
  fill_bench_level(*editor, w, h, layers);
  for (int g = 0; g < 8; ++g) editor->groups.push_back({1u << g, g, g, 4, 4});
  editor->changed = true;
  return editor;
}

void BM_PushUndo(benchmark::State& state) {
  auto editor = make_level(state.range(0), state.range(1), state.range(2));
  for (int i = 0; i < UNDO_DEPTH; ++i) editor->push_undo(true);  // fill the side
  for (auto _ : state) {
    editor->push_undo(true);
    benchmark::DoNotOptimize(editor->undo_stack.back().tiles.records().data());
    benchmark::ClobberMemory();
  }
}

void BM_RecoveryCapture(benchmark::State& state) {
  auto editor = make_level(state.range(0), state.range(1), state.range(2));
  RecoveryCapture capture;
  capture_level(*editor, capture);  // the worker hands back a capture used before
  for (auto _ : state) {
    capture_level(*editor, capture);
    benchmark::DoNotOptimize(capture.tiles.records().data());
    benchmark::ClobberMemory();
  }
}

void BM_RecoveryEncode(benchmark::State& state) {
  auto editor = make_level(state.range(0), state.range(1), state.range(2));
  RecoveryCapture capture;
  FileBytes bytes;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    capture_level(*editor, capture);
    state.ResumeTiming();
    if (!encode_capture(capture, bytes, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

#define LEVEL_SIZES Args({64, 64, 4})->Args({256, 256, 16})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_PushUndo)->LEVEL_SIZES;
BENCHMARK(BM_RecoveryCapture)->LEVEL_SIZES;
BENCHMARK(BM_RecoveryEncode)->LEVEL_SIZES;

}  // namespace

BENCHMARK_MAIN();
