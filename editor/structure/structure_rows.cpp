// Inserting and deleting rows and columns.
//
// Each accepted edit is one undoable step: it takes a snapshot, changes the
// cells, keeps the per-row/per-column selection counters, the groups and the
// level pane in step, and marks the level changed. Refusals change nothing.
#include <cstdio>

#include "editor/structure/group_adjust.h"
#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/menu_ids.h"
#include "editor/structure/structure_refusal.h"

void show_structure_refusal(const char* text) {
  show_message_box("Error", "Invalid input!", text, nullptr, MSGBOX_ERROR);
}

namespace {
// Where an insertion at `at` lands among `count` items: -1 (or an index
// outside 0..count) appends.
int insertion_point(int at, int count) { return (at < 0 || at > count) ? count : at; }

void refuse_limit(const char* format, int limit) {
  char text[96];
  std::snprintf(text, sizeof text, format, limit);
  show_structure_refusal(text);
}
}  // namespace

void Iv_Leveleditor::insertRow(int at) {
  if (height() >= MAX_LEVEL_ROWS) {
    refuse_limit("Maps cannot be more than %d rows high!", MAX_LEVEL_ROWS);
    return;
  }
  push_undo(true);
  const int row = insertion_point(at, height());
  tiles.insert_row(row);
  row_selected.insert(row_selected.begin() + row, 0);
  resizeScrollpane();
  adjust_groups_for_insert(groups, GroupAxis::Rows, row);
  // The new cells are unselected, so not every cell is selected any more.
  enable_menu_item(EDIT_SELECT_ALL_ID);
  changed = true;
}

void Iv_Leveleditor::insertColumn(int at) {
  if (width() >= MAX_LEVEL_COLUMNS) {
    refuse_limit("Maps cannot be more than %d columns wide!", MAX_LEVEL_COLUMNS);
    return;
  }
  push_undo(true);
  const int col = insertion_point(at, width());
  tiles.insert_column(col);
  column_selected.insert(column_selected.begin() + col, 0);
  resizeScrollpane();
  adjust_groups_for_insert(groups, GroupAxis::Columns, col);
  enable_menu_item(EDIT_SELECT_ALL_ID);
  changed = true;
}

void Iv_Leveleditor::unselect_cell_for_removal(int row, int col) {
  _Tile& first = tiles.edit(row, col, 0);
  if (!first.selected()) return;
  first.flags &= ~TILE_FLAG_SELECTED;
  --selected_count;
  --column_selected[col];
  --row_selected[row];
}

void Iv_Leveleditor::deleteRow(int at) {
  if (at < 0 || at >= height()) return;
  if (height() == 1) {
    show_structure_refusal("Cannot delete the only row!");
    return;
  }
  // The row's selection goes before the snapshot: undo brings the row back
  // unselected.
  for (int col = 0; col < width(); ++col) unselect_cell_for_removal(at, col);
  // Select All is judged on the cells that remain: with every one of them
  // selected there is nothing left to select.
  update_selection_menu_items(width() * (height() - 1));
  push_undo(true);
  tiles.erase_row(at);
  row_selected.erase(row_selected.begin() + at);
  resizeScrollpane();
  adjust_groups_for_delete(groups, GroupAxis::Rows, at);
  changed = true;
}

void Iv_Leveleditor::deleteColumn(int at) {
  if (at < 0 || at >= width()) return;
  if (width() == 1) {
    show_structure_refusal("Cannot delete the only column!");
    return;
  }
  // Snapshot first: undo brings the column back with its selection.
  push_undo(true);
  for (int row = 0; row < height(); ++row) unselect_cell_for_removal(row, at);
  tiles.erase_column(at);
  column_selected.erase(column_selected.begin() + at);
  resizeScrollpane();
  update_selection_menu_items(width() * height());
  adjust_groups_for_delete(groups, GroupAxis::Columns, at);
  changed = true;
}
