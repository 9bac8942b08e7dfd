// Runs the work of one benchmark case once, in a process of its own, so that the peak
// resident memory the parent reads with wait4 is that of the work alone.
#include <cstdio>

#include "platform/failure.h"
#include "support/bench_cases.h"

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
  try {
    keldrim::bench::runWork(*benchCase, argv[2]);
  } catch (const keldrim::Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.cause());
    return 1;
  }
  return 0;
}
