// The command-line form as a script meets it on a small drawing: the whole run of the real
// program, no start-up screens, so milliseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/bench_folder.h"
#include "support/process.h"

namespace keldrim::bench {
namespace {

// The whole run of the real program on the Bit Text sample, start to end.
void commandLineSample(benchmark::State& state) {
  const std::filesystem::path folder = benchFolder() / "command-line-sample";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(KELDRIM_EXAMPLES_DIR) / "BITTEXT.TFX",
                             folder / "BITTEXT.TFX",
                             std::filesystem::copy_options::overwrite_existing);
  const std::vector<std::string> argv{KELDRIM_BINARY,
                                      "--quiet",
                                      "--velocity",
                                      "10",
                                      (folder / "BITTEXT.TFX").string(),
                                      (folder / "OUT.TFX").string()};
  for (auto _ : state) {
    const ChildRun run = runChild(argv);
    if (run.exitStatus != 0) {
      state.SkipWithError("the command-line run failed");
      return;
    }
    state.SetIterationTime(run.seconds);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("command-line-sample", commandLineSample)
      ->UseManualTime()
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace keldrim::bench
