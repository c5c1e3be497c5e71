// Enable/disable requests for a few menu items: the cost of one request, and
// how many native menu changes a burst of 10,000 requests ends in.
//
//   build/bin/menu_changes_bench
// BM_Burst reports per_request (seconds per request, target < 1 us),
// burst_seconds (all 10,000 requests, target < 0.1 s) and native_changes
// (target: one per item, here 4).
#include <benchmark/benchmark.h>

#include <chrono>

#include "shell/menu_pending.h"

namespace {

constexpr int kRequests = 10000;
constexpr int kItems[] = {12, 13, 17, 71};  // Undo, Redo, Copy, Delete Layer
constexpr int kItemCount = sizeof kItems / sizeof kItems[0];

double seconds_now() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

void BM_Burst(benchmark::State& state) {
  int native_changes = 0;
  double burst_seconds = 0;
  for (auto _ : state) {
    PendingMenuChanges pending;
    const double start = seconds_now();
    for (int i = 0; i < kRequests; i++) pending.request(kItems[i % kItemCount], (i / kItemCount) % 2, start);
    burst_seconds = seconds_now() - start;
    native_changes = 0;
    // The main loop applies them once they are due.
    pending.apply_due([start] { return start + 1.0; }, [&](int, bool) { native_changes++; });
    benchmark::DoNotOptimize(pending);
  }
  state.counters["native_changes"] = native_changes;
  state.counters["burst_seconds"] = burst_seconds;
  state.counters["per_request"] = benchmark::Counter(
      double(state.iterations()) * kRequests, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Burst)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
