// Every message of the loader, from files built byte by byte, and what a
// failed load leaves behind.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "editor/mapfile/mapfile.h"
#include "tests/unit/editor/mapfile_test_support.h"

namespace {

using mapfile_test::MapfileTest;

// Valid headers to build the failing files from.
MapBytes default_header(int w, int h, int layers, const char* magic = "ZQ3!") {
  return MapBytes().text(magic).i16(w).i16(h).u8(layers);
}
MapBytes map_header(int w, int h, int layers) { return MapBytes().i16(w).i16(h).u8(layers); }
// The int64_t parameters let headers carry values such as 65536 that need more than 16 bits. The
// third field is the table size here, but the layer count in named_header.
MapBytes area_header(int64_t w, int64_t h, int64_t table_size) {
  return MapBytes().i32(w).i32(h).i32(table_size);
}
MapBytes named_header(int64_t w, int64_t h, int64_t layers) {
  return MapBytes().i32(w).i32(h).i32(layers);
}

struct ErrorCase {
  const char* label;
  LEVEL_TYPE type;
  // A file built byte by byte, which the test loads as the given type.
  MapBytes file;
  const char* message;
};

// Type-3 files are read with 4 layers per cell (General::startLayers): a cell
// is 4 int32 indices and a solid byte.
const ErrorCase kErrorCases[] = {
    // ---- Type 1
    {"default_empty_file", 1, MapBytes(), "Not an Ivrel map!"},
    {"default_wrong_first_byte", 1, default_header(1, 1, 1, "XQ3!"), "Not an Ivrel map!"},
    {"default_wrong_second_byte", 1, default_header(1, 1, 1, "ZZ3!"), "Not an Ivrel map!"},
    {"default_unknown_version", 1, default_header(1, 1, 1, "ZQ4!"), "Not an Ivrel map!"},
    {"default_wrong_fourth_byte", 1, default_header(1, 1, 1, "ZQ3?"), "Not an Ivrel map!"},
    {"default_magic_cut_short", 1, MapBytes().text("ZQ3"), "Not an Ivrel map!"},
    {"default_width_zero", 1, default_header(0, 1, 1), "Invalid width/height in map!"},
    {"default_height_negative", 1, default_header(1, -1, 1), "Invalid width/height in map!"},
    {"default_width_missing", 1, MapBytes().text("ZQ3!").u8(1), "Invalid width/height in map!"},
    {"default_height_missing", 1, MapBytes().text("ZQ3!").i16(1), "Invalid width/height in map!"},
    {"default_layers_zero", 1, default_header(1, 1, 0), "Invalid number of layers!"},
    {"default_layers_missing", 1, MapBytes().text("ZQ3!").i16(1).i16(1), "Invalid number of layers!"},
    {"default_solids_grid_cut", 1, default_header(2, 2, 1).fill(3, 0), "Premature end of file!"},
    {"default_no_records", 1, default_header(2, 1, 1).fill(2, 0), "Premature end of file!"},
    {"default_record_cut", 1, default_header(1, 1, 1).u8(0).u8(1).u8(2).u8(3),
     "Premature end of file!"},
    {"default_second_layer_missing", 1, default_header(1, 1, 2).u8(0).u8(1).u8(0).u8(0).u8(0),
     "Premature end of file!"},
    // ---- Type 3
    {"area_width_zero", 3, area_header(0, 1, 0), "Invalid width/height in map!"},
    {"area_width_too_large", 3, area_header(65536, 1, 0), "Invalid width/height in map!"},
    {"area_height_negative", 3, area_header(1, -1, 0), "Invalid width/height in map!"},
    {"area_height_missing", 3, MapBytes().i32(1).i16(1), "Invalid width/height in map!"},
    {"area_table_size_too_large", 3, area_header(1, 1, 256), "Invalid nTileTypes!"},
    {"area_table_size_missing", 3, MapBytes().i32(1).i32(1), "Invalid nTileTypes!"},
    {"area_table_entry_too_large", 3, area_header(1, 1, 2).i32(5).i32(4096), "Invalid tile type!"},
    {"area_table_entry_missing", 3, area_header(1, 1, 2).i32(5), "Invalid tile type!"},
    {"area_index_missing", 3, area_header(1, 1, 0), "Invalid tile in map!"},
    {"area_index_cut", 3, area_header(1, 1, 0).i32(-1).i32(-1).i16(-1), "Invalid tile in map!"},
    {"area_second_cell_index_missing", 3,
     area_header(2, 1, 0).i32(-1).i32(-1).i32(-1).i32(-1).u8(0).i32(-1), "Invalid tile in map!"},
    {"area_solid_missing", 3, area_header(1, 1, 0).i32(-1).i32(-1).i32(-1).i32(-1),
     "Invalid solid byte in map!"},
    // ---- Type 2
    {"map_refused_signature", 2, MapBytes().text("QXOV").i16(1).i16(1).u8(1).u8(0).u8(0),
     "Can't load!"},
    {"map_refused_signature_alone", 2, MapBytes().text("QXOV"), "Can't load!"},
    {"map_width_zero", 2, map_header(0, 1, 1), "Invalid width/height in map!"},
    {"map_height_negative", 2, map_header(1, -3, 1), "Invalid width/height in map!"},
    {"map_empty_file", 2, MapBytes(), "Invalid width/height in map!"},
    {"map_layers_zero", 2, map_header(1, 1, 0), "Invalid number of layers!"},
    {"map_layers_missing", 2, MapBytes().i16(1).i16(1), "Invalid number of layers!"},
    {"map_x_missing", 2, map_header(2, 1, 1).u8(0).u8(0), "Invalid tile x pos!"},
    {"map_y_missing", 2, map_header(1, 1, 1).u8(0), "Invalid tile x pos!"},
    // ---- Type 4
    {"named_width_zero", 4, named_header(0, 1, 1), "Invalid width in map!"},
    {"named_width_too_large", 4, named_header(65536, 1, 1), "Invalid width in map!"},
    {"named_width_missing", 4, MapBytes().i16(1), "Invalid width in map!"},
    {"named_height_zero", 4, named_header(1, 0, 1), "Invalid height in map!"},
    {"named_height_missing", 4, MapBytes().i32(1), "Invalid height in map!"},
    {"named_layers_zero", 4, named_header(1, 1, 0), "Invalid number of layers in map!"},
    {"named_layers_too_many", 4, named_header(1, 1, 4096), "Invalid number of layers in map!"},
    {"named_layers_missing", 4, MapBytes().i32(1).i32(1), "Invalid number of layers in map!"},
    {"named_tile_missing", 4, named_header(1, 1, 1), "Invalid tile in map!"},
    {"named_tile_cut", 4, named_header(1, 1, 1).i16(-1), "Invalid tile in map!"},
    {"named_sheet_missing", 4, named_header(1, 1, 1).i32(-1), "Invalid sheet in map!"},
    {"named_solid_missing", 4, named_header(1, 1, 1).i32(-1).u8(255), "Invalid solid in map!"},
    {"named_second_layer_solid_missing", 4,
     named_header(1, 1, 2).i32(3).u8(0).u8(1).i32(-1).u8(255), "Invalid solid in map!"},
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

class LoadErrorTest : public MapfileTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoadErrorTest, ShowsTheMessageAndLeavesABlankLevel) {
  const ErrorCase& c = GetParam();
  command_line_level_type = c.type;
  // A group and a filename are seeded first, so the test can see that the failed load clears both.
  editor->groups.push_back(Group{1, 0, 0, 1, 1});
  editor->filename = "old.bin";

  EXPECT_FALSE(load_bytes(c.file));

  ASSERT_NE(last_box(), nullptr);
  EXPECT_EQ(*last_box(), (test_host::MessageBox{"Load Error", c.message, "", MSGBOX_PLAIN}));
  EXPECT_EQ(test_host::state().boxes.size(), 1u);
  // Whatever the type, a failed load is expected to leave a blank 20 x 20 level with 4 layers,
  // type 0, no filename, no change flag and no recent entry.
  EXPECT_EQ(editor->width(), 20);
  EXPECT_EQ(editor->height(), 20);
  EXPECT_EQ(editor->layers, 4);
  EXPECT_EQ(editor->tiles, TileGrid(20, 20, 4));
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_UNKNOWN);
  EXPECT_TRUE(editor->groups.empty());
  EXPECT_EQ(editor->filename, "");
  EXPECT_FALSE(editor->changed);
  EXPECT_TRUE(test_host::state().recent.empty());
  EXPECT_INVARIANTS(*editor);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MapfileTest, MissingFileIsAnOpeningErrorForEveryType) {
  for (int type : {1, 2, 3, 4}) {
    command_line_level_type = type;
    // The host state is reset on each pass, so last_box can only be the message from this type's
    // load.
    test_host::reset();
    EXPECT_FALSE(load_file(path("does-not-exist")));
    ASSERT_NE(last_box(), nullptr);
    EXPECT_EQ(*last_box(),
              (test_host::MessageBox{"Load Error", "Error opening file!", "", MSGBOX_PLAIN}));
  }
}

TEST_F(MapfileTest, TheTableOfChecksIsInLoadOrderWithItsMessages) {
  // map_check_message maps a check to the text shown in the load error box, and
  // map_check_level_type to the level type the check belongs to.
  EXPECT_STREQ(map_check_message(MapCheck::Open), "Error opening file!");
  EXPECT_STREQ(map_check_message(MapCheck::DefaultBody), "Premature end of file!");
  EXPECT_STREQ(map_check_message(MapCheck::AreaSolid), "Invalid solid byte in map!");
  EXPECT_STREQ(map_check_message(MapCheck::MapRefused), "Can't load!");
  EXPECT_STREQ(map_check_message(MapCheck::NamedSolid), "Invalid solid in map!");
  EXPECT_EQ(map_check_level_type(MapCheck::AreaTile), LEVEL_TYPE_AREA);
  EXPECT_EQ(map_check_level_type(MapCheck::MapCell), LEVEL_TYPE_MAP);
}

// ---- Headers that promise more than the file holds ----------------------------

struct HugeHeaderCase {
  const char* label;
  LEVEL_TYPE type;
  // The file holds only about 20 bytes, while its header promises a level of tens of gigabytes.
  MapBytes file;  // about 20 bytes
  const char* message;
};

const HugeHeaderCase kHugeHeaders[] = {
    {"default", 1, default_header(32767, 32767, 255).fill(11, 0), "Premature end of file!"},
    {"map", 2, map_header(32767, 32767, 255).fill(15, 0), "Invalid tile x pos!"},
    {"area", 3, area_header(65535, 65535, 0).fill(8, 0), "Invalid tile in map!"},
    {"area_ends_at_solid", 3, area_header(65535, 65535, 0).fill(16, 0xFF),
     "Invalid solid byte in map!"},
    {"named", 4, named_header(65535, 65535, 4095).fill(8, 0), "Invalid tile in map!"},
    {"named_ends_at_sheet", 4, named_header(65535, 65535, 1).fill(10, 0), "Invalid sheet in map!"},
    {"named_ends_at_solid", 4, named_header(65535, 65535, 1).fill(11, 0), "Invalid solid in map!"},
};

void PrintTo(const HugeHeaderCase& c, std::ostream* os) { *os << c.label; }

class HugeHeaderTest : public MapfileTest, public ::testing::WithParamInterface<HugeHeaderCase> {};

// The load runs in a child whose address space is capped at 1 GiB: a level of
// the promised size (tens of gigabytes) cannot be allocated there, so the
// child only passes when the file is refused before the level is made.
TEST_P(HugeHeaderTest, IsRefusedBeforeTheLevelIsAllocated) {
  const HugeHeaderCase& c = GetParam();
  // This keeps every file tiny compared with what its header promises.
  ASSERT_LT(c.file.size(), 32u);
  ASSERT_TRUE(c.file.write_to(path("huge.bin")));
  command_line_level_type = c.type;
  const std::string file = path("huge.bin");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The soft and hard limits are both set to 1 GiB, so any attempt to allocate the promised
    // level fails inside the child.
    rlimit cap{1ull << 30, 1ull << 30};
    setrlimit(RLIMIT_AS, &cap);
    test_host::reset();
    const bool loaded = editor->load(file);
    const auto& boxes = test_host::state().boxes;
    const bool right_message = boxes.size() == 1 && boxes[0].heading == c.message;
    // _exit ends the child without running the test framework's exit handlers. Code 0 means the
    // load was refused with one box whose heading is the expected message.
    _exit(!loaded && right_message ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the child dies from a signal, for example when the allocation fails under the cap, the test
  // reports the signal instead of a status.
  ASSERT_TRUE(WIFEXITED(status)) << "the load died (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "wrong result or message";
}

INSTANTIATE_TEST_SUITE_P(Cases, HugeHeaderTest, ::testing::ValuesIn(kHugeHeaders),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
