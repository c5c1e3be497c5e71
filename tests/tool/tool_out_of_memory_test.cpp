// Running out of memory inside Allegro (a picture to draw, an image to
// decode) under an address-space limit: a message naming the file and exit
// status 1, never a signal, and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/map_bytes.h"
#include "tests/tool/tool_test_support.h"

namespace {

using namespace tool_test;

constexpr uint64_t kAddressSpace = uint64_t(512) << 20;

// Type 4, `side` x `side` empty cells, one layer.
void write_empty_named_area(const std::string& path, int side) {
  MapBytes map;
  map.i32(side).i32(side).i32(1);
  for (int cell = 0; cell < side * side; ++cell) map.i32(-1).u8(255).u8(0);
  ASSERT_TRUE(map.write_to(path));
}

// A run-length TGA of `side` x `side` opaque grey pixels: a few megabytes on
// disk, four bytes a pixel once decoded. `side` is a multiple of 128 (one
// packet never crosses a row).
void write_grey_tga(const std::string& path, int side) {
  std::string tga(18, '\0');
  tga[2] = 10;  // run-length true colour
  tga[12] = static_cast<char>(side & 0xFF), tga[13] = static_cast<char>(side >> 8);
  tga[14] = tga[12], tga[15] = tga[13];
  tga[16] = 32, tga[17] = 0x28;  // 32 bits, 8 of them alpha, rows top down
  const std::string packet = "\xFF\x80\x80\x80\xFF";  // 128 pixels of one colour
  for (int64_t n = int64_t(side) * side / 128; n > 0; --n) tga += packet;
  std::ofstream(path, std::ios::binary) << tga;
}

struct MemoryCase {
  const char* label;
  void (*make)(const std::string& dir);
  std::vector<std::string> args;
  const char* message;
  const char* must_not_exist;  // the output, relative to the folder
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.label; }

const MemoryCase kCases[] = {
    // 90 x 90 cells of 256 pixels: a 2 GiB picture.
    {"render_picture",
     [](const std::string& dir) { write_empty_named_area(dir + "/big.area", 90); },
     {"render", "big.area", "big.png", "-quen", "-tile_size", "256"},
     "ivrel-tool: Out of Memory while rendering big.png\n", "big.png"},
    // A tileset image of 11520 x 11520 pixels (180 x 180 tiles): 530 MB decoded.
    {"import_tileset_image",
     [](const std::string& dir) {
       write_grey_tga(dir + "/huge.tga", 11520);
       std::ofstream(dir + "/map.tmx")
           << "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"64\" "
              "tileheight=\"64\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"64\" "
              "tileheight=\"64\"><image source=\"huge.tga\"/></tileset><layer name=\"L\">"
              "<data encoding=\"csv\">1</data></layer></map>";
     },
     {"import", "map.tmx", "out"}, "ivrel-tool: Out of Memory while importing map.tmx\n", "out"},
};

class OutOfMemoryTest : public ToolTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(OutOfMemoryTest, EndsWithAMessageAndWritesNothing) {
  const MemoryCase& c = GetParam();
  c.make(tmp);
  const ToolRun r = run_tool_with_limit(tmp, RLIMIT_AS, kAddressSpace, c.args);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, c.message);
  EXPECT_FALSE(std::filesystem::exists(tmp + "/" + c.must_not_exist));
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfMemoryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
