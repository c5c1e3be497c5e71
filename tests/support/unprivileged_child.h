// Running part of a test as a user without privileges, so that file
// permissions apply even when the tests run as root (as CI does).
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace unprivileged {

constexpr uid_t kNobody = 65534;  // "nobody" / "nogroup" on Debian
constexpr gid_t kNoGroup = 65534;

// Runs `body` in a forked child that first gives up root (when it has it) for
// nobody/nogroup. The child's exit status is `body`'s result (0..255); -1
// when the child could not drop its privileges or did not exit normally.
inline int run_as_nobody(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0))
      _exit(255);
    _exit(body() & 0xFF);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace unprivileged
