#pragma once
// Work run in a forked child process, for tests that change what a process has (its limits, its
// descriptors) or measure what it takes.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace keldrim::testing {

// Runs `body` in a forked child and waits for it: the status `body` gives, 124 when an exception
// leaves it (the child never goes back into the test that forked it), 128 + the signal that
// ended the child, or -1 when there is no child to wait for. `usage`, when given, receives what
// the child used.
inline int runInChild(const std::function<int()>& body, rusage* usage = nullptr) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    try {
      ::_exit(body());
    } catch (...) {
      ::_exit(124);
    }
  }
  int status = 0;
  rusage used{};
  pid_t waited = -1;
  do {
    waited = ::wait4(child, &status, 0, &used);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) return -1;
  if (usage != nullptr) *usage = used;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace keldrim::testing
