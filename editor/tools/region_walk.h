// The 4-connected region walk shared by the flood fill and the magic wand.
//
// The caller first judges every cell once, in one pass over the level, into
// an open mask (OpenCells): nonzero when the cell joins the region (it
// matches and is not yet taken). Taking a cell never changes whether another
// cell matches, so the mask stays exact while the walk runs; the walk clears
// a cell's entry when it takes it.
//
// A span walk with an explicit stack of seed cells, no recursion: from each
// seed the walk takes the whole run of open cells in its row at once
// (`take_run(row, left, right)`), then pushes one seed per run of open cells
// in the rows above and below that run. Every cell is pushed at most twice
// (from the run above it and the run below it), so the stack never holds more
// than two entries per cell of the level (4 bytes each); with the mask's byte
// the walk's memory is bounded by 9 bytes per cell.
//
// The start cell is special: when it is not open, `start(x, y)` is called
// for it and the walk goes on from its open neighbours (the fill marks the
// start visited; the wand's start may already be selected).
//
// The cells taken are exactly those connected to the start cell through open
// cells; the order of taking is free, which is why the callers' results do
// not depend on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "editor/model/tile.h"

// A record's number and sheet as one value: two records hold the same tile
// exactly when their keys are equal.
inline uint32_t tile_key(const _Tile& t) {
  static_assert(offsetof(_Tile, number) == 0 && offsetof(_Tile, sheet) == 2, "record layout");
  uint32_t key;
  std::memcpy(&key, &t, sizeof key);
  return key;
}
inline uint32_t tile_key(int number, int sheet) {
  _Tile t;
  t.number = static_cast<int16_t>(number);
  t.sheet = static_cast<int16_t>(sheet);
  return tile_key(t);
}

// One byte per cell, row-major: nonzero = open. Left uninitialised: the
// caller's judging pass writes every entry.
class OpenCells {
 public:
  // Room for width x height cells; false when the level is too large to be
  // walked (cell indices are 32-bit: a level of more cells, 32 GiB of
  // records and more, is not walked).
  bool reset(int width, int height) {
    const uint64_t cells = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (width <= 0 || height <= 0 || cells > UINT32_MAX) return false;
    width_ = width;
    height_ = height;
    if (cells > capacity_) {
      bytes_.reset(new uint8_t[cells]);
      capacity_ = cells;
    }
    return true;
  }
  uint8_t* row(int y) { return bytes_.get() + static_cast<size_t>(y) * width_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  uint64_t capacity_ = 0;
  std::unique_ptr<uint8_t[]> bytes_;
};

// First index in [i, end) whose entry is open; `end` when there is none.
inline int next_open_cell(const uint8_t* row, int i, int end) {
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  for (; i + 8 <= end; i += 8) {  // eight entries at a time
    uint64_t word;
    std::memcpy(&word, row + i, 8);
    if (word) return i + __builtin_ctzll(word) / 8;
  }
#endif
  while (i < end && !row[i]) ++i;
  return i;
}

// First index in [i, end) whose entry is closed; `end` when there is none.
inline int next_closed_cell(const uint8_t* row, int i, int end) {
  if (i >= end) return end;
  const void* at = std::memchr(row + i, 0, static_cast<size_t>(end - i));
  return at ? static_cast<int>(static_cast<const uint8_t*>(at) - row) : end;
}

class RegionStack {
 public:
  std::vector<uint32_t> cells;  // seed cell indices, row * width + column
  size_t peak = 0;              // most seeds held at once during the last walk
};

template <class TakeRun, class Start>
void region_walk(OpenCells& open, int x0, int y0, RegionStack& stack, TakeRun&& take_run,
                 Start&& start) {
  std::vector<uint32_t>& seeds = stack.cells;
  seeds.clear();
  stack.peak = 0;
  const int width = open.width(), height = open.height();
  if (x0 < 0 || y0 < 0 || x0 >= width || y0 >= height) return;
  const uint32_t w = static_cast<uint32_t>(width);
  auto seed = [&](int x, int y) {
    seeds.push_back(static_cast<uint32_t>(y) * w + static_cast<uint32_t>(x));
  };

  if (open.row(y0)[x0]) {
    seed(x0, y0);
  } else {
    start(x0, y0);
    if (x0 > 0 && open.row(y0)[x0 - 1]) seed(x0 - 1, y0);
    if (x0 + 1 < width && open.row(y0)[x0 + 1]) seed(x0 + 1, y0);
    if (y0 + 1 < height && open.row(y0 + 1)[x0]) seed(x0, y0 + 1);
    if (y0 > 0 && open.row(y0 - 1)[x0]) seed(x0, y0 - 1);
  }

  while (!seeds.empty()) {
    if (seeds.size() > stack.peak) stack.peak = seeds.size();
    const uint32_t index = seeds.back();
    seeds.pop_back();
    const int x = static_cast<int>(index % w), y = static_cast<int>(index / w);
    uint8_t* row = open.row(y);
    if (!row[x]) continue;  // taken since it was pushed
    int left = x;
    while (left > 0 && row[left - 1]) --left;
    const int right = next_closed_cell(row, x + 1, width) - 1;
    std::memset(row + left, 0, static_cast<size_t>(right - left + 1));
    take_run(y, left, right);
    for (int ny = y - 1; ny <= y + 1; ny += 2) {
      if (ny < 0 || ny >= height) continue;
      const uint8_t* next = open.row(ny);
      for (int i = left; i <= right;) {
        i = next_open_cell(next, i, right + 1);
        if (i > right) break;
        seed(i, ny);
        i = next_closed_cell(next, i, right + 1);
      }
    }
  }
}
