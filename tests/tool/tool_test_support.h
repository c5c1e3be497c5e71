// ivrel-tool run as a program: a private temporary folder and the tool's
// exit status, standard output and standard error.
//
// tests/data/tool/level.zqm: type 1, 3 columns x 2 rows, 2 layers, one group;
// truncated.zqm: its first 15 bytes. sheets/tiles0.png: 64 x 32 pixels, 4
// tiles per row at tile size 16.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tool_test {

const std::string kData = IVREL_TOOL_DATA;
const std::string kSheets = kData + "/sheets";
const std::string kTool = IVREL_TOOL;

struct ToolRun {
  int status = -1;  // exit status; -1 when ended by a signal
  int signal = 0;   // the signal that ended it, else 0
  std::string out, err;
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline ToolRun decode(int raw, const std::string& out_file, const std::string& err_file) {
  ToolRun r;
  if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) r.signal = WTERMSIG(raw);
  r.out = slurp(out_file);
  r.err = slurp(err_file);
  return r;
}

// Runs the tool with `args` in the folder `dir`, in a forked child whose
// resource `resource` is limited to `bytes` (RLIMIT_AS: memory runs out there
// and nowhere else; RLIMIT_FSIZE: writing a larger file fails, with SIGXFSZ
// ignored as a shell would not). Standard output and error are captured in
// dir/.out and dir/.err.
inline ToolRun run_tool_with_limit(const std::string& dir, int resource, uint64_t bytes,
                                   const std::vector<std::string>& args) {
  const std::string out = dir + "/.out", err = dir + "/.err";
  std::vector<const char*> argv = {kTool.c_str()};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const rlimit limit{bytes, bytes};
    signal(SIGXFSZ, SIG_IGN);
    if (chdir(dir.c_str()) != 0 || out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 ||
        dup2(err_fd, 2) < 0 || setrlimit(resource, &limit) != 0)
      _exit(127);
    execv(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int raw = 0;
  if (child < 0 || waitpid(child, &raw, 0) != child) return ToolRun();
  return decode(raw, out, err);
}

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/ivrel-tool-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    tmp = name;
  }
  void TearDown() override { std::filesystem::remove_all(tmp); }

  // Runs the tool in the temporary folder (so "." holds no sheets) with
  // `args`, each single-quoted.
  ToolRun tool(const std::vector<std::string>& args) {
    std::string cmd = "'" + kTool + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    return shell(cmd);
  }

  // Runs the shell commands `script` in the temporary folder, with $TOOL
  // naming the tool; its standard output and error are captured. A signal
  // that ends the tool ends the shell the same way when the tool runs last
  // (`exec`), so scripts that check for signals end with `exec "$TOOL" ...`.
  ToolRun shell(const std::string& script) {
    const std::string cmd = "cd '" + tmp + "' && TOOL='" + kTool + "' && export TOOL && ( " +
                            script + " ) >'" + tmp + "/.out' 2>'" + tmp + "/.err'";
    return decode(std::system(cmd.c_str()), tmp + "/.out", tmp + "/.err");
  }

  std::string tmp;
};

}  // namespace tool_test
