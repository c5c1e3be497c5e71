// What Save, Open and the layer commands do so that no work is lost without a
// question: a file that failed to load is not replaced unasked, floating
// content goes into the file, a level type with a fixed layer count keeps
// every layer, and a FIFO never holds the window.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <allegro5/keycodes.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/mapfile/mapfile.h"
#include "editor/menu_ids.h"
#include "tests/unit/editor/mapfile_test_support.h"

namespace {

using mapfile_test::MapfileTest;

const test_host::MessageBox kSavedBox{"Saved", "", "The map has been saved.", MSGBOX_PLAIN};
const test_host::MessageBox kSaveErrorBox{"Save Error", "Invalid input!",
                                          "File could not be saved at this location!",
                                          MSGBOX_PLAIN};

test_host::MessageBox replace_question(const std::string& name) {
  return {"Warning", name + " could not be loaded!", "Really replace it with this map?",
          MSGBOX_YES_NO};
}

class WorkSafetyTest : public MapfileTest {
 protected:
  const std::vector<test_host::MessageBox>& boxes() const { return test_host::state().boxes; }

  // What the shell does for "-load FILE": load, then keep FILE as the name
  // whatever the result.
  void load_from_command_line(const std::string& file) {
    load_file(file);
    editor->filename = file;
    editor->short_filename = std::filesystem::path(file).filename().string();
    test_host::reset();
  }
};

// A type-2 file read without the option that names its type fails to load;
// Save then must ask before writing an empty level over it.
TEST_F(WorkSafetyTest, AFileThatFailedToLoadIsReplacedOnlyAfterYes) {
  const std::string original(8005, '\x07');
  for (int answer : {2, 0, 1}) {
    SCOPED_TRACE(answer);
    std::ofstream(path("level.map"), std::ios::binary) << original;
    load_from_command_line(path("level.map"));
    ASSERT_EQ(editor->unloadable_file, path("level.map"));
    test_host::state().box_answers = {answer};

    const bool saved = editor->save(false);

    if (answer == 1) {
      EXPECT_TRUE(saved);
      EXPECT_EQ(boxes(), (std::vector<test_host::MessageBox>{replace_question("level.map"),
                                                              kSavedBox}));
      EXPECT_NE(sheet_test::read_bytes(path("level.map")), original);
      EXPECT_TRUE(editor->unloadable_file.empty()) << "asked once, not at every save";
    } else {
      EXPECT_FALSE(saved);
      EXPECT_EQ(boxes(), std::vector<test_host::MessageBox>{replace_question("level.map")})
          << "No writes nothing and reports no error";
      EXPECT_EQ(sheet_test::read_bytes(path("level.map")), original);
    }
  }
}

TEST_F(WorkSafetyTest, AMissingFileOrASuccessfulLoadIsSavedWithoutTheQuestion) {
  load_from_command_line(path("new.zqm"));  // not there: Save creates it, as before
  EXPECT_TRUE(editor->unloadable_file.empty());
  EXPECT_TRUE(editor->save(false));
  EXPECT_EQ(boxes(), std::vector<test_host::MessageBox>{kSavedBox});

  std::ofstream(path("bad.zqm"), std::ios::binary) << "garbage";
  load_from_command_line(path("bad.zqm"));
  ASSERT_EQ(editor->unloadable_file, path("bad.zqm"));
  ASSERT_TRUE(load_file(path("new.zqm")));
  EXPECT_TRUE(editor->unloadable_file.empty()) << "a good load forgets the bad file";
}

TEST_F(WorkSafetyTest, AFifoIsRefusedWithoutWaitingForAWriterAndNeverWrittenTo) {
  ASSERT_EQ(mkfifo(path("pipe.zqm").c_str(), 0600), 0);
  EXPECT_FALSE(load_file(path("pipe.zqm")));  // would block in open() if it waited
  ASSERT_NE(last_box(), nullptr);
  EXPECT_EQ(*last_box(), (test_host::MessageBox{"Load Error", "Error opening file!",
                                                path("pipe.zqm") + " is not a regular file.",
                                                MSGBOX_PLAIN}));

  load_from_command_line(path("pipe.zqm"));
  test_host::state().box_answers = {1};  // Yes, replace it
  EXPECT_FALSE(editor->save(false)) << "writing would wait for a reader";
  EXPECT_EQ(boxes().back(), kSaveErrorBox);
  struct stat st;
  ASSERT_EQ(stat(path("pipe.zqm").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(WorkSafetyTest, SaveWritesTheFloatingContentAsOneUndoStep) {
  load_sheet();
  editor->tiles.edit(0, 0, 0) = sheet_tile(3);
  editor->filename = path("level.zqm");
  select_cell(0, 0);
  editor->marquee_active = true;
  editor->marquee_x1 = editor->marquee_x2 = 0;
  editor->marquee_y1 = editor->marquee_y2 = 0;
  editor->copy_cut(ALLEGRO_KEY_C, false);
  editor->paste();
  editor->float_x = 5;  // dragged to (5, 2)
  editor->float_y = 2;
  ASSERT_TRUE(editor->floating);
  EXPECT_TRUE(editor->has_unsaved_work()) << "Exit, New and Open must ask";
  EXPECT_FALSE(editor->changed);
  const size_t undo_steps = editor->undo_stack.size();

  ASSERT_TRUE(editor->save(false));

  EXPECT_FALSE(editor->floating);
  EXPECT_FALSE(editor->has_unsaved_work());
  EXPECT_EQ(editor->undo_stack.size(), undo_steps + 1);
  ASSERT_TRUE(load_file(path("level.zqm")));
  EXPECT_EQ(editor->tiles.at(2, 5, 0).number, 3) << "the copy is in the file";
  EXPECT_EQ(editor->tiles.at(0, 0, 0).number, 3);
}

// Type 3 stores a fixed number of layers: the layer commands are refused
// like their keys, and a level that has more layers anyway is not saved.
TEST_F(WorkSafetyTest, AFixedLayerCountIsKeptByTheCommandsAndBySave) {
  command_line_level_type = LEVEL_TYPE_AREA;
  load_sheet();
  for (int l = 0; l < 4; ++l) editor->tiles.edit(0, 0, l) = sheet_tile(l + 1);
  ASSERT_TRUE(editor->store(path("level.area"), LEVEL_TYPE_AREA));
  ASSERT_TRUE(load_file(path("level.area")));
  editor->update_layer_menu_items();
  ASSERT_FALSE(General::can_add_and_delete_layers);
  for (int id : {LAYER_BEFORE_ID, LAYER_AFTER_ID, LAYER_DELETE_ID})
    EXPECT_FALSE(test_host::menu_enabled(id, true)) << "menu item " << id;

  editor->insertLayer(0);
  editor->deleteLayer(0);
  EXPECT_EQ(editor->layers, 4);
  EXPECT_FALSE(editor->changed);
  EXPECT_TRUE(editor->undo_stack.empty());

  // A fifth layer that got there all the same (a level made before the type
  // applied): Save refuses and the file stays as it was.
  const std::string before = sheet_test::read_bytes(path("level.area"));
  editor->filename = path("level.area");
  editor->tiles.insert_layer(0);
  editor->layers = editor->tiles.layers();
  editor->layer_visible.assign(editor->layers, true);
  editor->changed = true;
  test_host::reset();
  EXPECT_FALSE(editor->save(false));
  EXPECT_EQ(boxes(), std::vector<test_host::MessageBox>{kSaveErrorBox});
  EXPECT_EQ(sheet_test::read_bytes(path("level.area")), before);
  EXPECT_TRUE(editor->changed);
  EXPECT_EQ(editor->layers, 5);
  std::string why;
  EXPECT_FALSE(map_layout_stores_every_layer(editor->tiles, LEVEL_TYPE_AREA, 4, why));
  EXPECT_EQ(why, "This level type stores 4 layers; the level has 5.");
}

}  // namespace
