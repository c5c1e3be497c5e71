// libFuzzer target: Iv_Leveleditor::load of one level type (IVREL_FUZZ_LEVEL_TYPE,
// 1..4, set by the build), fed through a real file as the editor reads it.
//
// Besides the sanitizers, every input is held to these rules:
//   - load returns false exactly when it showed one "Load Error" box;
//   - the level afterwards is a consistent rectangle of `layers` layers;
//   - a level that loaded is written again in its own layout and that file
//     loads; for types 1 and 4, which keep every field, to the same records.
#include <stdlib.h>
#include <unistd.h>

#include <allegro5/allegro.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "tests/support/test_host.h"

#ifndef IVREL_FUZZ_LEVEL_TYPE
#error "IVREL_FUZZ_LEVEL_TYPE (1..4) must be defined"
#endif

namespace {

std::string work_dir;
Iv_Leveleditor* editor = nullptr;

void remove_work_dir() {
  std::error_code ignored;
  std::filesystem::remove_all(work_dir, ignored);
}

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  abort();
}

bool write_file(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

void check_shape(const Iv_Leveleditor& e) {
  check(e.layers >= 1 && e.tiles.layers() == e.layers, "layer count");
  check(e.tiles.width() >= 1 && e.tiles.height() >= 1, "level not empty");
  check(e.tiles.records().size() ==
            static_cast<size_t>(e.tiles.width()) * e.tiles.height() * e.layers,
        "records per cell");
  check(e.layer_visible.size() == static_cast<size_t>(e.layers), "layer_visible size");
  check(e.row_selected.size() == static_cast<size_t>(e.height()), "row_selected size");
  check(e.column_selected.size() == static_cast<size_t>(e.width()), "column_selected size");
  check(e.selected_count == 0, "nothing selected after a load");
}

bool loads(const std::string& path) {
  test_host::reset();
  const bool ok = editor->load(path);
  check(ok == (test_host::state().boxes.size() == 0), "load result agrees with the error box");
  check(ok || test_host::state().boxes.size() == 1, "one box per failed load");
  check_shape(*editor);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!al_init()) return 1;
  char name[] = "/tmp/ivrel-fuzz-XXXXXX";
  if (!mkdtemp(name)) return 1;
  work_dir = name;
  atexit(remove_work_dir);
  reset_general_settings();
  editor = new Iv_Leveleditor(General::startLayers);
  levelEditor = editor;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reset_general_settings();
  command_line_level_type = IVREL_FUZZ_LEVEL_TYPE;
  const std::string input = work_dir + "/input";
  const std::string again = work_dir + "/again";
  if (!write_file(input, data, size)) return 0;
  if (!loads(input)) return 0;

  const TileGrid first = editor->tiles;
  const std::vector<Group> first_groups = editor->groups;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!write_map_bytes(editor->tiles, editor->groups, IVREL_FUZZ_LEVEL_TYPE, General::startLayers,
                       current_tile_numbering(), bytes, error))
    return 0;  // beyond what the layout can store again (e.g. type 3 table limits)
  check(write_file(again, bytes.data(), bytes.size()), "write again");
  check(loads(again), "a written level loads again");
  if (IVREL_FUZZ_LEVEL_TYPE == LEVEL_TYPE_DEFAULT || IVREL_FUZZ_LEVEL_TYPE == LEVEL_TYPE_NAMED_AREA) {
    check(editor->tiles == first, "records survive a write and a read");
    check(editor->groups == first_groups, "groups survive a write and a read");
  }
  return 0;
}
