// The 4-connected region walk shared by the flood fill and the magic wand.
//
// An explicit stack of cell indices (row * width + column), no recursion.
// The caller's `claim(x, y)` decides whether a neighbour joins the walk and,
// when it does, marks it so that it is never claimed again; so every cell is
// on the stack at most once and the stack never holds more entries than the
// level has cells (4 bytes each). `visit(x, y)` then acts on each taken cell.
//
// Order: the start cell is pushed unclaimed; each taken cell first offers its
// neighbours left, right, below, above (those inside the level) to `claim`,
// pushing the claimed ones in that order, then is visited. The last pushed
// cell is taken next.
#pragma once

#include <cstdint>
#include <vector>

class RegionStack {
 public:
  std::vector<uint32_t> cells;  // cell indices, row * width + column
  size_t peak = 0;  // most entries held at once during the last walk
};

template <class Claim, class Visit>
void region_walk(int width, int height, int x0, int y0, RegionStack& stack, Claim&& claim,
                 Visit&& visit) {
  std::vector<uint32_t>& cells = stack.cells;
  cells.clear();
  stack.peak = 0;
  if (x0 < 0 || y0 < 0 || x0 >= width || y0 >= height) return;
  // Cell indices are 32-bit: a level of more cells (32 GiB of records and
  // more) is not walked.
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > UINT32_MAX) return;
  const uint32_t w = static_cast<uint32_t>(width);
  cells.push_back(static_cast<uint32_t>(y0) * w + static_cast<uint32_t>(x0));
  while (!cells.empty()) {
    if (cells.size() > stack.peak) stack.peak = cells.size();
    const uint32_t index = cells.back();
    cells.pop_back();
    const int x = static_cast<int>(index % w), y = static_cast<int>(index / w);
    if (x > 0 && claim(x - 1, y)) cells.push_back(index - 1);
    if (x + 1 < width && claim(x + 1, y)) cells.push_back(index + 1);
    if (y + 1 < height && claim(x, y + 1)) cells.push_back(index + w);
    if (y > 0 && claim(x, y - 1)) cells.push_back(index - w);
    visit(x, y);
  }
}
