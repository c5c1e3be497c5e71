// The worker writes a copy only when the level changed since the last one,
// removes it on request, and reports failures without stopping.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/recovery/recovery_worker.h"
#include "tests/support/editing_fixture.h"
#include "tests/unit/editor/sheet_test_support.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from a type 1 level of 10 by 8 cells and 2 layers.
class RecoveryWorkerTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    command_line_level_type = LEVEL_TYPE_DEFAULT;
    apply_level_type(LEVEL_TYPE_DEFAULT);
    new_level(10, 8, 2);
  }

  void open_folder(const std::string& at) {
    std::string error;
    ASSERT_TRUE(folder.open(at, error)) << error;
  }
  // wait_idle makes the status read afterwards reflect this capture.
  void capture_and_submit(RecoveryWorker& worker) {
    std::unique_ptr<RecoveryCapture> capture = worker.take_buffer();
    capture_level(*editor, *capture);
    worker.submit(std::move(capture));
    worker.wait_idle();
  }
  // Reads the copy the folder currently names.
  std::string current_copy() const {
    std::ifstream in(folder.path() + "/" + folder.copy_info().copy, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  sheet_test::TempDir dir;
  RecoveryFolder folder;
};

TEST_F(RecoveryWorkerTest, WritesOnlyWhatChangedAndRemovesOnRequest) {
  open_folder(dir.file("recovery"));
  std::atomic<int> jobs{0};
  RecoveryWorker worker(folder, [&] { ++jobs; });

  put(1, 1, 0, 4);
  capture_and_submit(worker);
  EXPECT_EQ(worker.status().writes, 1u);
  EXPECT_FALSE(worker.status().failing);
  ASSERT_TRUE(folder.has_copy());
  const std::string first = current_copy();

  // An unchanged capture is not written again, so writes stays at 1.
  capture_and_submit(worker);  // nothing changed
  EXPECT_EQ(worker.status().writes, 1u);
  // Only the name changes, so a second write happens while the copy's bytes stay equal to the
  // first.
  editor->filename = "/maps/named.zqm";  // the same cells under a name: a new description
  capture_and_submit(worker);
  EXPECT_EQ(worker.status().writes, 2u);
  EXPECT_EQ(current_copy(), first);

  put(2, 1, 1, 5);
  capture_and_submit(worker);
  EXPECT_EQ(worker.status().writes, 3u);
  EXPECT_NE(current_copy(), first);
  // The callback ran for each of the 4 submitted captures, including the one that was not written.
  EXPECT_EQ(jobs, 4);

  // After the removal only the lock remains, and the next capture of the same level counts as a
  // new write.
  worker.remove_copy();
  EXPECT_FALSE(folder.has_copy());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
      << "only the session's lock is left";
  capture_and_submit(worker);  // after a removal the same level is written again
  EXPECT_EQ(worker.status().writes, 4u);
}

// The first worker writes the copy and is gone when its scope ends; the second is told with
// assume_written that those bytes are already on disk, so an unchanged capture gives 0 writes.
TEST_F(RecoveryWorkerTest, AnAdoptedCopyIsNotWrittenAgainUnchanged) {
  open_folder(dir.file("recovery"));
  {
    RecoveryWorker worker(folder, nullptr);
    put(3, 3, 0, 6);
    capture_and_submit(worker);
  }
  const std::string bytes = current_copy();
  RecoveryWorker worker(folder, nullptr);
  worker.assume_written(bytes);
  capture_and_submit(worker);
  EXPECT_EQ(worker.status().writes, 0u);
}

TEST_F(RecoveryWorkerTest, FailuresAreReportedAndEditingGoesOn) {
  std::ofstream(dir.file("file")) << "not a folder";
  std::string error;
  // Opening fails because a plain file stands where the folder must be; the worker still takes
  // captures and reports failing, with the path in its error.
  EXPECT_FALSE(folder.open(dir.file("file/recovery"), error));
  RecoveryWorker worker(folder, nullptr);
  put(1, 1, 0, 4);
  capture_and_submit(worker);
  EXPECT_TRUE(worker.status().failing);
  EXPECT_NE(worker.status().error.find("file/recovery"), std::string::npos)
      << worker.status().error;

  // The folder becomes usable: the next change is kept again.
  fs::remove(dir.file("file"));
  // Once the file is removed, the next change is written and failing clears; writes counts only
  // the successful write.
  put(2, 1, 0, 5);
  capture_and_submit(worker);
  EXPECT_FALSE(worker.status().failing);
  EXPECT_EQ(worker.status().writes, 1u);
}

}  // namespace
