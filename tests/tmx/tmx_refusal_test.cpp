// What `ivrel-tool import` cannot hold, and input that is broken: a clear
// message, exit status 1, nothing written, no crash.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <zlib.h>

#include "tests/tmx/tmx_test_support.h"
#include "tool/tmx/tmx_images.h"

namespace tmx_test {
namespace {

// A 3 x 2 map of 4-pixel tiles over the fixtures' tiles.png, with parts replaceable.
struct MapText {
  std::string map_attributes = "orientation=\"orthogonal\" width=\"3\" height=\"2\" "
                               "tilewidth=\"4\" tileheight=\"4\" infinite=\"0\"";
  std::string tileset = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"4\" tileheight=\"4\">"
                        "<image source=\"tiles.png\" trans=\"ff00ff\"/></tileset>";
  std::string layers = layer("<data encoding=\"csv\">1,2,3,4,0,1</data>");

  static std::string layer(const std::string& data) {
    return "<layer id=\"1\" name=\"L\" width=\"3\" height=\"2\">" + data + "</layer>";
  }
  std::string text() const {
    return "<?xml version=\"1.0\"?><map version=\"1.8\" " + map_attributes + ">" + tileset + layers +
           "</map>";
  }
};

const std::string kSixGids = gid_bytes({1, 2, 3, 4, 0, 1});

struct RefusalCase {
  const char* label;
  std::string (*tmx)();           // the map's text
  std::vector<std::string> options;
  const char* message;            // part of the one line on standard error
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

MapText with_tileset_image(const std::string& source) {
  MapText m;
  m.tileset = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"4\" tileheight=\"4\"><image source=\"" +
              source + "\"/></tileset>";
  return m;
}

// The map with one of its attributes written otherwise.
std::string with_map_attribute(const std::string& from, const std::string& to) {
  MapText m;
  m.map_attributes.replace(m.map_attributes.find(from), from.size(), to);
  return m.text();
}

const RefusalCase kCases[] = {
    // What a level cannot hold.
    {"isometric", [] { return with_map_attribute("orientation=\"orthogonal\"", "orientation=\"isometric\""); },
     {}, "only orthogonal maps can be imported; this one is isometric"},
    {"infinite", [] { return with_map_attribute("infinite=\"0\"", "infinite=\"1\""); },
     {}, "infinite maps cannot be imported"},
    {"mixed_tile_sizes", [] {
       MapText m;
       m.tileset += "<tileset firstgid=\"5\" name=\"big\" tilewidth=\"8\" tileheight=\"8\"><image source=\"tiles.png\"/></tileset>";
       return m.text(); },
     {}, "tiles of different sizes: tileset 'big' has 8 x 8 pixel tiles, the map 4 x 4"},
    {"tiles_not_square", [] { return with_map_attribute("tileheight=\"4\"", "tileheight=\"2\""); },
     {}, "its tiles are not square (4 x 2 pixels)"},
    {"type3_too_many_layers", [] {
       MapText m;
       m.layers = "";
       for (int i = 0; i < 5; ++i) m.layers += MapText::layer("<data encoding=\"csv\">1,0,0,0,0,0</data>");
       return m.text(); },
     {"-out-type", "3"}, "level type 3 holds 4 layers; the map has 5"},
    {"type2_two_tilesets", [] {
       MapText m;
       m.tileset += "<tileset firstgid=\"5\" name=\"u\" tilewidth=\"4\" tileheight=\"4\"><image source=\"alpha.png\"/></tileset>";
       m.layers = MapText::layer("<data encoding=\"csv\">1,2,3,4,0,5</data>");
       return m.text(); },
     {"-out-type", "2"}, "level type 2 holds tiles of 1 sheet; the map uses tiles of 2 tilesets"},
    {"missing_image", [] { return with_tileset_image("nothere.png").text(); },
     {}, "nothere.png does not exist"},
    {"missing_external_tileset", [] { MapText m; m.tileset = "<tileset firstgid=\"1\" source=\"gone.tsx\"/>"; return m.text(); },
     {}, "tileset gone.tsx: "},
    // Broken input.
    {"malformed_xml", [] {
       return std::string("<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"4\" "
                          "tileheight=\"4\"><layer></map>"); },
     {}, "not well-formed XML"},
    {"not_a_map", [] { return std::string("<tileset/>"); }, {}, "not a TMX map"},
    {"csv_too_few_cells", [] { MapText m; m.layers = MapText::layer("<data encoding=\"csv\">1,2,3,4,0</data>"); return m.text(); },
     {}, "layer 'L': the layer data holds 5 cells, the layer has 6"},
    {"csv_too_many_cells", [] { MapText m; m.layers = MapText::layer("<data encoding=\"csv\">1,2,3,4,0,1,1</data>"); return m.text(); },
     {}, "layer 'L': the layer data holds more than the 6 cells of the layer"},
    {"csv_not_a_number", [] { MapText m; m.layers = MapText::layer("<data encoding=\"csv\">1,2,x,4,0,1</data>"); return m.text(); },
     {}, "holds something other than a gid"},
    {"base64_cut_short", [] {
       MapText m;
       m.layers = MapText::layer("<data encoding=\"base64\">" + base64_of(kSixGids).substr(0, 30) + "</data>");
       return m.text(); },
     {}, "the base64 layer data is cut short or corrupt"},
    {"base64_corrupt", [] {
       MapText m;
       std::string b = base64_of(kSixGids);
       b[5] = '*';
       m.layers = MapText::layer("<data encoding=\"base64\">" + b + "</data>");
       return m.text(); },
     {}, "the base64 layer data is cut short or corrupt"},
    {"base64_wrong_cell_count", [] {
       MapText m;
       m.layers = MapText::layer("<data encoding=\"base64\">" + base64_of(gid_bytes({1, 2, 3})) + "</data>");
       return m.text(); },
     {}, "the layer data holds 3 cells, the layer has 6"},
    {"zlib_cut_short", [] {
       MapText m;
       const std::string z = zlib_of(kSixGids);
       m.layers = MapText::layer("<data encoding=\"base64\" compression=\"zlib\">" +
                                 base64_of(z.substr(0, z.size() - 6)) + "</data>");
       return m.text(); },
     {}, "the zlib layer data is cut short or corrupt"},
    {"zlib_corrupt", [] {
       MapText m;
       std::string z = zlib_of(kSixGids);
       z[4] = static_cast<char>(z[4] ^ 0x55);
       z[5] = static_cast<char>(z[5] ^ 0x55);
       m.layers = MapText::layer("<data encoding=\"base64\" compression=\"zlib\">" + base64_of(z) + "</data>");
       return m.text(); },
     {}, "the zlib layer data is cut short or corrupt"},
    {"gzip_given_zlib", [] {
       MapText m;
       m.layers = MapText::layer("<data encoding=\"base64\" compression=\"gzip\">" + base64_of(zlib_of(kSixGids)) + "</data>");
       return m.text(); },
     {}, "the gzip layer data is cut short or corrupt"},
    {"zstd", [] {
       MapText m;
       m.layers = MapText::layer("<data encoding=\"base64\" compression=\"zstd\">AAAA</data>");
       return m.text(); },
     {}, "layer data compression 'zstd' is not supported (zlib or gzip)"},
    {"gid_beyond_every_tileset", [] { MapText m; m.layers = MapText::layer("<data encoding=\"csv\">1,2,3,4,0,5</data>"); return m.text(); },
     {}, "layer 'L', column 2, row 1: gid 5 is beyond every tileset"},
    {"image_is_a_folder", [] { return with_tileset_image(".").text(); }, {}, "is a folder"},
    {"image_is_a_device", [] { return with_tileset_image("/dev/zero").text(); }, {}, "is not a regular file"},
    {"image_is_not_an_image", [] { return with_tileset_image("make_fixtures.py").text(); },
     {}, "cannot be read as an image"},
    {"image_named_png_is_text", [] { return with_tileset_image("not_an_image.png").text(); },
     {}, "cannot be read as an image"},
    {"image_header_too_large", [] { return with_tileset_image("huge.png").text(); },
     {}, "huge.png is too large (100000 x 8 pixels)"},
    // Sizes are read from the content, whatever the name, and every limit
    // applies before a pixel is decoded: these images are headers only.
    {"tga_named_png_too_large", [] { return with_tileset_image("tga.png").text(); },
     {}, "tga.png is too large (20000 x 20000 pixels)"},
    {"image_over_the_tiles_per_sheet", [] { return with_tileset_image("wide.png").text(); },
     {}, "the tilesets hold more than 32768 tiles per sheet"},
    {"tiles_larger_than_a_level_holds", [] {
       MapText m;
       m.map_attributes = "orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"300\" tileheight=\"300\"";
       m.tileset = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"300\" tileheight=\"300\"><image source=\"tiles.png\"/></tileset>";
       return m.text(); },
     {}, "its tiles are 300 pixels; levels have tiles of 1 to 256 pixels"},
    {"map_too_large", [] { return with_map_attribute("width=\"3\" height=\"2\"", "width=\"5000\" height=\"5000\""); },
     {}, "the map has more than 16777216 cells"},
};

class RefusalTest : public TmxToolTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ExitsWithOneAndWritesNothing) {
  const RefusalCase& c = GetParam();
  // Beside the fixtures, so that their images are found.
  const std::string map = tmp + "/map.tmx";
  for (const char* f : {"tiles.png", "alpha.png", "make_fixtures.py"})
    std::filesystem::copy_file(kFixtures + "/" + f, tmp + "/" + f);
  spit(tmp + "/not_an_image.png", "this is text\n");
  // A PNG signature and a header promising 100000 x 8 pixels, nothing after it.
  spit(tmp + "/huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x08\x08\x06\0\0\0", 29));
  // A TGA header (named .png) promising 20000 x 20000 pixels, and a PNG
  // header promising 8192 x 8192, nothing after either.
  spit(tmp + "/tga.png", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x20\x4e\x20\x4e\x20\x28", 18));
  spit(tmp + "/wide.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x20\0\0\0\x20\0\x08\x06\0\0\0", 29));
  spit(map, c.tmx());
  std::vector<std::string> args = {"import", map, tmp + "/out"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const ToolRun r = tool(args);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("ivrel-tool: cannot import " + map + ": ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tmp + "/out"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Sheets larger than a level type can number: a tileset of `columns` x `rows`
// 1-pixel tiles, the map's only cell showing its last tile.
struct TileLimitCase {
  int type, columns, rows;
  const char* message;
};

TEST_F(TmxToolTest, ImportRefusesMoreTilesThanTheLevelTypeHolds) {
  ASSERT_TRUE(al_init() && al_init_image_addon());
  for (const TileLimitCase& c :
       {TileLimitCase{1, 257, 1, "level type 1 holds sheets of up to 256 x 256 tiles; this map needs 257 x 1"},
        TileLimitCase{2, 1, 129, "level type 2 holds sheets of up to 255 x 128 tiles; this map needs 1 x 129"},
        TileLimitCase{3, 64, 65, "level type 3 cannot hold this map: Tile numbers above 4095"},
        TileLimitCase{4, 256, 129, "the tilesets hold more than 32768 tiles per sheet"}}) {
    SCOPED_TRACE(c.type);
    RgbaImage image;
    image.width = c.columns;
    image.height = c.rows;
    image.rgba.assign(static_cast<size_t>(c.columns) * c.rows * 4, 255);
    std::string error;
    ASSERT_TRUE(save_png(image, tmp + "/big.png", error)) << error;
    const int last = c.columns * c.rows;
    spit(tmp + "/map.tmx",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\">"
         "<tileset firstgid=\"1\" name=\"big\" tilewidth=\"1\" tileheight=\"1\"><image source=\"big.png\"/></tileset>"
         "<layer name=\"L\"><data encoding=\"csv\">" + std::to_string(last) + "</data></layer></map>");
    const ToolRun r = tool({"import", tmp + "/map.tmx", tmp + "/out", "-out-type", std::to_string(c.type)});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(tmp + "/out"));
  }
}

TEST_F(TmxToolTest, ImportRefusesATileSizeOptionThatDisagreesWithTheMap) {
  const ToolRun r = tool({"import", kFixtures + "/csv.tmx", tmp + "/out", "-tile_size", "16"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("its tiles are 4 pixels, not 16 (-tile_size)"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tmp + "/out"));
}

TEST_F(TmxToolTest, UsageOfExportAndImport) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export", "a"}, {"import", "a.tmx"}, {"export", "a", "b", "-out-type", "2"}}) {
    const ToolRun r = tool(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace tmx_test
