// The Save and Save As commands: file names, the save folder, the type-change
// question, the boxes, and failed writes that must leave the old file alone.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "editor/mapfile/mapfile.h"
#include "tests/support/unprivileged_child.h"
#include "tests/unit/editor/mapfile_test_support.h"

namespace {

using mapfile_test::MapfileTest;

// The box a successful Save shows. Boxes are compared whole with ==, so the title, heading, text
// and kind must all match what the editor shows.
const test_host::MessageBox kSavedBox{"Saved", "", "The map has been saved.", MSGBOX_PLAIN};
// Every failed write in this file shows this one box, whatever the cause. The cause itself is
// checked separately through last_save_error.
const test_host::MessageBox kSaveErrorBox{"Save Error", "Invalid input!",
                                          "File could not be saved at this location!",
                                          MSGBOX_PLAIN};
// Asked when a save would change the type of a loaded level. In the tests below, box answer 1 goes
// on to write the new type and answer 2 declines it.
const test_host::MessageBox kTypeChangeQuestion{
    "Warning",
    "Changing the level type can cause information loss. We recommend backing up this level "
    "before proceeding.",
    "Proceed anyway?", MSGBOX_YES_NO};

// Only the names directly inside the folder, as a set so that order does not matter. Comparing the
// set before and after a failed save shows that no temporary or partial file was left behind.
std::set<std::string> entries_of(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

std::string save_dir_of(const Iv_Leveleditor& e) {
  return e.save_dir ? al_path_cstr(e.save_dir, '/') : "<none>";
}

class SaveTest : public MapfileTest {
 protected:
  // Every box the test host recorded since its last reset, oldest first.
  const std::vector<test_host::MessageBox>& boxes() const { return test_host::state().boxes; }
};

TEST_F(SaveTest, UndoAcrossASaveMarksTheLevelChanged) {
  // edit 1, save, edit 2: the file holds edit 1.
  editor->filename = path("level.zqm");
  // Each edit is preceded by an undo step and marks the level changed, as an editing tool would.
  editor->push_undo(true);
  editor->tiles.edit(0, 0, 0).solid = true;
  editor->changed = true;
  ASSERT_TRUE(editor->save(false));
  editor->push_undo(true);
  editor->tiles.edit(0, 1, 0).solid = true;
  editor->changed = true;

  // The changed flag is judged against the undo step that was saved, in both directions. Undoing
  // to it clears the flag, and undoing past it sets the flag again.
  editor->doUndo();
  EXPECT_FALSE(editor->changed) << "back at the saved state";
  editor->doUndo();
  EXPECT_TRUE(editor->changed) << "before edit 1: differs from the file, exit must warn";
  // Redo must treat the saved step the same way undo does.
  editor->doRedo();
  EXPECT_FALSE(editor->changed) << "redone up to the saved state";
  editor->doRedo();
  EXPECT_TRUE(editor->changed);
}

TEST_F(SaveTest, SaveWritesToTheCurrentFileAndSaysSo) {
  editor->filename = path("level.zqm");
  editor->short_filename = "level.zqm";
  editor->changed = true;

  // A level that already has a name saves straight to it: no chooser, one Saved box, one entry in
  // the recent list, and old_filename set to the file.
  EXPECT_TRUE(editor->save(false));

  EXPECT_EQ(boxes(), std::vector<test_host::MessageBox>{kSavedBox});
  EXPECT_TRUE(test_host::state().chooser_starts.empty()) << "no dialog for a named level";
  EXPECT_EQ(test_host::state().recent, std::vector<std::string>{path("level.zqm")});
  EXPECT_FALSE(editor->changed);
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_DEFAULT);
  EXPECT_EQ(editor->old_filename, path("level.zqm"));
  EXPECT_TRUE(std::filesystem::exists(path("level.zqm")));
}

TEST_F(SaveTest, SaveAsUsesTheChosenPathAndRemembersItsFolder) {
  std::filesystem::create_directory(path("sub"));
  // The chooser hands back the prepared paths in order, one per opening.
  test_host::state().save_paths = {path("sub/new.zqm")};

  EXPECT_TRUE(editor->save(true));

  // The first chooser starts with an empty folder because no save folder is remembered yet.
  EXPECT_EQ(test_host::state().chooser_starts, std::vector<std::string>{""});
  EXPECT_EQ(editor->filename, path("sub/new.zqm"));
  EXPECT_EQ(editor->short_filename, "new.zqm");
  EXPECT_EQ(save_dir_of(*editor), path("sub") + "/");
  EXPECT_TRUE(std::filesystem::exists(path("sub/new.zqm")));

  test_host::state().save_paths = {path("other.zqm")};
  EXPECT_TRUE(editor->save(true));
  // The folder of the first chosen file, sub/, is where the second Save As chooser starts.
  EXPECT_EQ(test_host::state().chooser_starts.back(), path("sub") + "/");
}

TEST_F(SaveTest, SaveOfAnUnnamedLevelAsksForAName) {
  test_host::state().save_paths = {path("named.zqm")};
  // Save on a level with no name behaves as Save As, so the chooser opens exactly once.
  EXPECT_TRUE(editor->save(false));
  EXPECT_EQ(test_host::state().chooser_starts.size(), 1u);
  EXPECT_EQ(editor->filename, path("named.zqm"));
}

TEST_F(SaveTest, CancelledSaveAsDoesNothingAndShowsNoBox) {
  editor->filename = path("kept.zqm");
  editor->changed = true;
  // No path is prepared, so the chooser gives none. The save returns false and changes neither the
  // name nor the changed flag.
  EXPECT_FALSE(editor->save(true));
  EXPECT_EQ(test_host::state().chooser_starts.size(), 1u);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(editor->filename, path("kept.zqm"));
  EXPECT_TRUE(editor->changed);
  // Not even a temporary file appears in the folder.
  EXPECT_TRUE(entries_of(dir.path).empty());
}

// File-name mode: a level loaded from a .zqm file and saved under a .map name.
class TypeChangeTest : public SaveTest {
 protected:
  // Writes one tile to old.zqm and loads it back, so the level counts as loaded with a known type.
  // The later reset keeps the set-up's boxes and recent entries out of the tests. Tile size 16 is
  // asserted so that a switch to another size shows up.
  void SetUp() override {
    SaveTest::SetUp();
    use_filename_based_level_types = true;
    editor->tiles.edit(0, 0, 0) = sheet_tile(5);
    ASSERT_TRUE(editor->save(path("old.zqm"), LEVEL_TYPE_UNKNOWN));
    ASSERT_TRUE(load_file(path("old.zqm")));
    editor->filename = path("old.zqm");  // as the shell's Open sets it
    editor->short_filename = "old.zqm";
    editor->changed = true;
    test_host::reset();
    ASSERT_EQ(General::tileSize, 16);
  }
};

TEST_F(TypeChangeTest, NoKeepsTheLevelItsTypeAndItsName) {
  std::filesystem::create_directory(path("sub"));
  test_host::state().save_paths = {path("sub/new.map")};
  // Answer 2 declines the type change.
  test_host::state().box_answers = {2};

  // Declining turns the save into a failure: the question, then the Save Error box, and no file is
  // written.
  EXPECT_FALSE(editor->save(true));

  EXPECT_EQ(boxes(), (std::vector<test_host::MessageBox>{kTypeChangeQuestion, kSaveErrorBox}));
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_DEFAULT);
  EXPECT_EQ(editor->filename, path("old.zqm"));
  EXPECT_EQ(editor->short_filename, "old.zqm");
  EXPECT_TRUE(editor->changed);
  EXPECT_FALSE(std::filesystem::exists(path("sub/new.map")));
  EXPECT_EQ(save_dir_of(*editor), path("sub") + "/") << "the chosen folder is kept";
  // The settings of the declined type are put back as well.
  EXPECT_EQ(General::tileSize, 16);
  // Declining also restores the settings of the current type, not only its type value.
  EXPECT_TRUE(one_solids_layer);
  EXPECT_TRUE(test_host::state().recent.empty());
}

TEST_F(TypeChangeTest, YesWritesTheNewTypeAndAppliesIt) {
  // Solids start undrawn on every layer, so drawing on all layers afterwards shows that the map
  // type's settings were applied.
  draw_solids.assign(editor->layers, false);
  test_host::state().save_paths = {path("new.map")};
  test_host::state().box_answers = {1};

  EXPECT_TRUE(editor->save(true));

  EXPECT_EQ(boxes(), (std::vector<test_host::MessageBox>{kTypeChangeQuestion, kSavedBox}));
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_MAP);
  // Applying the map type changes the tile size from the 16 asserted in SetUp to 12.
  EXPECT_EQ(General::tileSize, 12);
  EXPECT_EQ(draw_solids, std::vector<bool>(editor->layers, true));
  EXPECT_FALSE(editor->changed);
  // A type-2 file: no magic, int16 width 20 first.
  const std::string bytes = sheet_test::read_bytes(path("new.map"));
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x14\x00\x14\x00\x04", 5));
}

TEST_F(SaveTest, NewLevelChangesTypeWithoutAQuestion) {
  use_filename_based_level_types = true;
  // A fresh level has no type yet, so nothing can be lost and no question is asked.
  ASSERT_EQ(editor->level_type, LEVEL_TYPE_UNKNOWN);
  test_host::state().save_paths = {path("new.map")};
  EXPECT_TRUE(editor->save(true));
  EXPECT_EQ(boxes(), std::vector<test_host::MessageBox>{kSavedBox});
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_MAP);
}

TEST_F(TypeChangeTest, StoreAsksNothingAndKeepsTheNewName) {
  // store is the quiet path. It takes the type from the .map name, shows no box, adopts the new
  // name and clears changed.
  EXPECT_TRUE(editor->store(path("new.map"), LEVEL_TYPE_UNKNOWN));
  EXPECT_TRUE(boxes().empty()) << "no question, no report";
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_MAP);
  EXPECT_EQ(editor->filename, path("new.map"));
  EXPECT_EQ(editor->short_filename, "new.map");
  EXPECT_FALSE(editor->changed);
  EXPECT_TRUE(load_file(path("new.map")));
}

TEST_F(TypeChangeTest, FailedStoreKeepsTheLevelAsItWas) {
  // An explicit area type written into a folder that does not exist. It fails without a box,
  // records a reason, and applies neither the type nor the name.
  EXPECT_FALSE(editor->store(path("missing/new.map"), LEVEL_TYPE_AREA));
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(last_save_error().empty());
  EXPECT_EQ(editor->level_type, LEVEL_TYPE_DEFAULT);
  EXPECT_EQ(editor->filename, path("old.zqm"));
  EXPECT_EQ(editor->short_filename, "old.zqm");
  EXPECT_TRUE(editor->changed);
}

// ---- Failed writes -----------------------------------------------------------

// Ways a write can fail even for root. Each leaves `old.zqm` (13 bytes) as it
// was, or no file where there was none, and no stray file in the folder.
struct FailureCase {
  // Also used as the test name, through PrintTo and the naming lambda of the instantiation.
  const char* label;
  const char* target;                             // relative to the temporary folder
  // Runs after old.zqm is written and before the folder is listed, so whatever it creates counts
  // as already there.
  std::function<void(const std::string&)> setup;  // gets the folder's path
};

// Makes gtest print the label instead of the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

const FailureCase kFailures[] = {
    {"folder_missing", "missing/level.zqm", [](const std::string&) {}},
    {"target_is_a_folder", "folder", [](const std::string& d) {
       // The target is a folder that is not empty, so it cannot be replaced by the new file.
       std::filesystem::create_directory(d + "/folder");
       std::ofstream(d + "/folder/inside") << "x";
     }},
    {"tile_numbers_unknown_without_sheet", "old.zqm", [](const std::string&) {
       // A named-area save of a tile whose number is unknown. The target is old.zqm itself, so
       // this failure happens over an existing file.
       command_line_level_type = LEVEL_TYPE_NAMED_AREA;
       levelEditor->tiles.edit(0, 0, 0).number = TILE_NUMBER_UNKNOWN;
       levelEditor->tiles.edit(0, 0, 0).sheet = 0;
     }},
};

class FailedWriteTest : public SaveTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // old.zqm: a 1 x 1 level of one layer, 13 bytes.
  void write_old_file() {
    // 4 bytes of text, then 2 + 2 + 1 + 1 + 1 + 2, for 13 bytes in all.
    const MapBytes old = MapBytes().text("ZQ3!").i16(1).i16(1).u8(1).u8(0).u8(0).i16(0);
    ASSERT_TRUE(old.write_to(path("old.zqm")));
    // Read back from disk, so later checks compare against the exact bytes stored.
    old_bytes = sheet_test::read_bytes(path("old.zqm"));
  }
  std::string old_bytes;
};

TEST_P(FailedWriteTest, KeepsTheOldFileAndTheLevelState) {
  const FailureCase& c = GetParam();
  write_old_file();
  // Runs before the listing, so files the case itself creates are not counted as strays.
  c.setup(dir.path);
  const std::set<std::string> before = entries_of(dir.path);
  editor->filename = path("old.zqm");
  editor->short_filename = "old.zqm";
  editor->changed = true;
  // Save As aims at the case's target, not at old.zqm, except in the case whose target is old.zqm.
  test_host::state().save_paths = {path(c.target)};

  EXPECT_FALSE(editor->save(true));

  EXPECT_EQ(boxes(), std::vector<test_host::MessageBox>{kSaveErrorBox});
  EXPECT_FALSE(last_save_error().empty());
  EXPECT_EQ(sheet_test::read_bytes(path("old.zqm")), old_bytes);
  EXPECT_EQ(entries_of(dir.path), before) << "no file left behind";
  EXPECT_TRUE(editor->changed);
  EXPECT_EQ(editor->filename, path("old.zqm"));
  EXPECT_EQ(editor->short_filename, "old.zqm");
  EXPECT_TRUE(test_host::state().recent.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWriteTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.label); });

// Permissions do not stop root: the save runs in a child that, when started
// as root, first becomes the unprivileged user "nobody".
TEST_F(FailedWriteTest, ReadOnlyFolder) {
  // Outside the range 0 to 7 that the fault bits 1, 2 and 4 can form, so it cannot be mistaken for
  // a fault.
  constexpr int kCannotDropRoot = 100;
  write_old_file();
  // Read and search only: no new file can be created or renamed in the folder.
  chmod(dir.path.c_str(), 0555);
  editor->filename = path("old.zqm");
  editor->short_filename = "old.zqm";
  editor->changed = true;

  // The identity change happens only in the child, so the test process keeps its own identity.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // setgroups and setgid must come before setuid, because after setuid the process may no longer
    // change its groups.
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      const uid_t uid = nobody ? nobody->pw_uid : 65534;
      const gid_t gid = nobody ? nobody->pw_gid : 65534;
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(kCannotDropRoot);
    }
    // Starts the child's records empty, so only its own save is checked.
    test_host::reset();
    const bool saved = editor->save(false);
    const auto& shown = test_host::state().boxes;
    int faults = 0;
    if (saved) faults |= 1;
    if (shown.size() != 1 || !(shown[0] == kSaveErrorBox)) faults |= 2;
    if (!editor->changed || editor->filename != path("old.zqm")) faults |= 4;
    // Each failed check sets one bit of the exit status. _exit skips exit handlers, so only the
    // parent reports to gtest.
    _exit(faults);
  }
  int status = 0;
  const pid_t waited = waitpid(child, &status, 0);
  // Permissions are restored before any assertion can return, so the temporary folder can still be
  // removed.
  chmod(dir.path.c_str(), 0755);
  ASSERT_EQ(waited, child);
  ASSERT_TRUE(WIFEXITED(status)) << "the save died (signal " << WTERMSIG(status) << ")";
  if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong boxes, 4: level state changed";
  EXPECT_EQ(sheet_test::read_bytes(path("old.zqm")), old_bytes);
  // Only old.zqm remains; no temporary file was left in the folder.
  EXPECT_EQ(entries_of(dir.path), std::set<std::string>{"old.zqm"});
}

// The disk fills up half way: the file size limit cuts the write short. Run
// in a child, where the limit and the ignored SIGXFSZ cannot touch the tests.
TEST_F(FailedWriteTest, WriteCutShortByTheFileSizeLimit) {
  write_old_file();
  editor->filename = path("old.zqm");
  editor->short_filename = "old.zqm";
  editor->changed = true;  // the 20 x 20 x 4 level needs about 2 KB

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child.
    signal(SIGXFSZ, SIG_IGN);
    // 64 bytes lets the save begin but not finish. The 13-byte old.zqm is already within the
    // limit.
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    test_host::reset();
    const bool saved = editor->save(false);
    const auto& shown = test_host::state().boxes;
    int faults = 0;
    if (saved) faults |= 1;
    if (shown.size() != 1 || !(shown[0] == kSaveErrorBox)) faults |= 2;
    if (!editor->changed || editor->filename != path("old.zqm")) faults |= 4;
    _exit(faults);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the save died (signal " << WTERMSIG(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong boxes, 4: level state changed";
  EXPECT_EQ(sheet_test::read_bytes(path("old.zqm")), old_bytes);
  EXPECT_EQ(entries_of(dir.path), std::set<std::string>{"old.zqm"});
}

TEST_F(SaveTest, ReplacedFileKeepsItsPermissions) {
  ASSERT_TRUE(MapBytes().text("old").write_to(path("level.zqm")));
  // The saved file must keep this mode, 0640, rather than get a default one.
  chmod(path("level.zqm").c_str(), 0640);
  ASSERT_TRUE(editor->save(path("level.zqm"), LEVEL_TYPE_UNKNOWN));
  struct stat st;
  ASSERT_EQ(stat(path("level.zqm").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SaveTest, SavingThroughASymbolicLinkReplacesItsTarget) {
  std::filesystem::create_directory(path("real"));
  ASSERT_TRUE(MapBytes().text("old").write_to(path("real/level.zqm")));
  std::filesystem::create_symlink(path("real/level.zqm"), path("link.zqm"));
  ASSERT_TRUE(editor->save(path("link.zqm"), LEVEL_TYPE_UNKNOWN));
  // The link stays a link. The file it points to gets the new content, and real/ gains no other
  // file.
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.zqm")));
  // A type-default file begins with the same four bytes of text that old.zqm starts with.
  EXPECT_EQ(sheet_test::read_bytes(path("real/level.zqm")).substr(0, 4), "ZQ3!");
  EXPECT_EQ(entries_of(path("real")), std::set<std::string>{"level.zqm"});
}

// A read-only file in a folder anyone may write (so the rename would succeed):
// the user's Save is refused with the Save Error box and the file is kept.
// Root may write anything, so the save runs as an unprivileged user.
TEST_F(FailedWriteTest, ReadOnlyFileIsRefused) {
  write_old_file();
  chmod(dir.path.c_str(), 0777);  // no sticky bit: only the file's own mode protects it
  // The file is read-only while its folder is writable, so only a check of the file's own mode can
  // refuse the save.
  chmod(path("old.zqm").c_str(), 0444);
  editor->filename = path("old.zqm");
  editor->short_filename = "old.zqm";
  editor->changed = true;

  // Returns the lambda's result from an unprivileged child, or -1 if the child itself fails.
  const int faults = unprivileged::run_as_nobody([&] {
    test_host::reset();
    int f = 0;
    if (editor->save(false)) f |= 1;
    const auto& shown = test_host::state().boxes;
    if (shown.size() != 1 || !(shown[0] == kSaveErrorBox)) f |= 2;
    // The recorded reason must say that the file is not writable.
    if (last_save_error().find("not writable") == std::string::npos) f |= 4;
    if (!editor->changed) f |= 8;
    return f;
  });
  // Makes the folder no longer writable by anyone.
  chmod(dir.path.c_str(), 0700);
  EXPECT_EQ(faults, 0) << "1: saved, 2: wrong boxes, 4: reason, 8: changed cleared, -1: child";
  EXPECT_EQ(sheet_test::read_bytes(path("old.zqm")), old_bytes);
  struct stat st;
  ASSERT_EQ(stat(path("old.zqm").c_str(), &st), 0);
  // Neither the file's content nor its mode was touched.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(entries_of(dir.path), std::set<std::string>{"old.zqm"});
}

TEST_F(SaveTest, SavingThroughADanglingLinkCreatesTheFileItNames) {
  std::filesystem::create_directory(path("real"));
  // A relative link target is resolved from the link's own folder, and nothing exists there yet.
  std::filesystem::create_symlink("real/new.zqm", path("link.zqm"));
  ASSERT_TRUE(editor->save(path("link.zqm"), LEVEL_TYPE_UNKNOWN));
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.zqm")));
  EXPECT_EQ(sheet_test::read_bytes(path("real/new.zqm")).substr(0, 4), "ZQ3!");
}

}  // namespace
