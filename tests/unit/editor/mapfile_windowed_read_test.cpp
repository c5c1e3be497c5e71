// A body read from a file a window at a time gives what the same bytes in
// memory give: the same records and groups, or the same failed check when the
// file ends early, wherever it ends (inside the first window, on a window's
// edge, in a later layer, among type 1's groups). The file source is told the
// body's whole length while the file holds only the first bytes, as when a
// file shrinks after its size was taken.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "editor/mapfile/map_body_source.h"
#include "editor/mapfile/mapfile.h"
#include "tests/unit/editor/sheet_test_support.h"

namespace {

constexpr size_t kWindow = size_t(256) << 10;  // the reader's window, bytes
const TileNumbering kNumbering{true, 16};

struct Level {
  const char* name;
  LEVEL_TYPE type;
  int width, height, layers;
};
void PrintTo(const Level& level, std::ostream* os) { *os << level.name; }

// Bodies of several windows; two of many layers, whose runs are few cells.
const Level kLevels[] = {
    {"type1", LEVEL_TYPE_DEFAULT, 300, 200, 4},  {"type2", LEVEL_TYPE_MAP, 400, 300, 4},
    {"type3", LEVEL_TYPE_AREA, 300, 200, 4},     {"type4", LEVEL_TYPE_NAMED_AREA, 300, 200, 4},
    {"type2_many_layers", LEVEL_TYPE_MAP, 60, 50, 200},
    {"type4_many_layers", LEVEL_TYPE_NAMED_AREA, 40, 30, 600},
};

std::vector<uint8_t> random_level_bytes(const Level& level) {
  TileGrid grid(level.width, level.height, level.layers);
  uint32_t seed = 77;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int r = 0; r < level.height; ++r)
    for (int c = 0; c < level.width; ++c)
      for (int l = 0; l < level.layers; ++l) {
        _Tile t;
        if (next() % 3 != 0) {
          const int n = static_cast<int>(next() % 64);
          t.number = static_cast<int16_t>(n);
          t.sheet = static_cast<int16_t>(next() % 3);
          t.x = static_cast<uint8_t>(n % kNumbering.per_row);
          t.y = static_cast<uint8_t>(n / kNumbering.per_row);
        }
        t.solid = next() % 4 == 0;
        grid.edit(r, c, l) = t;
      }
  const std::vector<Group> groups = {{1, 0, 0, 2, 2}, {0x80000000u, 5, 6, 7, 8}, {3, 1, 1, 1, 1}};
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(write_map_bytes(grid, groups, level.type, level.layers, kNumbering, bytes, error))
      << error;
  return bytes;
}

// Where the file ends, as offsets into the body; those past the body are
// skipped.
std::vector<uint64_t> cuts(uint64_t body, uint64_t cells) {
  return {0,           1,           cells - 1,   cells + 1,   kWindow - 1, kWindow,
          kWindow + 1, kWindow + 3, body / 3,    body / 2 + 1, body - 40,  body - 13,
          body - 12,   body - 5,    body - 1,    body};
}

struct Read {
  bool ok;
  MapCheck failed;
  TileGrid grid;
  std::vector<Group> groups;
};

Read read_body(MapBodySource& body, const MapHeader& header) {
  Read r{false, MapCheck::Open, TileGrid(header.width, header.height, header.layers), {}};
  r.ok = read_map_body(body, header, kNumbering, r.grid, r.groups, r.failed);
  return r;
}

class WindowedReadTest : public ::testing::TestWithParam<Level> {};

TEST_P(WindowedReadTest, FileGivesWhatMemoryGivesWhereverTheFileEnds) {
  const Level& level = GetParam();
  const std::vector<uint8_t> bytes = random_level_bytes(level);
  MapHeader header;
  MapCheck failed;
  ASSERT_TRUE(read_map_header(bytes.data(), bytes.size(), level.type, level.layers, header, failed));
  const uint64_t body_size = bytes.size() - header.body_offset;
  ASSERT_GT(body_size, 2 * kWindow);
  const uint64_t cells = static_cast<uint64_t>(level.width) * level.height;

  sheet_test::TempDir dir;
  const std::string path = dir.file("level.bin");
  for (const uint64_t cut : cuts(body_size, cells)) {
    if (cut > body_size) continue;
    const size_t file_size = header.body_offset + cut;
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(file_size));
    }
    MapBodySource in_memory = MapBodySource::memory(bytes.data() + header.body_offset, cut);
    const Read want = read_body(in_memory, header);

    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    MapBodySource from_file = MapBodySource::file(fd, header.body_offset, body_size);
    const Read got = read_body(from_file, header);
    ::close(fd);

    SCOPED_TRACE("file ends " + std::to_string(cut) + " bytes into the body");
    ASSERT_EQ(got.ok, want.ok);
    if (want.ok) {
      EXPECT_TRUE(got.grid == want.grid);
      EXPECT_EQ(got.groups, want.groups);
    } else {
      EXPECT_EQ(static_cast<int>(got.failed), static_cast<int>(want.failed));
      EXPECT_EQ(from_file.size(), cut);  // the body ends where the file does
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, WindowedReadTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
