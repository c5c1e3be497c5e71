// Iv_Leveleditor: the level being edited and every operation on it.
//
// One instance per run (`levelEditor`, editor/level_state.h), created by the
// shell. Members are public: the shell reads and writes several directly.
// Cells are indexed [row][column][layer] (TileGrid); x is a column, y a row.
//
// Where the operations live (editor/ is split by concern into sub-folders):
//   editor/model/model.cpp                 construction, reset_level, size, destruction
//   editor/model/menu_sync.cpp             menu items and layer combo box kept in step
//   editor/model/{records,tile,tile_grid}  the cell records and their storage
//   editor/structure/structure_rows.cpp    insertRow/Column, deleteRow/Column
//   editor/structure/structure_layers.cpp  insertLayer, deleteLayer
//   editor/structure/structure_scroll.cpp  resizeScrollpane
//   editor/structure/group_adjust.cpp      group shifts for row/column edits
//   editor/undo/undo.cpp                   snapshots: push_undo, push_redo, doUndo, doRedo
//   editor/mapfile/*.cpp                   load, load_error, save, get_level_type
//   editor/sheets/*.cpp                    tile sheets, the blank table, renumbering
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "editor/general.h"
#include "editor/model/records.h"
#include "editor/undo/snapshot.h"
#include "editor/model/tile_grid.h"
#include "editor/tools/tool_id.h"
#include "editor/view/canvas.h"

struct ALLEGRO_PATH;
class Iv_Tileselector;

// Shape limits of an edited level (a loaded one may exceed them; inserting is
// then refused until it is smaller).
constexpr int MAX_LEVEL_ROWS = 256;
constexpr int MAX_LEVEL_COLUMNS = 256;
constexpr int MAX_LEVEL_LAYERS = 16;

// The level view's canvas (drawn by `drawCallback`, levelDrawCallback in the
// program) and the owner of the level.
class Iv_Leveleditor : public Iv_Canvas {
 public:
  // `layers`: layer count of the first blank level (the shell passes
  // General::startLayers); `selector`: the palette, not owned, may be null.
  // Ends with reset_level(areaSize, areaSize). Needs no display.
  Iv_Leveleditor(DrawCallback callback, int layers, Iv_Tileselector* selector);
  // Drawn by levelDrawCallback, without a palette (tests, ivrel-tool).
  explicit Iv_Leveleditor(int layers);
  ~Iv_Leveleditor();
  Iv_Leveleditor(const Iv_Leveleditor&) = delete;
  Iv_Leveleditor& operator=(const Iv_Leveleditor&) = delete;

  // ---- Model (editor/model.cpp) --------------------------------------------
  // Blank level of General::startLayers layers, width x height cells; clears
  // undo/redo, file names, marquee/clipboard/floating flags, selection,
  // changed and level_type. Keeps groups, clipboard contents, tool and macro.
  void reset_level(int width, int height);
  // Makes `tiles` a blank width x height rectangle of `layers` layers; clears
  // the selection counters and both undo sides. Does not update the pane.
  void size(int width, int height);
  int width() const { return tiles.width(); }    // columns
  int height() const { return tiles.height(); }  // rows

  // ---- Map files (editor/mapfile*.cpp) -------------------------------------
  bool load(std::string filename);
  void load_error(std::string message, std::string detail);
  bool save(std::string filename, LEVEL_TYPE type);
  // Batch save: writes the level to `filename` in the layout of `type`
  // (LEVEL_TYPE_UNKNOWN = the one its name stands for) and keeps it as the
  // level's file name, asking nothing and showing nothing. On failure the
  // level is left as it was and last_save_error() says why.
  bool store(const std::string& filename, LEVEL_TYPE type);
  // save(filename, type) and store(): `interactive` asks before a level type
  // change and reports a successful save.
  bool write_level_file(const std::string& filename, LEVEL_TYPE type, bool interactive);
  bool save(bool saveAs);
  LEVEL_TYPE get_level_type(std::string filename);

  // ---- Structure edits (editor/structure_*.cpp) ----------------------------
  // `at` = -1 appends after the last row/column/layer. Refusals show an
  // "Error" / "Invalid input!" box and change nothing.
  void insertRow(int at);
  void insertColumn(int at);
  void insertLayer(int at);
  // An index outside the level does nothing; the only row/column/layer is kept.
  void deleteRow(int at);
  void deleteColumn(int at);
  void deleteLayer(int at);
  // Level pane content size = width x height cells of tileSize * scale pixels.
  void resizeScrollpane();
  // Clears the selection bit of a cell about to be removed, with its counters.
  void unselect_cell_for_removal(int row, int col);

  // ---- Undo and redo (editor/undo.cpp) -------------------------------------
  // Snapshot onto the undo side; clearRedo (every new edit) empties redo first.
  void push_undo(bool clearRedo);
  void push_redo();
  void doUndo();
  void doRedo();
  void empty_undoes();
  void empty_redoes();
  // After a successful save every state kept on either side differs from the
  // file, so restoring one of them must mark the level changed.
  void mark_snapshots_unsaved();
  // Copies the ten components of the current state into `into` (reusing its
  // storage) / moves them back from `from`, refreshing the widgets and menus.
  void capture(Snapshot& into) const;
  void restore(Snapshot&& from);

  // ---- Menus and widgets kept in step (editor/menu_sync.cpp) ---------------
  // Copy/Cut/Delete (both variants) and Select None follow selected_count > 0;
  // Select All is enabled unless selected_count == cell_count.
  void update_selection_menu_items(int cell_count);
  // Insert Layer Before/After enabled below MAX_LEVEL_LAYERS, Delete Layer above 1.
  void update_layer_menu_items();
  // Layer combo box: `layers` items, `current_layer` selected.
  void update_layer_combo();

  // ---- Members, in declaration order ---------------------------------------
  int layers = 0;                 // records per cell
  bool dragging = false;          // a tool acted during the current press
  int current_layer = 0;          // 0..layers-1, mirrored by the layer combo box
  int current_tile = -1;          // tile the pencil places; -1 = none
  int current_sheet = -1;         // sheet of current_tile; -1 = none
  TileGrid tiles;                 // the level
  TileGrid saved_selection;       // copy of tiles when a selection gesture began
  ALLEGRO_PATH* save_dir = nullptr;  // owned; start folder of open/save dialogs
  std::string filename;           // full path; "" = never saved or loaded
  std::string short_filename;     // last component of filename
  std::string old_filename;       // filename before the last save attempt
  std::string old_short_filename;
  int cursor_x = -1, cursor_y = -1;  // cell under the mouse; -1 before the first move
  int tool = TOOL_PENCIL;         // a ToolId (editor/tools/tool_id.h); never TOOL_FILL_VISIBLE
  bool recording = false;         // a macro is being recorded
  int macro_origin_x = 0, macro_origin_y = 0;
  std::vector<_TilePlusPlus> macro;
  int clone_origin_x = -1, clone_origin_y = 0;  // clone_origin_x -1 = no clone stroke
  int clone_source_x = 0, clone_source_y = 0;
  Iv_Tileselector* tileSelector = nullptr;  // not owned
  int mover_from_layer = 0, mover_to_layer = 0;
  std::vector<std::pair<int, int>> moved_cells;  // (column, row) already moved
  std::vector<bool> layer_visible;  // one per layer; true = drawn
  int marquee_x1 = 0, marquee_y1 = 0;  // top-left cell, inclusive
  int marquee_x2 = 0, marquee_y2 = 0;  // bottom-right cell, inclusive
  bool marquee_active = false;
  bool clipboard_full = false;
  TileGrid clipboard;             // copied cells; the floating content while floating
  bool clipboard_all_layers = false;
  bool floating = false;
  int float_x = 0, float_y = 0;   // cell of the floating content's top-left corner
  bool moving_float = false;
  int float_drag_x = 0, float_drag_y = 0;
  int marquee_anchor_x = 0, marquee_anchor_y = 0;
  int marquee_drag_x = 0, marquee_drag_y = 0;
  float selection_scroll_x = 0, selection_scroll_y = 0;  // pane scroll at the last new selection
  // Undo and redo sides, oldest first; each at most UNDO_DEPTH snapshots.
  std::deque<Snapshot> undo_stack;
  std::deque<Snapshot> redo_stack;
  std::vector<int> column_selected;  // selected cells per column
  std::vector<int> row_selected;     // selected cells per row
  int selected_count = 0;            // selected cells in the level
  int last_solid_x = 0, last_solid_y = 0;
  bool changed = false;              // the level differs from its file
  std::vector<Group> groups;         // in creation order
  uint32_t group_flags = 0;          // checked Group menu items; bit i = group i+1
  int block_pencil_x = 0, block_pencil_y = 0;
  LEVEL_TYPE level_type = LEVEL_TYPE_UNKNOWN;
  bool right_button = false;         // the current press is a right-button press
};
