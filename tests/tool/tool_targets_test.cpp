// convert's OUT of every kind: a special file is written through and stays
// what it was, a folder or socket is refused, a file the user may not write is
// left alone, a reader that goes away is a failed write (not a signal).
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/unprivileged_child.h"
#include "tests/tool/tool_test_support.h"

namespace {

using namespace tool_test;

class ToolTargetTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // What convert writes to a regular file: the bytes every other kind of
    // target must receive.
    const ToolRun r = tool({"convert", kData + "/level.zqm", tmp + "/expected.zqm"});
    ASSERT_EQ(r.status, 0) << r.err;
    expected = slurp(tmp + "/expected.zqm");
    ASSERT_EQ(expected.substr(0, 4), "ZQ3!");
  }
  std::string expected;
};

TEST_F(ToolTargetTest, CharacterDeviceIsWrittenThroughAndStaysADevice) {
  // A copy of /dev/null: as root, replacing it would have replaced a device.
  if (mknod((tmp + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "mknod is not allowed here";
  const ToolRun r = tool({"convert", kData + "/level.zqm", tmp + "/null"});
  EXPECT_EQ(r.status, 0) << r.err;
  struct stat st;
  ASSERT_EQ(lstat((tmp + "/null").c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, makedev(1, 3));
}

TEST_F(ToolTargetTest, FifoReaderReceivesTheMap) {
  ASSERT_EQ(mkfifo((tmp + "/fifo").c_str(), 0600), 0);
  const ToolRun r = shell("cat fifo > received & \"$TOOL\" convert '" + kData +
                          "/level.zqm' fifo; status=$?; wait; exit $status");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(tmp + "/received"), expected);
  struct stat st;
  ASSERT_EQ(lstat((tmp + "/fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ToolTargetTest, SymbolicLinkToAPipeFeedsThePipeline) {
  std::filesystem::create_symlink("/proc/self/fd/1", tmp + "/to-stdout");
  ToolRun r = shell("\"$TOOL\" convert '" + kData + "/level.zqm' to-stdout | cat > received");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(tmp + "/received"), expected);
  EXPECT_TRUE(std::filesystem::is_symlink(tmp + "/to-stdout"));

  r = shell("\"$TOOL\" convert '" + kData + "/level.zqm' /dev/stdout | cat");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected);
}

TEST_F(ToolTargetTest, FolderSocketAndFullDeviceAreRefused) {
  std::filesystem::create_directory(tmp + "/folder");
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = tmp + "/sock";
  ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
  sock_path.copy(addr.sun_path, sock_path.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  const struct {
    const char* target;
    const char* reason;
  } cases[] = {
      {"folder", "is a folder"},
      {"sock", "is a socket"},
      {"/dev/full", "No space left on device"},
  };
  for (const auto& c : cases) {
    const std::string target = c.target[0] == '/' ? c.target : tmp + "/" + c.target;
    const ToolRun r = tool({"convert", kData + "/level.zqm", target});
    EXPECT_EQ(r.status, 1) << c.target;
    EXPECT_EQ(r.err, "ivrel-tool: " + target + ": cannot write: " + c.reason + "\n");
  }
  close(sock);
  EXPECT_TRUE(std::filesystem::is_directory(tmp + "/folder"));
  EXPECT_TRUE(std::filesystem::is_empty(tmp + "/folder"));
  EXPECT_TRUE(std::filesystem::is_socket(sock_path));
}

// A reader that stops reading half way: the write fails with a message and
// status 1, where a pipe's signal would have ended the process silently.
TEST_F(ToolTargetTest, ReaderGoingAwayIsAFailedWrite) {
  // 256 x 256 cells, one empty layer: 128 KiB, more than a pipe holds.
  std::string big = std::string("ZQ3!") + '\x00' + '\x01' + '\x00' + '\x01' + '\x01';
  big += std::string(2 * 256 * 256 + 2, '\0');
  std::ofstream(tmp + "/big.zqm", std::ios::binary) << big;

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    const int err = open((tmp + "/.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    execl(kTool.c_str(), kTool.c_str(), "convert", (tmp + "/big.zqm").c_str(), "/dev/stdout",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char first[4];
  EXPECT_EQ(read(fds[0], first, sizeof first), 4);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(slurp(tmp + "/.err"), "ivrel-tool: /dev/stdout: cannot write: Broken pipe\n");
}

// A root-owned read-only map in a folder anyone may write: an unprivileged
// user's convert is refused and the map stays as it was.
TEST_F(ToolTargetTest, ReadOnlyFileOfAnotherUserIsLeftAlone) {
  ASSERT_EQ(chmod(tmp.c_str(), 0777), 0);
  const std::string tool_copy = tmp + "/ivrel-tool";  // the build folder may be closed to others
  std::filesystem::copy_file(kTool, tool_copy);
  std::filesystem::copy_file(kData + "/level.zqm", tmp + "/level.zqm");
  std::ofstream(tmp + "/ro.zqm") << "old content";
  ASSERT_EQ(chmod((tmp + "/ro.zqm").c_str(), 0444), 0);
  for (const char* f : {"/ivrel-tool", "/level.zqm"}) chmod((tmp + f).c_str(), 0755);

  const std::string cmd = "cd '" + tmp + "' && ./ivrel-tool convert level.zqm ro.zqm >nobody.out 2>nobody.err";
  const int status = unprivileged::run_as_nobody([&] {
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 200;
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(slurp(tmp + "/nobody.err"),
            "ivrel-tool: ro.zqm: cannot write: not writable: Permission denied\n");
  EXPECT_EQ(slurp(tmp + "/ro.zqm"), "old content");
  struct stat st;
  ASSERT_EQ(stat((tmp + "/ro.zqm").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

}  // namespace
