/*
 * Records every host call the editor makes into one process-wide State and answers the editor's
 * questions from queues the test filled. state() hands out a function-local static, so the host
 * functions and the test read and write the same object until reset() replaces it with a fresh
 * State. Calls that only notify either bump a counter or overwrite the last size or selection.
 * Questions and choosers take the front of their queue through pop_or, and menu_enabled reports
 * the last enable or disable request for an id.
 */
#include "tests/support/test_host.h"

#include "editor/host.h"

namespace test_host {

State& state() {
  static State s;
  return s;
}

// Assigning a default State empties every queue and log and brings the pane sizes back to -1, the
// value meaning no size has been reported yet.
void reset() { state() = State(); }

// An id the editor never enabled or disabled gives `fallback`, so a test can tell "never touched"
// apart from "disabled".
bool menu_enabled(int id, bool fallback) {
  auto it = state().menu_enabled.find(id);
  return it == state().menu_enabled.end() ? fallback : it->second;
}

template <class T>
static T pop_or(std::deque<T>& q, T fallback) {
  // With nothing queued the answer is the fallback: 0 for a box reads as closed, "" for a chooser
  // as cancelled.
  if (q.empty()) return fallback;
  T v = q.front();
  q.pop_front();
  return v;
}

}  // namespace test_host

using test_host::state;

void enable_menu_item(int id) { state().menu_enabled[id] = true; }
void disable_menu_item(int id) { state().menu_enabled[id] = false; }

int show_message_box(const char* title, const char* heading, const char* text, const char*,
                     int flags) {
  // Null strings are kept as "" so recorded boxes compare with MessageBox values; the box is
  // logged before its answer is taken.
  state().boxes.push_back({title ? title : "", heading ? heading : "", text ? text : "", flags});
  return test_host::pop_or(state().box_answers, 0);
}

std::string choose_save_path(const char*, const std::string& start_dir, const char*) {
  // The start folder is logged even when the chooser is cancelled, so chooser_starts has one entry
  // per chooser shown.
  state().chooser_starts.push_back(start_dir);
  return test_host::pop_or(state().save_paths, std::string());
}

std::string choose_folder(const char*, const std::string& start) {
  state().chooser_starts.push_back(start);
  return test_host::pop_or(state().folders, std::string());
}

void layers_changed(int count, int current) {
  state().layer_items = count;
  state().layer_selected = current;
}
void sheet_combo_clear() { state().sheet_items.clear(); }
void sheet_combo_add_item(const std::string& caption) { state().sheet_items.push_back(caption); }
void sheet_combo_set_selected(int index) { state().sheet_selected = index; }
int layer_combo_num_items() { return state().layer_items; }
int layer_combo_selected() { return state().layer_selected; }
int sheet_combo_selected() { return state().sheet_selected; }
void level_resized(int width, int height) {
  state().level_pane_w = width;
  state().level_pane_h = height;
}
void level_pane_scroll_to_origin() { state().level_pane_scrolled_to_origin++; }
// The view is whatever the test put in State beforehand; untouched fields give a zero offset and a
// zero size.
LevelPaneView level_pane_view() {
  LevelPaneView view;
  view.offset_x = state().level_pane_offset_x;
  view.offset_y = state().level_pane_offset_y;
  view.width = state().level_pane_view_w;
  view.height = state().level_pane_view_h;
  return view;
}
void layer_combo_close() { state().layer_combo_closes++; }
void flush_events() { state().event_flushes++; }
void tile_pane_set_content_size(int w, int h) {
  state().tile_pane_w = w;
  state().tile_pane_h = h;
}
void tile_selector_reset_selection() { state().tile_selector_resets++; }
void add_to_recent(const std::string& path) { state().recent.push_back(path); }
void setTitle() { state().titles_set++; }
std::string tile_sheet_copy_dir() { return state().sheet_copy_dir; }
