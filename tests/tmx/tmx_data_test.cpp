// Layer data decoding on its own: the edges of base64 and CSV that the
// fixtures do not reach.
#include <gtest/gtest.h>

#include "tool/tmx/tmx_data.h"

namespace {

TEST(TmxBase64, DecodesPaddingAndWhitespaceAndRefusesTheRest) {
  std::vector<uint8_t> out;
  // Spaces, newlines and tabs anywhere are skipped and "==" padding is accepted; the same vector
  // is reused, so each decode replaces its contents.
  ASSERT_TRUE(decode_base64(" QU\nJD\tRA== ", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "ABCD");
  ASSERT_TRUE(decode_base64("QUJDREU=", out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "ABCDE");
  ASSERT_TRUE(decode_base64("", out));
  EXPECT_TRUE(out.empty());
  // Refused: lengths that leave a partial group, padding inside or after data, three pad
  // characters, and characters outside the alphabet.
  for (const char* bad : {"QUJ", "QUJDR", "QU=D", "Q===", "QUJD=", "QUJDRA==QQ==", "QU!D"})
    EXPECT_FALSE(decode_base64(bad, out)) << bad;
}

TEST(TmxLayerData, CsvTakesWhitespaceAnywhereAndRefusesEmptyValues) {
  std::vector<uint32_t> gids;
  std::string error;
  // The fourth argument is the expected count; whitespace around values is allowed and 4294967295,
  // the largest 32-bit value, is accepted.
  ASSERT_TRUE(decode_tmx_layer_data("\n 1, 2,\n3 ,4294967295\n", "csv", "", 4, gids, error)) << error;
  EXPECT_EQ(gids, (std::vector<uint32_t>{1, 2, 3, 4294967295u}));
  // Refused: empty values, a trailing comma, a value beyond 32 bits, a negative sign, a space in
  // place of a comma, and empty data, which gives fewer than four values.
  for (const char* bad : {"1,,2,3", "1,2,3,", "1,2,3,4294967296", "", "-1,2,3,4", "1 2,3,4"})
    EXPECT_FALSE(decode_tmx_layer_data(bad, "csv", "", 4, gids, error)) << bad;
  EXPECT_FALSE(decode_tmx_layer_data("1,2,3,4", "csv", "zlib", 4, gids, error));
  EXPECT_EQ(error, "CSV layer data cannot be compressed");
  EXPECT_FALSE(decode_tmx_layer_data("1", "xml", "", 1, gids, error));
}

TEST(TmxLayerData, Base64GidsAreLittleEndianWithTheirFlagBits) {
  std::vector<uint32_t> gids;
  std::string error;
  // 0x80000001, 0x00000102
  ASSERT_TRUE(decode_tmx_layer_data("AQAAgAIBAAA=", "base64", "", 2, gids, error)) << error;
  // The set high bit stays in the gid rather than being stripped.
  EXPECT_EQ(gids, (std::vector<uint32_t>{0x80000001u, 0x102u}));
}

}  // namespace
