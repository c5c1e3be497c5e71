// The Open Recent submenu always equals the recent-files list.
#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/menu_ids.h"
#include "shell/recent_menu.h"
#include "shell/settings.h"

namespace {

// A submenu entry as caption plus command id; operator== lets whole vectors be compared in one
// EXPECT_EQ.
struct Item {
  std::string caption;
  int id;
  bool operator==(const Item& o) const { return caption == o.caption && id == o.id; }
};

// The submenu as Allegro holds it (no window needed: no native menu is made).
class RecentSubmenu : public ::testing::Test {
 protected:
  // A menu can be created and queried without a display, so only the library needs initialising,
  // once for the suite.
  static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }
  // recent_files is global, so it is cleared before and after each test to keep the tests
  // independent of order.
  void SetUp() override {
    reset_shell_settings();
    submenu_ = al_create_menu();
    ASSERT_NE(submenu_, nullptr);
  }
  void TearDown() override {
    al_destroy_menu(submenu_);
    reset_shell_settings();
  }
  // Non-positive positions address items by index in Allegro (0, -1, -2, ...), and a null caption
  // ends the scan. The id is derived from the position rather than read back: position -2 gives
  // RECENT_FIRST_ID + 2.
  std::vector<Item> items() const {
    std::vector<Item> out;
    for (int pos = 0;; pos--) {  // positions count 0, -1, -2, ...
      const char* caption = al_get_menu_item_caption(submenu_, pos);
      if (!caption) break;
      out.push_back({caption, RECENT_FIRST_ID - pos});
    }
    return out;
  }
  // The submenu that should exist: entry i of recent_files, shown through recent_caption, with id
  // RECENT_FIRST_ID + i.
  std::vector<Item> expected() const {
    std::vector<Item> out;
    for (size_t i = 0; i < recent_files.size(); i++)
      out.push_back({recent_caption(recent_files[i]), RECENT_FIRST_ID + (int)i});
    return out;
  }
  ALLEGRO_MENU* submenu_ = nullptr;
};

TEST_F(RecentSubmenu, EqualsTheListAfterEveryRebuild) {
  // Remembered r0, r1, r2, then a map is opened, then one of the old ones again.
  for (const char* p : {"/r0.zqm", "/r1.zqm", "/r2.zqm"}) insert_recent_file(p, true);
  fill_recent_submenu(submenu_, recent_files);
  EXPECT_EQ(items(), expected());
  // Together with r0 to r2 these give twelve distinct paths, so the list has to drop its oldest
  // entries; "/r1.zqm" reappears and must move up rather than be added twice.
  const std::vector<std::string> opened = {"sample.zqm", "/r1.zqm", "/r3.zqm", "/r4.zqm", "/r5.zqm",
                                           "/r6.zqm",    "/r7.zqm", "/r8.zqm", "/r9.zqm", "/r10.zqm"};
  for (const std::string& path : opened) {
    insert_recent_file(path, false);
    fill_recent_submenu(submenu_, recent_files);
    // ASSERT stops at the first bad rebuild so later iterations don't repeat the same failure.
    ASSERT_EQ(items(), expected()) << "after opening " << path;
  }
  EXPECT_EQ(recent_files.size(), 10u);
  EXPECT_EQ(recent_files.front(), "/r10.zqm");
  // With ten entries, the last id equals RECENT_LAST_ID, so the ten ids run from RECENT_FIRST_ID
  // to RECENT_LAST_ID.
  EXPECT_EQ(items().back().id, RECENT_LAST_ID);
}

TEST_F(RecentSubmenu, EmptiesWhateverTheSubmenuHeld) {
  // Items with unrelated ids must all be removed by the rebuild, not only items in the recent id
  // range.
  for (int i = 0; i < 5; i++) al_append_menu_item(submenu_, "stale", 1000 + i, 0, nullptr, nullptr);
  insert_recent_file("/only.zqm", false);
  fill_recent_submenu(submenu_, recent_files);
  EXPECT_EQ(items(), (std::vector<Item>{{"/only.zqm", RECENT_FIRST_ID}}));
}

// 100 characters stay whole; one more cuts the caption to the first 100 and appends "...".
TEST(RecentCaption, LongPathsAreCutAtOneHundredCharacters) {
  const std::string hundred = "/" + std::string(99, 'a');
  EXPECT_EQ(recent_caption(hundred), hundred);
  EXPECT_EQ(recent_caption(hundred + "b"), hundred + "...");
  EXPECT_EQ(recent_caption(""), "");
  // Characters, not bytes: the 100th character may be two bytes long.
  const std::string e_acute = "\xC3\xA9";
  // 99 ASCII characters plus a two-byte character make 100 characters in 101 bytes, so the cut
  // falls after the whole character and never splits it.
  const std::string ninety_nine = "/" + std::string(98, 'a');
  EXPECT_EQ(recent_caption(ninety_nine + e_acute + "b.zqm"), ninety_nine + e_acute + "...");
  const std::string accents = "/" + std::string(40, 'a') + e_acute + e_acute;
  EXPECT_EQ(recent_caption(accents), accents) << "42 characters in 44 bytes";
}

// Each byte that doesn't form valid UTF-8 becomes one replacement character, even a lead byte at
// the very end. A valid four-byte sequence passes through unchanged.
TEST(RecentCaption, BytesThatAreNotTextShowAsReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(recent_caption("/m\xE9p.zqm"), "/m" + replacement + "p.zqm");  // Latin-1
  EXPECT_EQ(recent_caption("/a\xC3"), "/a" + replacement);                  // cut short
  EXPECT_EQ(recent_caption("/\xED\xA0\x80"), "/" + replacement + replacement + replacement);
  EXPECT_EQ(recent_caption("/\xF0\x9F\x97\xBA.zqm"), "/\xF0\x9F\x97\xBA.zqm");  // a map emoji
}

TEST(RecentList, OpeningAgainMovesToTheTopWithoutDuplicate) {
  reset_shell_settings();
  // Eleven inserts push "/m0" out. Reopening "/m4" moves it to the front, and the list stays at
  // ten.
  for (int i = 0; i < 11; i++) insert_recent_file("/m" + std::to_string(i), false);
  insert_recent_file("/m4", false);
  const std::vector<std::string> expected = {"/m4", "/m10", "/m9", "/m8", "/m7",
                                             "/m6", "/m5",  "/m3", "/m2", "/m1"};
  EXPECT_EQ(recent_files, expected);
  // Paths are compared exactly: no normalisation.
  insert_recent_file("/./m4", false);
  EXPECT_EQ(recent_files.front(), "/./m4");
  EXPECT_EQ(recent_files[1], "/m4");
  reset_shell_settings();
}

}  // namespace
