// An editor with a tile sheet loaded and a tile selector attached, driven
// through its own mouse and key handlers the way the level pane drives it.
//
// The sheet is an 8 x 8 grid of 16-pixel tiles (numbers 0..63) made in
// memory; tile 63 is fully transparent in the `blank` table. Pointer
// positions are given as cells and turned into content pixels at the current
// tile size and scale. Modifiers are set in the toolkit's key state.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/keycodes.h>

#include <initializer_list>

#include "editor/sheets/tilesheets.h"
#include "editor/view/tileselector.h"
#include "quib/keystate.h"
#include "tests/support/editor_fixture.h"

class EditingFixture : public EditorFixture {
 public:
  static constexpr int kSheetTiles = 8;        // tiles per sheet row and column
  static constexpr int kTransparentTile = 63;  // fully transparent in `blank`

 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    quib::clearKeyState();
    load_sheets(1);
    editor->tileSelector = &selector;
    select_tile(0);
  }
  void TearDown() override {
    quib::clearKeyState();
    unload_sheets();
    EditorFixture::TearDown();
  }

  // `count` sheets of the fixture's geometry; `blank` marks tile 63 of each.
  void load_sheets(int count) {
    unload_sheets();
    const int px = kSheetTiles * General::tileSize;
    for (int i = 0; i < count; ++i) tileSheets.push_back(al_create_bitmap(px, px));
    blank.assign(kSheetTiles, std::vector<std::vector<bool>>(kSheetTiles,
                                                             std::vector<bool>(count, false)));
    for (int i = 0; i < count; ++i)
      blank[kTransparentTile / kSheetTiles][kTransparentTile % kSheetTiles][i] = true;
  }
  static void unload_sheets() {
    for (ALLEGRO_BITMAP* b : tileSheets) al_destroy_bitmap(b);
    tileSheets.clear();
    blank.clear();
  }

  // The palette selection becomes tile n (1 x 1) and the pencil's tile n of
  // sheet 0, as the shell sets them after every event.
  void select_tile(int n, int sheet = 0) { select_block(n % kSheetTiles, n / kSheetTiles, 1, 1, sheet); }
  void select_block(int x, int y, int w, int h, int sheet = 0) {
    selector.selectionX = x;
    selector.selectionY = y;
    selector.selectionW = w;
    selector.selectionH = h;
    const TileBlock b = selector.selected_block();
    editor->current_tile = b.x + kSheetTiles * b.y;
    editor->current_sheet = sheet;
  }

  // Content pixel inside a cell (a few pixels in, so rounding is visible).
  static int px(int cell) { return cell * General::tileSize * General::scale + 5; }

  void move(int col, int row) { editor->mouseMove(px(col), px(row), 0, 0); }
  void press(int col, int row, int button = 1) {
    move(col, row);
    editor->mouseDown(px(col), px(row), 0, 0, button);
  }
  void release(int button = 1) { editor->mouseUp(-1, -1, 0, 0, button); }
  void click(int col, int row, int button = 1) {
    press(col, row, button);
    release(button);
  }
  // Press at the first cell, move through the others, release.
  void stroke(std::initializer_list<std::pair<int, int>> cells, int button = 1) {
    bool first = true;
    for (auto [c, r] : cells) {
      if (first)
        press(c, r, button);
      else
        move(c, r);
      first = false;
    }
    release(button);
  }
  void with_tool(int tool) { editor->tool = tool; }

  // Modifier keys held until released (or the test ends).
  static void hold(int keycode) { quib::setKeyDown(keycode, true); }
  static void let_go(int keycode) { quib::setKeyDown(keycode, false); }
  // A key pressed with the given modifiers held, which are let go afterwards.
  void key(int keycode, std::initializer_list<int> modifiers = {}) {
    for (int m : modifiers) hold(m);
    editor->keyDown(keycode);
    for (int m : modifiers) let_go(m);
  }

  // The tile placed by the fixture for number n of sheet `sheet`, as the
  // tools write it (sheet column and row from the 8-tile rows).
  static _Tile placed(int n, int sheet = 0) {
    _Tile t;
    t.number = static_cast<int16_t>(n);
    t.sheet = static_cast<int16_t>(sheet);
    t.x = static_cast<uint8_t>(n % kSheetTiles);
    t.y = static_cast<uint8_t>(n / kSheetTiles);
    return t;
  }
  // Writes tile n into the level directly (setting up a scene).
  void put(int col, int row, int layer, int n, int sheet = 0) {
    _Tile& t = editor->tiles.edit(row, col, layer);
    const _Tile p = placed(n, sheet);
    t.number = p.number;
    t.sheet = p.sheet;
    t.x = p.x;
    t.y = p.y;
  }
  int number_at(int col, int row, int layer) const { return editor->tiles.at(row, col, layer).number; }
  bool selected(int col, int row) const { return editor->tiles.at(row, col, 0).selected(); }

  Iv_Tileselector selector;
};
