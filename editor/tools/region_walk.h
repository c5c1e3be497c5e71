// The 4-connected region walk shared by the flood fill and the magic wand.
//
// A span walk with an explicit stack of seed cells, no recursion. `open(x, y)`
// says whether a cell still joins the region (it matches and has not been
// taken); `take(x, y)` takes it, after which it must no longer be open. From
// each seed the walk takes the whole run of open cells in its row, then
// pushes one seed per run of open cells in the rows above and below that
// run. Every cell is pushed at most twice (from the run above it and the run
// below it), so the stack never holds more than two entries per cell of the
// level (4 bytes each).
//
// The start cell is special: when it is not open, `start(x, y)` is called
// for it and the walk goes on from its open neighbours (the fill marks the
// start visited; the wand's start may already be selected).
//
// The cells taken are exactly those connected to the start cell through open
// cells; the order of taking is free, which is why the callers' results do
// not depend on it.
#pragma once

#include <cstdint>
#include <vector>

class RegionStack {
 public:
  std::vector<uint32_t> cells;  // seed cell indices, row * width + column
  size_t peak = 0;              // most seeds held at once during the last walk
};

template <class Open, class Take, class Start>
void region_walk(int width, int height, int x0, int y0, RegionStack& stack, Open&& open,
                 Take&& take, Start&& start) {
  std::vector<uint32_t>& seeds = stack.cells;
  seeds.clear();
  stack.peak = 0;
  if (x0 < 0 || y0 < 0 || x0 >= width || y0 >= height) return;
  // Cell indices are 32-bit: a level of more cells (32 GiB of records and
  // more) is not walked.
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > UINT32_MAX) return;
  const uint32_t w = static_cast<uint32_t>(width);
  auto seed = [&](int x, int y) {
    seeds.push_back(static_cast<uint32_t>(y) * w + static_cast<uint32_t>(x));
  };

  if (open(x0, y0)) {
    seed(x0, y0);
  } else {
    start(x0, y0);
    if (x0 > 0 && open(x0 - 1, y0)) seed(x0 - 1, y0);
    if (x0 + 1 < width && open(x0 + 1, y0)) seed(x0 + 1, y0);
    if (y0 + 1 < height && open(x0, y0 + 1)) seed(x0, y0 + 1);
    if (y0 > 0 && open(x0, y0 - 1)) seed(x0, y0 - 1);
  }

  while (!seeds.empty()) {
    if (seeds.size() > stack.peak) stack.peak = seeds.size();
    const uint32_t index = seeds.back();
    seeds.pop_back();
    const int x = static_cast<int>(index % w), y = static_cast<int>(index / w);
    if (!open(x, y)) continue;  // taken since it was pushed
    int left = x, right = x;
    while (left > 0 && open(left - 1, y)) --left;
    while (right + 1 < width && open(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) take(i, y);
    for (int ny = y - 1; ny <= y + 1; ny += 2) {
      if (ny < 0 || ny >= height) continue;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        const bool o = open(i, ny);
        if (o && !in_run) seed(i, ny);
        in_run = o;
      }
    }
  }
}
