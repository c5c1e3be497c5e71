// A recovery copy holds what a Save of the level would write, floating
// content included, and reads back; the capture is the worker's own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "editor/mapfile/mapfile.h"
#include "editor/recovery/recovery_capture.h"
#include "editor/recovery/recovery_copy_check.h"
#include "tests/support/editing_fixture.h"
#include "tests/support/test_host.h"
#include "tests/unit/editor/sheet_test_support.h"

namespace {

// Reads the whole file in binary mode, so the comparison with encoded bytes sees every byte
// untranslated.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Turns encoded bytes into a string, byte for byte, so they compare directly with a file read by
// read_file.
std::string as_string(const FileBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class RecoveryCaptureTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    my_tile_size = General::tileSize;  // no level type changes the sheets' geometry
    General::scale = 1;
  }

  // A level of every kind of record: tiles on several layers and sheets,
  // solid marks, a group, and a block floating away from where it was copied.
  void paint_scene() {
    // put takes column, row, layer and tile number, as the loop in the type 3 test shows by
    // placing row * 16 + col.
    new_level(8, 6, 3);
    put(0, 0, 0, 5);
    put(1, 0, 1, 12, 1);
    put(2, 3, 2, 40);
    put(3, 3, 0, 9);
    // tiles.edit takes row, column and layer.
    editor->tiles.edit(2, 2, 0).solid = true;
    // Which layer gets this solid mark depends on one_solids_layer: layer 0 when it is set, layer
    // 2 otherwise.
    editor->tiles.edit(4, 5, one_solids_layer ? 0 : 2).solid = true;
    editor->groups.push_back({0x5u, 1, 1, 3, 2});
    editor->changed = true;
    // A marquee stroke over the two cells of row 3, then Ctrl+C and Ctrl+V, leaves a copy of those
    // tiles floating; float_x and float_y then move it to column 5, row 4.
    with_tool(TOOL_MARQUEE);
    stroke({{2, 3}, {3, 3}});
    key(ALLEGRO_KEY_C, {ALLEGRO_KEY_LCTRL});
    key(ALLEGRO_KEY_V, {ALLEGRO_KEY_LCTRL});
    ASSERT_TRUE(editor->floating);
    editor->float_x = 5;
    editor->float_y = 4;
  }

  sheet_test::TempDir dir;
};

// For each of the four types the capture is taken while the block still floats, the level is saved
// and then edited again, and the capture must still encode to exactly the saved bytes.
TEST_F(RecoveryCaptureTest, CopyIsWhatASaveWritesInEveryLevelTypeAfterTheMainLoopMovedOn) {
  for (LEVEL_TYPE type : {LEVEL_TYPE_DEFAULT, LEVEL_TYPE_MAP, LEVEL_TYPE_AREA,
                          LEVEL_TYPE_NAMED_AREA}) {
    SCOPED_TRACE(type);
    // Both settings are made so that the capture reports this type as its level_type.
    command_line_level_type = type;
    apply_level_type(type);
    paint_scene();

    RecoveryCapture capture;
    capture_level(*editor, capture);
    EXPECT_EQ(capture.info.level_type, type);
    EXPECT_EQ(capture.info.original, "");
    EXPECT_EQ(capture.info.tile_size, General::tileSize);
    EXPECT_EQ(capture.info.tiles_folder, tile_load_path);

    // What Save writes: the floating content anchored, then the file.
    const std::string path = dir.file("level." + std::to_string(type));
    // Save anchors the floating block into the grid first, so the capture taken before this must
    // already hold the floating content to match the file.
    editor->anchor_marquee(false);
    ASSERT_TRUE(editor->store(path, LEVEL_TYPE_UNKNOWN)) << last_save_error();

    // The main loop goes on editing meanwhile, clipboard included.
    editor->clipboard.edit(0, 0, 0).number = 33;
    put(0, 0, 0, 60);

    FileBytes bytes;
    std::string error;
    ASSERT_TRUE(encode_capture(capture, bytes, error)) << error;
    // The layout is the level's own type because this scene fits every type, unlike the next test.
    EXPECT_EQ(capture.info.layout, type);
    EXPECT_EQ(as_string(bytes), read_file(path));
  }
}

// Tile numbers 0 to 255 make 256 different tiles, one more than type 3 holds, so encoding falls
// back to the type 1 layout while level_type still says type 3.
TEST_F(RecoveryCaptureTest, ALevelItsOwnTypeCannotHoldIsKeptInAnotherLayoutThatReadsBack) {
  // Type 3 stores at most 255 different tiles.
  command_line_level_type = LEVEL_TYPE_AREA;
  apply_level_type(LEVEL_TYPE_AREA);
  new_level(16, 16, 2);
  load_sheets(1);
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 16; ++col) put(col, row, 0, row * 16 + col);
  editor->changed = true;

  RecoveryCapture capture;
  capture_level(*editor, capture);
  FileBytes bytes;
  std::string error;
  ASSERT_TRUE(encode_capture(capture, bytes, error));
  EXPECT_EQ(capture.info.level_type, LEVEL_TYPE_AREA);
  EXPECT_EQ(capture.info.layout, LEVEL_TYPE_DEFAULT);

  std::string message;
  // The copy is checked in the layout it was written in, then written to a file and read back in
  // that layout, and it must give the painted grid.
  ASSERT_TRUE(check_recovery_copy(as_string(bytes), capture.info.layout, General::startLayers,
                                  current_tile_numbering(), message))
      << message;
  const TileGrid painted = editor->tiles;
  const std::string path = dir.file("copy.zqm");
  std::ofstream(path, std::ios::binary) << as_string(bytes);
  apply_level_type(capture.info.layout);
  ASSERT_TRUE(editor->read_level_file(path, capture.info.layout));
  EXPECT_TRUE(editor->tiles == painted);
  // Reading a recovery copy must not add it to the recent files list.
  EXPECT_TRUE(test_host::state().recent.empty()) << "a recovery copy is no recent file";
}

TEST_F(RecoveryCaptureTest, ACopyThatDoesNotReadBackGivesTheLoadersMessage) {
  command_line_level_type = LEVEL_TYPE_DEFAULT;
  apply_level_type(LEVEL_TYPE_DEFAULT);
  new_level(6, 5, 2);
  put(1, 1, 0, 3);
  RecoveryCapture capture;
  capture_level(*editor, capture);
  FileBytes bytes;
  std::string error;
  ASSERT_TRUE(encode_capture(capture, bytes, error));
  std::string whole = as_string(bytes), message;
  ASSERT_TRUE(check_recovery_copy(whole, LEVEL_TYPE_DEFAULT, General::startLayers,
                                  current_tile_numbering(), message));

  // Cuts at 1 byte, at half and 3 bytes short of the end; each torn copy must fail the check and
  // give the same heading as the one box an Open shows.
  for (size_t cut : {size_t(1), whole.size() / 2, whole.size() - 3}) {
    const std::string torn = whole.substr(0, cut);
    ASSERT_FALSE(check_recovery_copy(torn, LEVEL_TYPE_DEFAULT, General::startLayers,
                                     current_tile_numbering(), message));
    // The same message as an Open of that file shows.
    const std::string path = dir.file("torn.zqm");
    std::ofstream(path, std::ios::binary) << torn;
    // Cleared each round so that the count of 1 covers only this load's box.
    test_host::state().boxes.clear();
    EXPECT_FALSE(editor->load(path));
    ASSERT_EQ(test_host::state().boxes.size(), 1u);
    EXPECT_EQ(test_host::state().boxes[0].heading, message) << "cut at " << cut;
  }
}

// The flag holds only while filename names the map that failed to load; a second capture into the
// same object after the name changes clears it, so the flag is worked out again on each capture.
TEST_F(RecoveryCaptureTest, AMapThatFailedToLoadIsRememberedSoThatSaveStillAsks) {
  const std::string path = dir.file("broken.zqm");
  std::ofstream(path, std::ios::binary) << "not a map";
  EXPECT_FALSE(editor->load(path));
  editor->filename = path;  // as the command line's map keeps its name
  put(1, 1, 0, 3);
  editor->changed = true;
  RecoveryCapture capture;
  capture_level(*editor, capture);
  EXPECT_TRUE(capture.info.original_unloadable);

  editor->filename = dir.file("other.zqm");
  capture_level(*editor, capture);
  EXPECT_FALSE(capture.info.original_unloadable);
}

}  // namespace
