// Map file load and save speed, in MB/s of file data, beside a plain fread
// and fwrite of the same bytes as the physical reference.
//
// Two levels, written once to a temporary folder:
//   default:    256 x 256 cells, 16 layers, type 1 (about 1/2 of the records hold a tile)
//   named_area: 1024 x 1024 cells, 4 layers, type 4
// Load = Iv_Leveleditor::load (file read, checks, level allocation, parsing),
// the same file again and again into the same editor: the level's records
// reuse the allocation of the previous iteration and the file buffer comes
// from memory the allocator already holds, so no iteration touches fresh
// pages. The file is in the page cache, as it is for Fread.
// LoadFresh = the same load after the level's storage was released and the
// allocator's free memory handed back to the system (outside the timing):
// every iteration then pays for first touches of fresh pages, as the first
// load of a session does; on some virtual machines that costs more than the
// parsing.
// Save = Iv_Leveleditor::save(filename, 0) (encoding, temporary file, flush
// to disk, rename). Encode = the writer alone, into memory.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/general.h"
#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"
#include "tests/support/test_host.h"

namespace {

struct LevelFile {
  const char* name;
  LEVEL_TYPE type;
  int width, height, layers;
};
constexpr LevelFile kDefault{"default.zqm", LEVEL_TYPE_DEFAULT, 256, 256, 16};
constexpr LevelFile kNamedArea{"area", LEVEL_TYPE_NAMED_AREA, 1024, 1024, 4};

// The temporary folder with one tile sheet and the two level files.
class Workspace {
 public:
  Workspace() {
    char name[] = "/tmp/ivrel-mapfile-bench-XXXXXX";
    folder_ = mkdtemp(name) ? name : "/tmp";
    al_init();
    al_init_image_addon();
    reset_general_settings();
    my_tile_size = General::tileSize = 16;
    ALLEGRO_BITMAP* sheet = al_create_bitmap(256, 256);  // 16 tiles per row
    al_save_bitmap((folder_ + "/tiles0.png").c_str(), sheet);
    al_destroy_bitmap(sheet);
    loadTileSheets(folder_.c_str());
    editor_ = std::make_unique<Iv_Leveleditor>(General::startLayers);
    levelEditor = editor_.get();
    write_level(kDefault);
    write_level(kNamedArea);
  }
  ~Workspace() {
    levelEditor = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string path(const LevelFile& f) const { return folder_ + "/" + f.name; }
  Iv_Leveleditor& editor() { return *editor_; }

  // Prepares the editor to read or write `f` (its level type for this run).
  void use(const LevelFile& f) {
    command_line_level_type = f.type;
    test_host::reset();
  }

 private:
  void write_level(const LevelFile& f) {
    use(f);
    General::startLayers = f.layers;
    editor_->reset_level(f.width, f.height);
    std::mt19937 random(12345);
    for (int r = 0; r < f.height; ++r)
      for (int c = 0; c < f.width; ++c)
        for (int l = 0; l < f.layers; ++l) {
          if (random() % 2) continue;
          _Tile& t = editor_->tiles.edit(r, c, l);
          t.number = static_cast<int16_t>(random() % 256);
          t.sheet = static_cast<int16_t>(random() % 4);
          t.x = static_cast<uint8_t>(t.number % 16);
          t.y = static_cast<uint8_t>(t.number / 16);
          t.solid = random() % 8 == 0;
        }
    editor_->save(path(f), LEVEL_TYPE_UNKNOWN);
    General::startLayers = 4;
  }

  std::string folder_;
  std::unique_ptr<Iv_Leveleditor> editor_;
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

int64_t file_size(const std::string& path) {
  return static_cast<int64_t>(std::filesystem::file_size(path));
}

void BM_Fread(benchmark::State& state, const LevelFile* f) {
  const std::string path = workspace().path(*f);
  std::vector<char> buffer(static_cast<size_t>(file_size(path)));
  for (auto _ : state) {
    FILE* in = std::fopen(path.c_str(), "rb");
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    std::fclose(in);
    benchmark::DoNotOptimize(got);
  }
  state.SetBytesProcessed(state.iterations() * file_size(path));
}

void BM_Fwrite(benchmark::State& state, const LevelFile* f) {
  const std::string path = workspace().path(*f);
  const std::string copy = path + ".copy";
  std::vector<char> buffer(static_cast<size_t>(file_size(path)), 1);
  for (auto _ : state) {
    FILE* out = std::fopen(copy.c_str(), "wb");
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    std::fclose(out);
  }
  std::remove(copy.c_str());
  state.SetBytesProcessed(state.iterations() * file_size(path));
}

void BM_Load(benchmark::State& state, const LevelFile* f) {
  Workspace& w = workspace();
  const std::string path = w.path(*f);
  for (auto _ : state) {
    w.use(*f);
    if (!w.editor().load(path)) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(state.iterations() * file_size(path));
}

void BM_LoadFresh(benchmark::State& state, const LevelFile* f) {
  Workspace& w = workspace();
  const std::string path = w.path(*f);
  for (auto _ : state) {
    state.PauseTiming();
    Iv_Leveleditor& e = w.editor();
    e.reset_level(General::areaSize, General::areaSize);
    e.tiles = TileGrid(e.tiles.width(), e.tiles.height(), e.tiles.layers());  // drops the capacity
    malloc_trim(0);
    w.use(*f);
    state.ResumeTiming();
    if (!e.load(path)) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(state.iterations() * file_size(path));
}

void BM_Save(benchmark::State& state, const LevelFile* f) {
  Workspace& w = workspace();
  const std::string path = w.path(*f);
  w.use(*f);
  if (!w.editor().load(path)) state.SkipWithError("load failed");
  for (auto _ : state) {
    w.use(*f);
    if (!w.editor().save(path, LEVEL_TYPE_UNKNOWN)) state.SkipWithError(last_save_error().c_str());
  }
  state.SetBytesProcessed(state.iterations() * file_size(path));
}

void BM_Encode(benchmark::State& state, const LevelFile* f) {
  Workspace& w = workspace();
  w.use(*f);
  if (!w.editor().load(w.path(*f))) state.SkipWithError("load failed");
  std::vector<uint8_t> bytes;
  std::string error;
  for (auto _ : state) {
    write_map_bytes(w.editor().tiles, w.editor().groups, f->type, General::startLayers,
                    current_tile_numbering(), bytes, error);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

BENCHMARK_CAPTURE(BM_Fread, default_256x256x16, &kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, default_256x256x16, &kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFresh, default_256x256x16, &kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Fwrite, default_256x256x16, &kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, default_256x256x16, &kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, default_256x256x16, &kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Fread, named_area_1024x1024x4, &kNamedArea)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, named_area_1024x1024x4, &kNamedArea)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadFresh, named_area_1024x1024x4, &kNamedArea)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Fwrite, named_area_1024x1024x4, &kNamedArea)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, named_area_1024x1024x4, &kNamedArea)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, named_area_1024x1024x4, &kNamedArea)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
