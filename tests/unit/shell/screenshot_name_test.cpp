// The screenshot goes to the first free number; none is overwritten.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/screenshot_name.h"

namespace {

// Each case's files exist only in a set, and the exists callback lets first_free_screenshot_name
// probe names without touching a disk. It returns the lowest free number, or "" when none is free.
TEST(ScreenshotName, FirstGapIsFilled) {
  struct Case {
    const char* name;
    std::set<int> taken;
    std::string expected;  // "" = none free
  };
  std::set<int> all;
  // The expectations below imply SCREENSHOT_LAST_NUMBER is 9998: with every other number taken,
  // 9998 is the one returned.
  for (int n = 0; n <= SCREENSHOT_LAST_NUMBER; n++) all.insert(n);
  std::set<int> all_but_last = all;
  all_but_last.erase(SCREENSHOT_LAST_NUMBER);
  const Case cases[] = {
      {"empty folder", {}, "/h/Ivrel-Screenshot-0000.png"},
      {"0000 and 0002 taken", {0, 2}, "/h/Ivrel-Screenshot-0001.png"},
      {"only the last is free", all_but_last, "/h/Ivrel-Screenshot-9998.png"},
      {"every number taken", all, ""},
  };
  for (const Case& c : cases) {
    std::set<std::string> files;
    for (int n : c.taken) files.insert(screenshot_name("/h", n));
    auto exists = [&](const std::string& path) { return files.count(path) > 0; };
    EXPECT_EQ(first_free_screenshot_name("/h", exists), c.expected) << c.name;
  }
}

}  // namespace
