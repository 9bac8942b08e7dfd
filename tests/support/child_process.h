#pragma once
// Work run in a forked child process, for tests that change what a process has (its limits, its
// descriptors, its user), measure what it takes, start another program or end it by a signal.

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace keldrim::testing {

// Starts `body` in a forked child and gives the child's id, or -1 when there is no child. The
// child ends with the status `body` gives, or 124 when an exception leaves it: it never goes
// back into the test that forked it. A body that starts another program makes only
// async-signal-safe calls before its exec.
inline pid_t startChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      ::_exit(body());
    } catch (...) {
      ::_exit(124);
    }
  }
  return child < 0 ? -1 : child;
}

// Waits for `child` to end: the status it ended with, 128 + the signal that ended it, or -1 when
// there is no such child. Only a wait that a signal cut short is tried again. `usage`, when
// given, receives what the child used.
inline int waitForChild(pid_t child, rusage* usage = nullptr) {
  if (child <= 0) return -1;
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

// Runs `body` in a forked child, as startChild does, and waits for it, as waitForChild does.
inline int runInChild(const std::function<int()>& body, rusage* usage = nullptr) {
  return waitForChild(startChild(body), usage);
}

}  // namespace keldrim::testing
