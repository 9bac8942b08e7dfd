#pragma once
// The memory that a piece of work needs at its peak, measured in a child process of its own.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "support/child_process.h"

namespace keldrim::testing {

// How a piece of work run in a child process ended, and the resident memory it took.
struct PeakRun {
  int status = -1;         // the child's status, as runInChild gives it
  long parentKiB = 0;      // resident in the parent just before the fork
  long startKiB = 0;       // resident when the work began
  long peakKiB = 0;        // the child's peak resident size
  bool peakReset = false;  // the child's peak began at startKiB, not at its parent's
  // How far the peak rose above what the child held when the work began.
  long growthKiB() const { return peakKiB - startKiB; }
};

// This process's resident size now.
inline long residentKiB() {
  long pages = 0, residentPages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &residentPages) != 2) residentPages = 0;
    std::fclose(statm);
  }
  return residentPages * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Runs `work` (which gives an exit status) in a forked child, as runInChild does, and waits for
// it. Before the work the child gives back the memory its parent had freed, which would
// otherwise serve the work without counting, and puts its peak back to what it then holds where
// the system lets it, so that the peak is the work's own.
inline PeakRun runMeasuringPeak(const std::function<int()>& work) {
  struct Start {
    long kib = 0;
    bool peakReset = false;
  };
  PeakRun run;
  run.parentKiB = residentKiB();
  int channel[2];
  if (::pipe(channel) != 0) return run;
  rusage usage{};
  run.status = runInChild(
      [&] {
        ::close(channel[0]);
        ::malloc_trim(0);
        Start start;
        if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
          start.peakReset = std::fputs("5", refs) >= 0;
          start.peakReset = std::fclose(refs) == 0 && start.peakReset;
        }
        start.kib = residentKiB();
        // Far less than a pipe holds: the write never waits for the parent, which reads it only
        // once the child has ended.
        const bool told = ::write(channel[1], &start, sizeof start) == sizeof start;
        ::close(channel[1]);
        return told ? work() : 1;
      },
      &usage);
  ::close(channel[1]);
  Start start;
  const bool told = ::read(channel[0], &start, sizeof start) == sizeof start;
  ::close(channel[0]);
  if (!told) run.status = -1;
  run.startKiB = start.kib;
  run.peakKiB = usage.ru_maxrss;
  run.peakReset = start.peakReset;
  return run;
}

}  // namespace keldrim::testing
