// A fresh editor set up the way the shell leaves it after a new level:
// settings at their initial values, a recording host, draw_solids all true,
// the layer combo box and the level pane in step.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "tests/support/test_host.h"

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_general_settings();
    test_host::reset();
    one_solids_layer = false;
    draw_solids.clear();
    editor = std::make_unique<Iv_Leveleditor>(General::startLayers);
    levelEditor = editor.get();
    refresh_like_shell();
  }
  void TearDown() override { levelEditor = nullptr; }

  // What the shell does after every new level and every open.
  void refresh_like_shell() {
    draw_solids.assign(editor->layers, true);
    editor->update_layer_combo();
    editor->resizeScrollpane();
  }

  // A new blank level of the given size with `layers` layers, as the shell's
  // New command makes it.
  void new_level(int width, int height, int layers) {
    General::startLayers = layers;
    editor->reset_level(width, height);
    refresh_like_shell();
  }

  // Marks a cell selected, counts it and settles the menu items, as the
  // selection code does.
  void select_cell(int row, int col) {
    _Tile& t = editor->tiles.edit(row, col, 0);
    if (t.flags & TILE_FLAG_SELECTED) return;
    t.flags |= TILE_FLAG_SELECTED;
    ++editor->selected_count;
    ++editor->row_selected[row];
    ++editor->column_selected[col];
    editor->sync_selection_menu();
  }

  // A tile record naming a sheet position; distinct for distinct arguments.
 public:
  static _Tile tile(int number, int sheet = 0, bool solid = false) {
    _Tile t;
    t.number = static_cast<int16_t>(number);
    t.sheet = static_cast<int16_t>(sheet);
    t.solid = solid;
    t.x = static_cast<uint8_t>(number % 16);
    t.y = static_cast<uint8_t>(number / 16);
    return t;
  }

 protected:
  // One undoable edit as a tool makes it: snapshot, change, mark changed.
  void paint(int row, int col, int layer, int number) {
    editor->push_undo(true);
    editor->tiles.edit(row, col, layer) = tile(number);
    editor->changed = true;
  }

  // The ten components of the current state (an undo snapshot of it), plus
  // the derived layer count: what undo followed by redo must give back exactly.
  struct State {
    Snapshot snapshot;
    int layers;
    bool operator==(const State& o) const { return snapshot == o.snapshot && layers == o.layers; }
  };
  State state() const {
    State s;
    editor->capture(s.snapshot);
    s.layers = editor->layers;
    return s;
  }

  std::unique_ptr<Iv_Leveleditor> editor;
};
