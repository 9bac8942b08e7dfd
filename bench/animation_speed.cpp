// The real program's work, started through its command-line form, against the plainest
// programs that move the same bytes: `cat` copying the input drawing into a new file, and `dd`
// writing as many bytes as the frames took. Each iteration runs both, side by side, so that
// both see the same machine and page cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/failure.h"
#include "support/bench_cases.h"
#include "support/bench_folder.h"
#include "support/process.h"

namespace keldrim::bench {
namespace {

constexpr int kIterations = 5;

// Every run writes new files, as cat and dd do.
void removeOutputs(const std::filesystem::path& folder) {
  std::error_code ignored;
  for (const char* name : {kOutputName, "cat-copy.TFX", "dd-copy.TFX"})
    std::filesystem::remove(folder / name, ignored);
}

double yardstickSeconds(const BenchCase& c, const std::filesystem::path& folder,
                        std::uintmax_t bytesWritten) {
  if (c.yardstick == Yardstick::kSingleAnimation) {
    return secondsOf([&] { runWork(c, folder, true); });
  }
  if (c.yardstick == Yardstick::kCatCopy) {
    return runChild({"cat", (folder / kInputName).string()}, (folder / "cat-copy.TFX").string())
        .seconds;
  }
  return runChild({"dd", "if=/dev/zero", "of=" + (folder / "dd-copy.TFX").string(), "bs=1M",
                   "count=" + std::to_string(bytesWritten), "iflag=count_bytes", "status=none"})
      .seconds;
}

// The work of a case against its yardstick; `work` runs in the case's folder.
template <class Work>
void measureWorkAgainstYardstick(benchmark::State& state, const BenchCase& c, Work work) {
  std::filesystem::path folder = benchFolder() / c.name;
  try {
    writeDrawing(c, folder);
    removeOutputs(folder);
    work(folder);  // warms the page cache and tells how many bytes the frames take
  } catch (const Failure& failure) {
    state.SkipWithError(failure.cause());
    return;
  }
  std::uintmax_t written = std::filesystem::file_size(folder / kOutputName);
  std::vector<double> ours;
  std::vector<double> theirs;
  // The order alternates, so that neither always finds the page cache as the other left it.
  bool oursFirst = true;
  for (auto _ : state) {
    removeOutputs(folder);
    double yardstickFirst = oursFirst ? 0 : yardstickSeconds(c, folder, written);
    double run = 0;
    try {
      run = secondsOf([&] { work(folder); });
    } catch (const Failure& failure) {
      state.SkipWithError(failure.cause());
      return;
    }
    written = std::filesystem::file_size(folder / kOutputName);
    double yardstick = oursFirst ? yardstickSeconds(c, folder, written) : yardstickFirst;
    state.SetIterationTime(run);
    ours.push_back(run);
    theirs.push_back(yardstick);
    oursFirst = !oursFirst;
  }
  removeOutputs(folder);
  state.counters["ratio"] = median(ours) / median(theirs);
  state.counters["yardstick_ms"] = median(theirs) * 1000;
  state.counters["output_MB"] = static_cast<double>(written) / 1e6;
}

void measureAgainstYardstick(benchmark::State& state, const BenchCase& c) {
  measureWorkAgainstYardstick(state, c,
                              [&c](const std::filesystem::path& folder) { runWork(c, folder); });
}

// On the Mondo Font case's drawing: what the copy of that drawing cannot go below.
void measureLineEndsFloor(benchmark::State& state, const BenchCase& c) {
  measureWorkAgainstYardstick(state, c, runLineEndsFloor);
}

// The peak resident memory of the real program doing the work: the case runner starts it and
// prints its peak in KiB.
void measurePeakMemory(benchmark::State& state, const BenchCase& c) {
  std::filesystem::path folder = benchFolder() / c.name;
  writeDrawing(c, folder);
  std::filesystem::path report = folder / "peak.txt";
  double peak = 0;
  for (auto _ : state) {
    removeOutputs(folder);
    std::vector<std::string> argv = commandLine(c, folder);
    argv.insert(argv.begin(), KELDRIM_BENCH_CASE);
    ChildRun run = runChild(argv, report.string());
    std::ifstream in(report);
    double kibibytes = 0;
    if (run.exitStatus != 0 || !(in >> kibibytes)) {
      state.SkipWithError("the case did not end normally");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, kibibytes / 1024);
  }
  removeOutputs(folder);
  state.counters["MB"] = peak;
}

const bool registered = [] {
  for (const BenchCase& c : benchCases()) {
    if (c.memoryOnly) continue;
    benchmark::RegisterBenchmark(c.name.c_str(), measureAgainstYardstick, c)
        ->UseManualTime()
        ->Iterations(kIterations)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("line-ends-floor-mondo-font", measureLineEndsFloor,
                               *findCase("copy-through-mondo-font"))
      ->UseManualTime()
      ->Iterations(kIterations)
      ->Unit(benchmark::kMillisecond);
  for (const BenchCase& c : benchCases()) {
    benchmark::RegisterBenchmark(("memory-" + c.name).c_str(), measurePeakMemory, c)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace keldrim::bench
