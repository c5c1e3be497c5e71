// Recording implementation of editor/host.h for the unit tests.
//
// Every call is logged in `test_host::state()`; questions, file choosers and
// folder choosers take their answers from queues the test fills beforehand
// (an empty queue answers 0 / "" — a closed box, a cancelled chooser).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace test_host {

struct MessageBox {
  std::string title, heading, text;
  int flags = 0;
  bool operator==(const MessageBox& o) const {
    return title == o.title && heading == o.heading && text == o.text && flags == o.flags;
  }
};

struct State {
  std::map<int, bool> menu_enabled;      // last request per menu id: true = enable
  std::vector<MessageBox> boxes;         // every box shown, in order
  std::deque<int> box_answers;           // answers for the next boxes (1 = Yes/OK, 2 = No)
  std::deque<std::string> save_paths;    // answers for choose_save_path
  std::deque<std::string> folders;       // answers for choose_folder
  std::vector<std::string> chooser_starts;  // start folder of every chooser shown
  int layer_items = 0, layer_selected = 0;
  std::vector<std::string> sheet_items;
  int sheet_selected = 0;
  int level_pane_w = -1, level_pane_h = -1;
  int tile_pane_w = -1, tile_pane_h = -1;
  int level_pane_scrolled_to_origin = 0;  // count of calls
  float level_pane_offset_x = 0, level_pane_offset_y = 0;  // answers of level_pane_view
  int level_pane_view_w = 0, level_pane_view_h = 0;
  int layer_combo_closes = 0;             // count of calls
  int event_flushes = 0;                  // count of calls
  int tile_selector_resets = 0;           // count of calls
  std::vector<std::string> recent;        // add_to_recent calls, in order
  int titles_set = 0;                     // count of setTitle calls
  std::string sheet_copy_dir;             // answer of tile_sheet_copy_dir ("" = no copy)
};

State& state();
// Forgets everything recorded and every queued answer.
void reset();
// True when the last request for `id` was an enable; `fallback` when there was none.
bool menu_enabled(int id, bool fallback = false);

}  // namespace test_host
