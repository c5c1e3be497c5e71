// ivrel-tool run as a user runs it, in a temporary folder of its own, for the
// TMX tests; reading back the sheets and levels it writes.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tool/tool_test_support.h"
#include "tool/tmx/tmx_images.h"

namespace tmx_test {

const std::string kFixtures = IVREL_TMX_DATA;
const std::string kToolData = IVREL_TOOL_DATA;
const std::string kSamples = IVREL_SAMPLES;

using tool_test::slurp;
using tool_test::ToolRun;

inline void spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs `command` through the shell; status is the exit status (-1 when killed).
inline int shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline bool have_program(const std::string& name) {
  return shell("command -v " + name + " >/dev/null 2>&1") == 0;
}

// The picture in `path` (a sheet the tool wrote, a rendering) as straight
// RGBA, read the way import reads tileset images; a failed read fails the test.
inline RgbaImage read_png(const std::string& path) {
  static const bool ready = al_init() && al_init_image_addon();
  EXPECT_TRUE(ready);
  TmxImage image;
  image.path = path;
  RgbaImage out;
  std::string error;
  EXPECT_TRUE(load_tileset_image(image, out, error)) << error;
  return out;
}

// Base64 (padded) of `bytes`; little-endian bytes of gids; zlib of bytes:
// layer data written by hand.
inline std::string base64_of(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
  }
  if (i + 1 == bytes.size()) {
    const uint32_t v = uint8_t(bytes[i]) << 16;
    out += std::string{digits[v >> 18], digits[(v >> 12) & 63]} + "==";
  } else if (i + 2 == bytes.size()) {
    const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8;
    out += std::string{digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63]} + "=";
  }
  return out;
}

inline std::string gid_bytes(const std::vector<uint32_t>& gids) {
  std::string out;
  for (uint32_t g : gids)
    for (int s = 0; s < 32; s += 8) out += static_cast<char>((g >> s) & 0xFF);
  return out;
}

inline std::string zlib_of(const std::string& bytes) {
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(bytes.data()),
           bytes.size());
  out.resize(size);
  return out;
}

class TmxToolTest : public ::testing::Test {
 public:
  void SetUp() override {
    char name[] = "/tmp/ivrel-tmx-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    tmp = name;
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(tmp);
    else std::fprintf(stderr, "kept the test's files in %s\n", tmp.c_str());
  }

  ToolRun tool(const std::vector<std::string>& args) {
    std::string cmd = "cd " + shell_quoted(tmp) + " && " + shell_quoted(IVREL_TOOL);
    for (const std::string& a : args) cmd += " " + shell_quoted(a);
    cmd += " >" + shell_quoted(tmp + "/.out") + " 2>" + shell_quoted(tmp + "/.err");
    ToolRun r;
    r.status = shell(cmd);
    r.out = slurp(tmp + "/.out");
    r.err = slurp(tmp + "/.err");
    return r;
  }

  // `ivrel-tool dump` of a level, parsed; a failed dump fails the test.
  nlohmann::json dump(const std::string& map, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"dump", map};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun r = tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
  }

  std::string tmp;
};

}  // namespace tmx_test
