// Iv_Leveleditor: the level being edited and every operation on it.
//
// One instance per run (`levelEditor`, editor/level_state.h), created by the
// shell. Members are public: the shell reads and writes several directly.
// Cells are indexed [row][column][layer] (TileGrid); x is a column, y a row.
//
// Where the operations live (editor/ is split by concern into sub-folders):
//   editor/model/model.cpp                 construction, reset_level, size, destruction
//   editor/model/menu_sync.cpp             menu items and the host's layer list kept in step
//   editor/model/{records,tile,tile_grid}  the cell records and their storage
//   editor/structure/structure_rows.cpp    insertRow/Column, deleteRow/Column
//   editor/structure/structure_layers.cpp  insertLayer, deleteLayer
//   editor/structure/structure_scroll.cpp  resizeScrollpane
//   editor/structure/group_adjust.cpp      group shifts for row/column edits
//   editor/undo/undo.cpp                   snapshots: push_undo, push_redo, doUndo, doRedo
//   editor/mapfile/*.cpp                   load, load_error, save, get_level_type
//   editor/sheets/*.cpp                    tile sheets, the blank table, renumbering
//   editor/tools/use_tool.cpp              use_tool (the tool switch), placeTile, do_big_pencil
//   editor/tools/{pencil,solids,layer_mover,clone,macro,fill}.cpp   each tool's own logic
//   editor/tools/region_walk.h             the explicit-stack walk of fill and magic wand
//   editor/tools/sheet_geometry.*          tile validity and transparency (perRow, blank)
//   editor/selection/selection.cpp         sel/unsel and counters, rectangle, none/all/invert
//   editor/selection/marquee.cpp           selection tool press, Marquee drag
//   editor/selection/wand.cpp              Magic Wand walk
//   editor/selection/clipboard.cpp         copy/cut, paste, anchoring, floating, delete
//   editor/selection/groups.cpp            G and Alt+G
//   editor/input/mouse.cpp                 mouseDown, mouseMove, mouseUp
//   editor/input/keys.cpp                  keyDown (the key table, in its order), set_tool
#pragma once

#include <climits>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "editor/general.h"
#include "editor/model/records.h"
#include "editor/selection/cell_rect.h"
#include "editor/selection/saved_selection.h"
#include "editor/selection/shared_tile_grid.h"
#include "editor/undo/snapshot.h"
#include "editor/model/tile_grid.h"
#include "editor/tools/tool_id.h"
#include "editor/view/canvas.h"
#include "editor/view/tileselector.h"

struct ALLEGRO_PATH;

// What a selection gesture does to the cells it reaches.
enum class SelectMode { None, New, Add, Subtract };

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
  // the selection counters (and settles the selection menu items) and both
  // undo sides. Does not update the pane.
  void size(int width, int height);
  int width() const { return tiles.width(); }    // columns
  int height() const { return tiles.height(); }  // rows

  // ---- Map files (editor/mapfile*.cpp) -------------------------------------
  bool load(std::string filename);
  // load without its choice of type and without the recent files: reads
  // `filename` in the layout of `type`, whose settings the caller has applied
  // (apply_level_type). Failures are reported as load reports them.
  bool read_level_file(const std::string& filename, LEVEL_TYPE type);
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
  // Save (saveAs false: to `filename` when set) and Save As: asks for a name
  // when needed, asks before replacing `unloadable_file`, puts floating content
  // down first (one undo step), shows "Save Error" on failure.
  bool save(bool saveAs);
  LEVEL_TYPE get_level_type(std::string filename);
  // Whether closing or replacing the level would lose work: changes not yet
  // saved, or pasted content still floating (not in the level until put down).
  bool has_unsaved_work() const { return changed || floating; }

  // ---- Structure edits (editor/structure_*.cpp) ----------------------------
  // `at` = -1 appends after the last row/column/layer. Refusals show an
  // "Error" / "Invalid input!" box and change nothing; a level type with a
  // fixed layer count refuses the layer edits silently, as their keys do.
  void insertRow(int at);
  void insertColumn(int at);
  void insertLayer(int at);
  // An index outside the level does nothing; the only row/column/layer is kept.
  void deleteRow(int at);
  void deleteColumn(int at);
  void deleteLayer(int at);
  // A layer picked from the layer list or by its key: `layer`, clamped to the
  // level's layers, becomes current; the layer mover's record of moved cells
  // is forgotten when the current layer changes. Tells the host nothing.
  void choose_layer(int layer);
  // Tells the host the level's picture size (level_resized): width x height
  // cells of tileSize * scale pixels.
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
  // Tells the host the layer count and the current layer (layers_changed).
  void update_layer_combo();

  // ---- Painting tools (editor/tools/) ---------------------------------------
  // Applies `tool_id` to cell (x, y) on `layer`; number/sheet: the pencil's
  // and clone's tile; the block: the fill's pattern. Outside the level, or on
  // a layer the level lacks, nothing happens. Pushes no undo snapshot.
  void use_tool(int tool_id, int x, int y, int layer, int number, int sheet, int block_x,
                int block_y, int block_w, int block_h);
  // The current tool at a cell (Fill with `right`: the visible variant), or
  // the macro replayed with its origin there; records a step while recording.
  void placeTile(int x, int y, bool right);
  // Stamps the selected block with its top-left tile at (x, y); sets dragging.
  void do_big_pencil(int x, int y);
  // Flood fill from (x, y) writing on `layer` (Ctrl: every matching cell;
  // Alt: empty tiles); `visible` compares each cell's topmost visible tile.
  void fill(int x, int y, int layer, bool visible, TileBlock block);
  void pencil_at(int x, int y, int layer, int number, int sheet);
  void clear_at(int x, int y, int layer);  // Shift: every layer
  void toggle_solid_at(int x, int y, int layer);
  void move_layer_tile_at(int x, int y);
  void start_clone_stroke();
  // Selects the sheet tile under the pointer's offset from the clone origin.
  void clone_follow_pointer();
  void toggle_macro_recording();
  void record_macro_step(int x, int y, int tool_id, int number, int sheet, const TileBlock& block);
  void replay_macro(int x, int y);
  // The tile selector's normalised block; 1 x 1 at (0, 0) without a selector.
  TileBlock selected_block() const;
  // Sets `tool`; leaving the Layer Mover forgets its moved cells.
  void set_tool(int id);

  // ---- Selection, clipboard, groups (editor/selection/) ----------------------
  // One cell in or out of the selection, counters and menu items in step.
  // Cells outside the level are ignored.
  void sel(int x, int y);
  void unsel(int x, int y);
  // The rectangle becomes the bounding box of the selected cells other than
  // `cell` (column, row), or the empty marker.
  void unmark(std::pair<int, int> cell);
  void selectNone();
  void selectAll();
  void invertSelection();
  // key ALLEGRO_KEY_X cuts, any other copies; allLayers: every layer.
  void copy_cut(int key, bool allLayers);
  void paste();
  void delete_marquee(bool allLayers, bool pushUndo);
  void marquee_float_to_selection();
  // Select None: anchors floating content and drops the selection.
  void anchor_marquee(bool onlyIfFloating);
  // G (remove = Alt+G) on the marquee rectangle.
  void group_marquee(bool remove);
  // Press of the Marquee or Magic Wand at a cell; drag of the Marquee.
  void selection_press(int x, int y);
  void marquee_drag(int x, int y);
  void wand_walk(int x, int y, SelectMode mode);
  // Helpers of the above.
  bool set_selected_bit(int x, int y);    // true when the bit changed; no menu requests
  bool clear_selected_bit(int x, int y);  // likewise
  void clear_selection_bits();            // every bit, counters 0, menu settled
  void sync_selection_menu();             // selection items and Select All from the counts
  void set_selection_items(bool enabled);
  bool marquee_is_empty_marker() const;
  void set_empty_marker();
  void extend_marquee(int x, int y);
  void marquee_to_selection_bounds();     // bounding box from the counters
  CellRect clamped_marquee() const;       // the rectangle within the level; empty for the marker
  void remember_selection_scroll();
  void start_new_selection(int x, int y);
  bool floating_content_at(int x, int y) const;  // a clipboard cell with records covers (x, y)
  void anchor_floating();                 // writes the floating content into the level
  void erase_selected(bool allLayers);    // empties the selected cells, clears the bits

  // ---- Mouse and keys (editor/input/) ----------------------------------------
  // rx, ry: content pixels of the level pane, -1 when elsewhere; ax, ay:
  // display pixels (unused); button 1 left, 2 right, 3 middle.
  void mouseDown(int rx, int ry, int ax, int ay, int button) override;
  void mouseMove(int rx, int ry, int ax, int ay) override;
  void mouseUp(int rx, int ry, int ax, int ay, int button) override;
  void keyDown(int keycode) override;  // an Allegro key code
  void pick_tile(int col, int row);  // right press of the Pencil

  // ---- Members, in declaration order ---------------------------------------
  int layers = 0;                 // records per cell
  bool dragging = false;          // a tool acted during the current press
  int current_layer = 0;          // 0..layers-1, told to the host by layers_changed
  int current_tile = -1;          // tile the pencil places; -1 = none
  int current_sheet = -1;         // sheet of current_tile; -1 = none
  TileGrid tiles;                 // the level
  SavedSelection saved_selection; // selection bits when a Marquee gesture began
  ALLEGRO_PATH* save_dir = nullptr;  // owned; start folder of open/save dialogs
  std::string filename;           // full path; "" = never saved or loaded
  std::string short_filename;     // last component of filename
  // A file that exists but failed to load ("" = none): Save asks before
  // replacing it. Set by a failed load, cleared by a load, a save to it and
  // reset_level.
  std::string unloadable_file;
  // Whether load reads pipes and devices as their bytes arrive (ivrel-tool).
  // The window refuses them: reading one can block the program for good.
  bool streams_allowed = false;
  std::string old_filename;       // filename before the last save attempt
  std::string old_short_filename;
  int cursor_x = -1, cursor_y = -1;  // cell under the mouse; -1 before the first move
  int tool = TOOL_PENCIL;         // a ToolId (editor/tools/tool_id.h); never TOOL_FILL_VISIBLE
  bool recording = false;         // a macro is being recorded
  int macro_origin_x = -1, macro_origin_y = -1;  // first recorded cell; -1 = none yet
  std::vector<_TilePlusPlus> macro;
  int clone_origin_x = -1, clone_origin_y = 0;  // clone_origin_x -1 = no clone stroke
  int clone_source_x = 0, clone_source_y = 0;
  Iv_Tileselector* tileSelector = nullptr;  // not owned
  int mover_from_layer = 0, mover_to_layer = -1;  // -1 = no target chosen
  std::vector<std::pair<int, int>> moved_cells;  // (column, row) already moved
  std::vector<bool> layer_visible;  // one per layer; true = drawn
  // Top-left and bottom-right cells, inclusive. The empty marker (no
  // selected cell): x1 = y1 = INT_MAX, x2 = y2 = INT_MIN.
  int marquee_x1 = INT_MAX, marquee_y1 = INT_MAX;
  int marquee_x2 = INT_MIN, marquee_y2 = INT_MIN;
  bool marquee_active = false;
  bool clipboard_full = false;
  SharedTileGrid clipboard;       // copied cells; the floating content while floating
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
  int last_solid_x = -1, last_solid_y = -1;  // last cell toggled in this stroke
  bool changed = false;              // the level differs from its file
  std::vector<Group> groups;         // in creation order
  uint32_t group_flags = 0;          // checked Group menu items; bit i = group i+1
  int block_pencil_x = 0, block_pencil_y = 0;
  LEVEL_TYPE level_type = LEVEL_TYPE_UNKNOWN;
  bool right_button = false;         // the current press is a right-button press
};
