/*
 * Fills a fresh bit vector row-major from the layer-0 selected flags, then swaps it in, so copies
 * taken earlier keep their old bits.
 */
#include "editor/selection/saved_selection.h"

void SavedSelection::capture(const TileGrid& tiles) {
  auto bits = std::make_shared<std::vector<bool>>(static_cast<size_t>(tiles.width()) *
                                                  tiles.height());
  size_t i = 0;
  for (int r = 0; r < tiles.height(); ++r)
    for (int c = 0; c < tiles.width(); ++c) (*bits)[i++] = tiles.at(r, c, 0).selected();
  width_ = tiles.width();
  height_ = tiles.height();
  bits_ = std::move(bits);
}
