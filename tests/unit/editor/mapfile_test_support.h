// Shared set-up of the map file tests: an editor as the shell leaves it, a
// private temporary folder, and a tile sheet 4 tiles wide (64 px at tile size
// 16) when a test wants tile numbers to mean sheet positions.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/invariants.h"
#include "tests/support/map_bytes.h"
#include "tests/support/test_host.h"
#include "tests/unit/editor/sheet_test_support.h"

namespace mapfile_test {

constexpr int kSheetTilesPerRow = 4;  // of the sheet made by load_sheet at tile size 16

class MapfileTest : public EditorFixture {
 protected:
  void SetUp() override {
    sheet_test::unload_sheets();
    EditorFixture::SetUp();
  }
  void TearDown() override {
    sheet_test::unload_sheets();
    EditorFixture::TearDown();
  }

  // Loads one sheet 64 x 32 px: 4 tiles per row at tile size 16. The tile
  // size counts as given, so that no level type changes it.
  void load_sheet() {
    my_tile_size = General::tileSize = 16;
    sheet_test::write_sheet(sheets.file("tiles0.png"), 64, 32);
    loadTileSheets(sheets.path.c_str());
    ASSERT_EQ(tiles_per_row(), kSheetTilesPerRow);
  }

  std::string path(const std::string& name) const { return dir.file(name); }

  // Writes `bytes` to `name` in the temporary folder and loads it the way the
  // shell opens a file; returns load's result.
  bool load_bytes(const MapBytes& bytes, const std::string& name = "level.bin") {
    EXPECT_TRUE(bytes.write_to(path(name)));
    return load_file(path(name));
  }
  bool load_file(const std::string& file) {
    const bool ok = editor->load(file);
    refresh_like_shell();
    return ok;
  }

  // A tile record at sheet position (number % 4, number / 4) of `sheet`.
  static _Tile sheet_tile(int number, int sheet = 0, bool solid = false) {
    _Tile t;
    t.number = static_cast<int16_t>(number);
    t.sheet = static_cast<int16_t>(sheet);
    t.solid = solid;
    t.x = static_cast<uint8_t>(number % kSheetTilesPerRow);
    t.y = static_cast<uint8_t>(number / kSheetTilesPerRow);
    return t;
  }

  const test_host::MessageBox* last_box() const {
    const auto& boxes = test_host::state().boxes;
    return boxes.empty() ? nullptr : &boxes.back();
  }

  sheet_test::TempDir dir;     // map files
  sheet_test::TempDir sheets;  // tile sheets
};

}  // namespace mapfile_test
