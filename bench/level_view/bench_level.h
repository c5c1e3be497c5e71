// A level filled for the benchmarks: every cell of every layer holds a tile
// of the sample sheets (layer 0 opaque ground, the others a mix), some solid.
#pragma once

#include <random>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"

inline void fill_bench_level(Iv_Leveleditor& e, int columns, int rows, int layers) {
  General::startLayers = layers;
  e.reset_level(columns, rows);
  draw_solids.assign(layers, true);
  e.update_layer_combo();
  std::mt19937 rng(7);
  const int per_row = tiles_per_row();
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < columns; c++)
      for (int l = 0; l < layers; l++) {
        _Tile& t = e.tiles.edit(r, c, l);
        t.x = (uint8_t)(rng() % 16);
        t.y = (uint8_t)(l == 0 ? rng() % 2 : rng() % 6);
        t.sheet = (int16_t)(rng() % 2);
        t.number = (int16_t)(t.y * per_row + t.x);
        t.solid = l == 0 && rng() % 7 == 0;
      }
}
