// The recovery sidecar's text and the recovery folder's place.
#include <gtest/gtest.h>

#include <string>

#include "editor/recovery/recovery_info.h"
#include "editor/recovery/recovery_location.h"

namespace {

TEST(RecoveryInfoTest, EveryFieldReadsBackExactlyWhateverBytesAPathHolds) {
  RecoveryInfo info;
  // A backslash, a newline, an equals sign, a space and the bytes 0xff and 0xfe, all in one path,
  // so each must come back unchanged after formatting and parsing.
  info.original = std::string("/levels/odd\\name\nwith=signs \xff\xfe.zqm");
  info.original_unloadable = true;
  info.level_type = LEVEL_TYPE_MAP;
  info.layout = LEVEL_TYPE_NAMED_AREA;
  // A literal backslash followed by n, which must come back as those two characters and not as a
  // newline.
  info.tiles_folder = "/tiles/\\n literally";
  info.tile_size = 12;
  info.written = 1700000123;
  info.copy = "123-45-0.7.named-area";

  RecoveryInfo back;
  ASSERT_TRUE(parse_recovery_info(format_recovery_info(info), back));
  EXPECT_EQ(back.original, info.original);
  EXPECT_TRUE(back.original_unloadable);
  EXPECT_EQ(back.level_type, info.level_type);
  EXPECT_EQ(back.layout, info.layout);
  EXPECT_EQ(back.tiles_folder, info.tiles_folder);
  EXPECT_EQ(back.tile_size, info.tile_size);
  EXPECT_EQ(back.written, info.written);
  EXPECT_EQ(back.copy, info.copy);
  // The parsed copy counts as describing the same level as the info it came from.
  EXPECT_TRUE(back.describes_same_level(info));
}

TEST(RecoveryInfoTest, ANewMapHasNoOriginal) {
  RecoveryInfo info;
  // Only copy is set; an empty original must survive the round trip as empty.
  info.copy = "1-2-0.1.zqm";
  RecoveryInfo back;
  ASSERT_TRUE(parse_recovery_info(format_recovery_info(info), back));
  EXPECT_EQ(back.original, "");
}

TEST(RecoveryInfoTest, ATextThatIsNotASidecarIsRefused) {
  // The least text accepted here: the header line, a copy and a layout, with written also given; a
  // key the parser does not know is skipped, not refused.
  const std::string good = "ivrel-recovery 1\ncopy=1-2-0.1.zqm\nlayout=1\nwritten=5\n";
  RecoveryInfo info;
  ASSERT_TRUE(parse_recovery_info(good, info));
  ASSERT_TRUE(parse_recovery_info(good + "later_key=anything\n", info));  // newer versions

  // Each text must be refused: wrong header, copy or layout missing, layout 5 or 1x,
  // original_unloadable of 2, a copy in another folder or starting with a dot, a last line with no
  // newline, a line with no equals sign, an unknown or trailing escape, or a time too large.
  const struct {
    const char* label;
    std::string text;
  } refused[] = {
      {"empty", ""},
      {"other format", "ivrel-recovery 2\ncopy=1-2-0.1.zqm\nlayout=1\n"},
      {"no copy", "ivrel-recovery 1\nlayout=1\n"},
      {"no layout", "ivrel-recovery 1\ncopy=1-2-0.1.zqm\n"},
      {"layout out of range", "ivrel-recovery 1\ncopy=a.1.zqm\nlayout=5\n"},
      {"layout not a number", "ivrel-recovery 1\ncopy=a.1.zqm\nlayout=1x\n"},
      {"unloadable not a flag", "ivrel-recovery 1\ncopy=a.1.zqm\nlayout=1\noriginal_unloadable=2\n"},
      {"copy in another folder", "ivrel-recovery 1\ncopy=../a.1.zqm\nlayout=1\n"},
      {"hidden copy", "ivrel-recovery 1\ncopy=.a.1.zqm\nlayout=1\n"},
      {"cut short", "ivrel-recovery 1\ncopy=a.1.zqm\nlayout=1"},
      {"line without =", "ivrel-recovery 1\ncopy=a.1.zqm\nlayout=1\nwritten\n"},
      {"unknown escape", "ivrel-recovery 1\ncopy=a\\t.1.zqm\nlayout=1\n"},
      {"escape at the end", "ivrel-recovery 1\ncopy=a.1.zqm\\\nlayout=1\n"},
      {"time beyond range", "ivrel-recovery 1\ncopy=a.1.zqm\nlayout=1\nwritten=99999999999999999999\n"},
  };
  // The same info is reused for every case; only the result is checked.
  for (const auto& c : refused) EXPECT_FALSE(parse_recovery_info(c.text, info)) << c.label;
}

// An absolute state folder is used with any trailing slash dropped; an unset, empty or relative
// one falls back to home/.local/state; and with no home to fall back on the result is empty.
TEST(RecoveryLocationTest, StateFolderFromTheEnvironment) {
  const struct {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/state", "/home/u", "/state/Brackwyn/Ivrel/recovery"},
      {"/state/", "/home/u", "/state/Brackwyn/Ivrel/recovery"},
      {nullptr, "/home/u", "/home/u/.local/state/Brackwyn/Ivrel/recovery"},
      {"", "/home/u", "/home/u/.local/state/Brackwyn/Ivrel/recovery"},
      {"relative/state", "/home/u", "/home/u/.local/state/Brackwyn/Ivrel/recovery"},
      {"/", "/home/u", "/Brackwyn/Ivrel/recovery"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {"relative", nullptr, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(recovery_folder_for(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

}  // namespace
