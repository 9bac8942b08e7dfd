// Runs a program once and prints its peak resident memory in KiB: keldrim_bench_case PROGRAM
// ARGUMENTS...
//
// The program runs in a child forked right at the start, the way the tests measure a peak: a
// process's peak counts the memory it shared with its parent before it started anew, so the
// child of this small process measures the program alone, where a child of the benchmark runner
// would carry the runner's own memory.
#include <unistd.h>

#include <cstdio>

#include "support/peak_memory.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: keldrim_bench_case PROGRAM ARGUMENTS...\n");
    return 2;
  }
  const keldrim::testing::PeakRun run = keldrim::testing::runMeasuringPeak([&] {
    ::execv(argv[1], argv + 1);
    return 127;
  });
  if (run.status < 0) return 2;
  std::printf("%ld\n", run.peakKiB);
  return run.status;
}
