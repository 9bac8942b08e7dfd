// Runs the work of one benchmark case once and prints its peak resident memory in KiB.
//
// The work runs in a child forked right at the start, the way the tests measure a peak: a
// process's peak counts the memory it shared with its parent before it started anew, so the
// child of this small process measures the work alone, where a child of the benchmark runner
// would carry the runner's own memory.
#include <cstdio>

#include "platform/failure.h"
#include "support/bench_cases.h"
#include "support/peak_memory.h"

namespace {

int runCase(const keldrim::bench::BenchCase& benchCase, const char* folder) {
  try {
    keldrim::bench::runWork(benchCase, folder);
  } catch (const keldrim::Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.cause());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: keldrim_bench_case CASE FOLDER\n");
    return 2;
  }
  const keldrim::bench::BenchCase* benchCase = keldrim::bench::findCase(argv[1]);
  if (benchCase == nullptr) {
    std::fprintf(stderr, "no such case: %s\n", argv[1]);
    return 2;
  }
  const keldrim::testing::PeakRun run =
      keldrim::testing::runMeasuringPeak([&] { return runCase(*benchCase, argv[2]); });
  if (run.status < 0) return 2;
  std::printf("%ld\n", run.peakKiB);
  return run.status;
}
