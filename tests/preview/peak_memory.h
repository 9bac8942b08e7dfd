#pragma once
// The memory that a piece of work needs at its peak, measured in a child process of its own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace keldrim::testing {

// Runs `work` in a forked child and gives how far the child's peak resident memory rose above
// what it held when it started, in KiB; nothing when the work did not end normally.
inline std::optional<long> peakMemoryGrowth(const std::function<void()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(channel[0]);
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    long statmPages = 0, residentPages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld %ld", &statmPages, &residentPages) != 2) residentPages = 0;
      std::fclose(statm);
    }
    const long start = residentPages * (::sysconf(_SC_PAGESIZE) / 1024);
    try {
      work();
    } catch (...) {
      ::_exit(1);
    }
    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    const long growth = after.ru_maxrss - start;
    if (::write(channel[1], &growth, sizeof growth) != sizeof growth) ::_exit(1);
    ::_exit(0);
  }
  ::close(channel[1]);
  long growth = 0;
  const bool read = ::read(channel[0], &growth, sizeof growth) == sizeof growth;
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return growth;
}

}  // namespace keldrim::testing
