// Which level type a load or save picks, and the settings each type applies.
#include <gtest/gtest.h>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/mapfile/mapfile.h"
#include "tests/unit/editor/mapfile_test_support.h"

namespace {

using mapfile_test::MapfileTest;

// Settings before get_level_type runs: values no type sets, so a test sees
// exactly which of them the type changed.
constexpr int kPresetTileSize = 99;

struct TypeCase {
  const char* label;
  bool by_file_name;      // use_filename_based_level_types
  int command_line_type;  // command_line_level_type
  const char* filename;
  LEVEL_TYPE expected;
  bool applies_settings;  // false: the preset settings stay
  int tile_size;          // expected General::tileSize when applied
  bool can_add_and_delete_layers;
  bool one_solids_layer;
};

const TypeCase kTypeCases[] = {
    // Option mode: the command line decides whatever the name says.
    {"option_default", false, 1, "x.map", 1, true, 16, true, true},
    {"option_vorn", false, 2, "x.zqm", 2, true, 12, true, true},
    {"option_zell", false, 3, "x.zqm", 3, true, 16, false, true},
    {"option_quen", false, 4, "x.zqm", 4, true, 16, true, false},
    {"option_other_value_is_default", false, 7, "area", 1, true, 16, true, true},
    // File-name mode.
    {"name_zqm", true, 1, "dir/level.zqm", 1, true, 16, true, true},
    {"name_map", true, 1, "dir/level.map", 2, true, 12, true, true},
    {"name_MAP_first_three_folded", true, 1, "level.MAP", 2, true, 12, true, true},
    {"name_Area", true, 1, "level.Area", 3, true, 16, false, true},
    {"name_AREA_matches_nothing", true, 1, "level.AREA", 1, false, 0, false, false},
    {"name_area_in_a_folder", true, 1, "/some/folder/area", 4, true, 16, true, false},
    {"name_area_alone", true, 1, "area", 4, true, 16, true, false},
    {"name_area_after_backslash", true, 1, "c:\\levels\\area", 4, true, 16, true, false},
    {"name_area_before_map_extension", true, 1, "area.map", 2, true, 12, true, true},
    {"name_Area_is_case_sensitive", true, 1, "dir/Area", 1, false, 0, false, false},
    {"name_dot_in_folder_only", true, 1, "dir.map/level", 1, false, 0, false, false},
    {"name_trailing_dot", true, 1, "level.", 1, false, 0, false, false},
    {"name_longer_extension", true, 1, "level.zqmx", 1, false, 0, false, false},
    {"name_command_line_ignored", true, 4, "level.zqm", 1, true, 16, true, true},
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.label; }

class LevelTypeTest : public MapfileTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LevelTypeTest, PicksTypeAndAppliesItsSettings) {
  const TypeCase& c = GetParam();
  use_filename_based_level_types = c.by_file_name;
  command_line_level_type = c.command_line_type;
  General::tileSize = kPresetTileSize;
  General::can_add_and_delete_layers = false;
  one_solids_layer = false;

  // The type a save would write is known beforehand, changing nothing.
  EXPECT_EQ(level_type_for_save(c.filename), c.expected);
  EXPECT_EQ(General::tileSize, kPresetTileSize);
  EXPECT_EQ(editor->get_level_type(c.filename), c.expected);

  if (c.applies_settings) {
    EXPECT_EQ(General::tileSize, c.tile_size);
    EXPECT_EQ(General::can_add_and_delete_layers, c.can_add_and_delete_layers);
    EXPECT_EQ(one_solids_layer, c.one_solids_layer);
  } else {
    EXPECT_EQ(General::tileSize, kPresetTileSize);
    EXPECT_FALSE(General::can_add_and_delete_layers);
    EXPECT_FALSE(one_solids_layer);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTypeTest, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A tile size given by the settings file or -tile_size is never overridden.
TEST_F(MapfileTest, GivenTileSizeIsKeptByEveryType) {
  my_tile_size = 32;
  General::tileSize = 32;
  for (int type : {1, 2, 3, 4}) {
    command_line_level_type = type;
    EXPECT_EQ(editor->get_level_type("x"), type);
    EXPECT_EQ(General::tileSize, 32) << "type " << type;
  }
}

TEST_F(MapfileTest, LoadSetsTheLevelTypeEvenWhenTheFileIsMissing) {
  command_line_level_type = LEVEL_TYPE_MAP;
  General::tileSize = kPresetTileSize;
  EXPECT_FALSE(load_file(path("missing.map")));
  // A failed load leaves type 0, but the settings of the type it tried stay.
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_UNKNOWN);
  EXPECT_EQ(General::tileSize, 12);
}

}  // namespace
