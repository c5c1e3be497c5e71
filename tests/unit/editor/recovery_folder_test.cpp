// The recovery folder shared by several editors: each keeps its own copy,
// copies of editors that are gone are found (newest first) and only then,
// and a kill at any moment leaves a whole copy.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/recovery/recovery_folder.h"
#include "tests/support/unprivileged_child.h"
#include "tests/unit/editor/sheet_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

RecoveryInfo info_for(const std::string& original) {
  RecoveryInfo info;
  info.original = original;
  info.level_type = info.layout = LEVEL_TYPE_DEFAULT;
  info.tiles_folder = "/tiles";
  info.tile_size = 16;
  return info;
}

bool write(RecoveryFolder& folder, const std::string& bytes, const std::string& original) {
  std::string error;
  const bool ok = folder.write_copy(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                    info_for(original), error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

class RecoveryFolderTest : public ::testing::Test {
 protected:
  // An editor's session in the test folder; destroying it without close()
  // is what a kill leaves behind.
  std::unique_ptr<RecoveryFolder> editor() {
    auto folder = std::make_unique<RecoveryFolder>();
    std::string error;
    EXPECT_TRUE(folder->open(path, error)) << error;
    return folder;
  }

  sheet_test::TempDir dir;
  const std::string path = dir.file("state/Brackwyn/Ivrel/recovery");
};

TEST_F(RecoveryFolderTest, TwoRunningEditorsKeepTheirOwnCopiesAndNeitherSeesTheOthers) {
  auto first = editor(), second = editor();
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
  ASSERT_NE(first->session_id(), second->session_id());
  write(*first, "first level", "/maps/a.zqm");
  write(*second, "second level", "");
  write(*first, "first level, later", "/maps/a.zqm");

  EXPECT_TRUE(first->claim_orphans().empty());
  EXPECT_TRUE(second->claim_orphans().empty());
  EXPECT_EQ(read_file(path + "/" + first->copy_info().copy), "first level, later");
  EXPECT_EQ(read_file(path + "/" + second->copy_info().copy), "second level");
  // Each editor: its lock, its sidecar and its latest copy, nothing else.
  EXPECT_EQ(names_in(path).size(), 6u);

  // The second one exits normally: nothing of it remains, the first is untouched.
  second->close();
  EXPECT_EQ(names_in(path).size(), 3u);
  EXPECT_TRUE(first->claim_orphans().empty());
  // A Save: the copy goes, the session stays.
  first->remove_copy();
  EXPECT_EQ(names_in(path), std::vector<std::string>{first->session_id() + ".lock"});
}

TEST_F(RecoveryFolderTest, CopiesOfGoneEditorsAreOfferedNewestFirstAndLeftoversCleared) {
  // Three sessions that "crashed" at different times (sidecars written by
  // hand, with no lock file: found all the same), one that crashed before its
  // first copy, and a lock file whose maker died before naming it.
  fs::create_directories(path);
  for (const auto& [id, written] : {std::pair<std::string, int>{"10-1-0", 100},
                                    {"30-1-0", 300}, {"20-1-0", 200}}) {
    RecoveryInfo info = info_for("/maps/" + id + ".zqm");
    info.written = written;
    info.copy = id + ".4.zqm";
    write_file(path + "/" + info.copy, "level of " + id);
    write_file(path + "/" + id + ".3.zqm", "older copy");  // its removal was cut short
    write_file(path + "/." + id + ".5.zqm.Ab12Cd", "half-written");
    write_file(path + "/" + id + ".recovery", format_recovery_info(info));
  }
  write_file(path + "/40-1-0.lock", "");
  write_file(path + "/.lock-Zz9Yy8", "");
  write_file(path + "/50-1-0.recovery", "not a sidecar\n");

  auto me = editor();
  std::vector<OrphanCopy> orphans = me->claim_orphans();
  ASSERT_EQ(orphans.size(), 4u);
  EXPECT_EQ(orphans[0].id, "30-1-0");
  EXPECT_EQ(orphans[1].id, "20-1-0");
  EXPECT_EQ(orphans[2].id, "10-1-0");
  EXPECT_FALSE(orphans[3].readable) << "an unreadable sidecar comes last";
  EXPECT_EQ(read_file(me->copy_path(orphans[0])), "level of 30-1-0");
  EXPECT_EQ(orphans[0].info.original, "/maps/30-1-0.zqm");

  // Another editor starting meanwhile sees none of them: they are claimed.
  auto meanwhile = editor();
  EXPECT_TRUE(meanwhile->claim_orphans().empty());
  meanwhile->close();

  const std::vector<std::string> expected = {
      "10-1-0.4.zqm", "10-1-0.lock", "10-1-0.recovery", "20-1-0.4.zqm", "20-1-0.lock",
      "20-1-0.recovery", "30-1-0.4.zqm", "30-1-0.lock", "30-1-0.recovery", "50-1-0.lock",
      "50-1-0.recovery", me->session_id() + ".lock"};
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(names_in(path), sorted);

  // No: removed. Unreadable: moved aside. Closed box: left for later.
  me->discard(orphans[0]);
  std::string where;
  ASSERT_TRUE(me->set_aside(orphans[3], where));
  EXPECT_EQ(where, path + "/kept");
  EXPECT_EQ(names_in(where), std::vector<std::string>{"50-1-0.recovery"});
  me->release(orphans[1]);
  me->release(orphans[2]);
  me.reset();
  auto later = editor();
  orphans = later->claim_orphans();
  ASSERT_EQ(orphans.size(), 2u);
  EXPECT_EQ(orphans[0].id, "20-1-0");
  EXPECT_EQ(orphans[1].id, "10-1-0");
}

TEST_F(RecoveryFolderTest, AGoneEditorsCopyIsFoundOnlyOnceItsEditorIsGone) {
  auto crashed = editor();
  write(*crashed, "unsaved work", "/maps/a.zqm");
  auto other = editor();
  EXPECT_TRUE(other->claim_orphans().empty()) << "its editor still runs";
  const std::string id = crashed->session_id();
  crashed.reset();  // killed: the lock goes with the process, the files stay

  std::vector<OrphanCopy> orphans = other->claim_orphans();
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].id, id);
  EXPECT_EQ(read_file(other->copy_path(orphans[0])), "unsaved work");

  // Yes: this editor carries the copy on under that session.
  other->adopt(orphans[0]);
  EXPECT_EQ(other->session_id(), id);
  EXPECT_TRUE(other->has_copy());
  write(*other, "unsaved work, edited on", "/maps/a.zqm");
  auto third = editor();
  EXPECT_TRUE(third->claim_orphans().empty());
  third->close();
  EXPECT_EQ(names_in(path), (std::vector<std::string>{id + ".2.zqm", id + ".lock", id + ".recovery"}));
  other->close();
  EXPECT_TRUE(names_in(path).empty());
}

TEST_F(RecoveryFolderTest, AKillAtAnyMomentLeavesTheLastWholeCopy) {
  auto me = editor();
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RecoveryFolder writer;
      std::string error;
      if (!writer.open(path, error)) _exit(1);
      for (int n = 0;; ++n) {
        const std::string bytes = "copy " + std::to_string(n) + std::string(n % 5000, 'x');
        writer.write_copy(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                          info_for("/maps/a.zqm"), error);
      }
    }
    usleep(2000 + random() % 20000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    std::vector<OrphanCopy> orphans = me->claim_orphans();
    ASSERT_LE(orphans.size(), 1u);
    for (OrphanCopy& orphan : orphans) {  // none when killed before the first copy
      ASSERT_TRUE(orphan.readable);
      const std::string copy = read_file(me->copy_path(orphan));
      const int n = std::atoi(copy.c_str() + 5);
      EXPECT_EQ(copy, "copy " + std::to_string(n) + std::string(n % 5000, 'x'));
      me->discard(orphan);
    }
    EXPECT_EQ(names_in(path), std::vector<std::string>{me->session_id() + ".lock"});
  }
}

TEST_F(RecoveryFolderTest, AFolderThatCannotBeMadeOrWrittenIsReported) {
  write_file(dir.file("file"), "");
  RecoveryFolder under_a_file;
  std::string error;
  EXPECT_FALSE(under_a_file.open(dir.file("file/recovery"), error));
  EXPECT_NE(error.find("file/recovery"), std::string::npos) << error;
  EXPECT_FALSE(under_a_file.write_copy(reinterpret_cast<const uint8_t*>("x"), 1,
                                       info_for(""), error));

  RecoveryFolder nowhere;
  EXPECT_FALSE(nowhere.open("", error));

  // A folder this user may not write (checked as a user without privileges).
  const std::string read_only = dir.file("read-only");
  fs::create_directories(read_only);
  chmod(dir.path.c_str(), 0755);
  chmod(read_only.c_str(), 0555);
  EXPECT_EQ(unprivileged::run_as_nobody([&] {
              RecoveryFolder folder;
              std::string why;
              return folder.open(read_only, why) ? 1 : 0;
            }),
            0);
}

TEST_F(RecoveryFolderTest, AFolderRemovedWhileRunningIsMadeAgainForTheNextCopy) {
  auto me = editor();
  write(*me, "one", "");
  fs::remove_all(dir.file("state"));
  ASSERT_TRUE(write(*me, "two", ""));
  EXPECT_EQ(read_file(path + "/" + me->copy_info().copy), "two");
  EXPECT_TRUE(editor()->claim_orphans().empty());
}

}  // namespace
